#include "platform/forms/FormEvents.h"

#include "platform/forms/DateField.h"
#include "platform/forms/Form.h"
#include "platform/forms/ProgramLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QShortcutEvent>
#include <QWindow>

#include <utility>

namespace vantora::forms {

namespace {

QPointer<FormEvents>& installed()
{
    static QPointer<FormEvents> filter;
    return filter;
}

QHash<const QWidget*, Form*>& roots()
{
    static QHash<const QWidget*, Form*> map;
    return map;
}

// The Tab that tabFrom() sends after the check has run; it passes unchecked.
QEvent* passingTab = nullptr;

bool hasEnter(const detail::FieldHooks& h) { return bool(h.enter); }
bool hasEnterAsTab(const detail::FieldHooks& h) { return h.enterAsTab; }
bool hasLeaving(const detail::FieldHooks& h) { return bool(h.leaving); }
bool hasLostFocus(const detail::FieldHooks& h) { return bool(h.lostFocus); }
bool hasKey(const detail::FieldHooks& h) { return bool(h.key); }
bool hasGotFocus(const detail::FieldHooks& h) { return bool(h.gotFocus); }

// Whether a button's access key gives it the focus: a tab stop does, and so does an option from
// anywhere in the window, though only one option of a group is the group's tab stop.
bool takesFocusByAccessKey(const QAbstractButton* button)
{
    if (button->focusPolicy() & Qt::TabFocus)
        return true;
    const bool option = button->isCheckable() && button->autoExclusive();
    return option && (button->focusPolicy() & Qt::ClickFocus);
}

// Alt with a key that types a character: an access key would have been taken as a shortcut
// before the key reached a control, so this one names nothing in the window.
bool isUnclaimedAltKey(const QKeyEvent* e)
{
    const auto mods = e->modifiers();
    if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

bool isEscape(const QKeyEvent* e)
{
    return e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The combo box whose open list holds w, or nullptr.
QComboBox* comboOfPopup(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(p))
            return combo;
    }
    return nullptr;
}

QString controlName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool isEnter(const QKeyEvent* e)
{
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

bool isTab(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
}

// Whether a press on the receiver moved the focus from `from` to `to` (the receiver or a
// control around it).
bool focusMovedBy(const QWidget* receiver, const QWidget* from, const QWidget* to)
{
    return from && to && QApplication::focusWidget() == to && (receiver == to || to->isAncestorOf(receiver));
}

QWidget* topLevelOf(const QWindow* window)
{
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

QWidget* focusProxyOf(QWidget* w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    return w;
}

// The control that a press at pos (in w) gives the focus to, as Qt decides it; nullptr when the
// focus does not move.
QWidget* clickFocusTarget(QWidget* w, QPoint pos)
{
    for (; w; w = w->parentWidget()) {
        QWidget* proxy = focusProxyOf(w);
        const bool takes = (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
                           (proxy->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
        if (w->isEnabled() && w->rect().contains(pos) && takes)
            return proxy;
        if (w->isWindow() || proxy->hasFocus())
            return nullptr;
        pos += w->pos();
    }
    return nullptr;
}

} // namespace

FormEvents::FormEvents(QObject* parent) : QObject(parent) {}

void FormEvents::ensureInstalled()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || installed())
        return;
    installed() = new FormEvents(app);
    app->installEventFilter(installed());
    installProgramLook();
}

void FormEvents::rememberRoot(QWidget* root, Form* form)
{
    roots().insert(root, form);
}

void FormEvents::forgetRoot(QWidget* root)
{
    roots().remove(root);
}

Form* FormEvents::formOf(const QWidget* widget)
{
    const auto& map = roots();
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        auto it = map.constFind(w);
        if (it != map.constEnd())
            return *it;
        // A box (a message, an input or a Stop box) is a window of its own: what is typed or
        // clicked in it is the box's alone, though the form it stands over is its parent. A
        // popup (an open list, a date field's calendar) belongs to its control.
        if (w->isWindow() && w->windowType() != Qt::Popup)
            return nullptr;
    }
    return nullptr;
}

bool FormEvents::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWidgetType())
            return keyPress(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched->isWindowType())
            return windowPress(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event));
        if (watched->isWidgetType())
            return widgetPress(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        return release(watched);
    case QEvent::Shortcut:
        return shortcut(watched, static_cast<QShortcutEvent*>(event));
    case QEvent::FocusOut:
        if (watched->isWidgetType())
            focusOut(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::FocusIn:
        if (watched->isWidgetType())
            focusIn(static_cast<QWidget*>(watched));
        break;
    case QEvent::Resize:
        if (watched->isWidgetType())
            resized(static_cast<QWidget*>(watched));
        break;
    case QEvent::Paint:
        if (watched->isWidgetType())
            paint(static_cast<QWidget*>(watched));
        break;
    case QEvent::Close:
        if (watched->isWidgetType())
            return close(static_cast<QWidget*>(watched), event);
        break;
    case QEvent::Hide:
        if (watched->isWidgetType() && !event->spontaneous()) {
            Form* form = roots().value(static_cast<QWidget*>(watched));
            if (form && !form->isVisible())
                form->quitModal();
        }
        break;
    default:
        break;
    }
    return false;
}

bool FormEvents::runCheck(Form* form, QWidget* field)
{
    const Form::FieldHooks* hooks = form->hooksOf(field);
    if (inCheck_ || !hooks || !hooks->leaving)
        return true;
    auto check = hooks->leaving; // the check may register hooks anew
    inCheck_ = true;
    const bool ok = form->runCheck(QStringLiteral("%1: %2").arg(form->name(), controlName(field)), check);
    inCheck_ = false;
    return ok;
}

bool FormEvents::typedAccepted(Form* form, QWidget* control)
{
    auto* date = qobject_cast<DateField*>(control);
    if (inCheck_ || !date)
        return true;
    inCheck_ = true;
    const bool ok = form->runCheck(QStringLiteral("%1: %2").arg(form->name(), controlName(date)),
                                   [date] { return date->acceptTyped(); });
    inCheck_ = false;
    return ok;
}

bool FormEvents::mayLeaveFor(QWidget* next)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !next || next == focus)
        return true;
    Form* form = formOf(focus);
    if (!form || formOf(next) != form)
        return true; // another window: its own focus, no check
    if (!focus->isAncestorOf(next) && !typedAccepted(form, focus))
        return false;
    QWidget* field = form->fieldWith(focus, hasLeaving);
    if (!field || next == field || field->isAncestorOf(next))
        return true;
    return runCheck(form, field);
}

bool FormEvents::tabFrom(Form* form, QWidget* field, bool forward)
{
    if (FormEvents* self = installed(); self && !self->typedAccepted(form, field))
        return false;
    if (QWidget* checked = form->fieldWith(field, hasLeaving)) {
        if (FormEvents* self = installed(); self && !self->runCheck(form, checked))
            return false;
    }
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QEvent* outer = std::exchange(passingTab, &tab);
    QCoreApplication::sendEvent(field, &tab);
    passingTab = outer;
    return true;
}

bool FormEvents::keyPress(QWidget* receiver, QKeyEvent* event)
{
    if (event == passingTab)
        return false;
    if (QApplication::activePopupWidget())
        return popupKeyPress(receiver, event); // an open list or menu handles its own keys
    // Only the first delivery, to the focused control; not the copies passed up to parents.
    const QWidget* windowFocus = receiver->window()->focusWidget();
    if (windowFocus != receiver && !(windowFocus == nullptr && receiver->isWindow()))
        return false;
    Form* form = formOf(receiver);
    if (!form)
        return false;

    QPointer<QWidget> alive(receiver);
    bool swallowed = false;
    form->run(QStringLiteral("%1: key in %2").arg(form->name(), controlName(receiver)), [&] {
        swallowed = dispatchKey(form, alive, event);
    });
    return swallowed || !alive;
}

bool FormEvents::popupKeyPress(QWidget* receiver, QKeyEvent* event)
{
    // Key preview still sees the keys typed into a combo box's open list first.
    if (receiver->window()->focusWidget() != receiver && !receiver->isWindow())
        return false;
    QComboBox* combo = comboOfPopup(receiver);
    Form* form = combo ? formOf(combo) : nullptr;
    if (!form || !form->keyPreview())
        return false;
    bool swallowed = false;
    form->run(QStringLiteral("%1: key in %2").arg(form->name(), controlName(combo)),
              [&] { swallowed = form->formKeyPress(event); });
    return swallowed;
}

bool FormEvents::dispatchKey(Form* form, const QPointer<QWidget>& receiver, QKeyEvent* event)
{
    if (form->keyPreview() && form->formKeyPress(event))
        return true;
    if (!receiver || !form->isLoaded())
        return true;
    if (runEscape(form, event) || fieldTakesKey(form, receiver, event))
        return true;
    if (!receiver)
        return true;
    // Alt+letter never types into the control; where it names nothing, nothing happens.
    if (isUnclaimedAltKey(event))
        return true;
    // A date that does not exist stays where it was typed: neither Enter nor Tab acts on it.
    if ((isEnter(event) || isTab(event)) && !typedAccepted(form, receiver))
        return true;
    if (isEnter(event))
        return pressEnter(form, receiver);
    if (isTab(event)) {
        QWidget* field = form->fieldWith(receiver, hasLeaving);
        return field && !runCheck(form, field);
    }
    return false;
}

bool FormEvents::runEscape(Form* form, const QKeyEvent* event)
{
    if (!isEscape(event) || !form->hasEscape())
        return false;
    auto escape = form->escape_;
    escape();
    return true;
}

bool FormEvents::fieldTakesKey(Form* form, QWidget* receiver, QKeyEvent* event)
{
    QWidget* field = form->fieldWith(receiver, hasKey);
    if (!field)
        return false;
    auto handler = form->hooksOf(field)->key;
    return handler(event);
}

bool FormEvents::pressEnter(Form* form, const QPointer<QWidget>& receiver)
{
    if (QWidget* field = form->fieldWith(receiver, hasEnter)) {
        auto handler = form->hooksOf(field)->enter;
        handler();
        return true;
    }
    if (form->fieldWith(receiver, hasEnterAsTab)) {
        tabFrom(form, receiver, true);
        return true;
    }
    // Enter on a focused push button presses it.
    if (auto* button = qobject_cast<QPushButton*>(receiver.data())) {
        button->click();
        return true;
    }
    return false;
}

bool FormEvents::windowPress(QWindow* window, QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        return dropRelease_;
    dropRelease_ = false;
    windowPressSeen_ = false;
    if (QApplication::activePopupWidget() || QWidget::mouseGrabber())
        return false;
    QWidget* top = topLevelOf(window);
    if (!top)
        return false;
    const QPoint pos = event->position().toPoint();
    QWidget* target = top->childAt(pos);
    if (!target)
        target = top;
    windowPressSeen_ = true;
    windowPressTime_ = event->timestamp();
    if (mayLeaveFor(clickFocusTarget(target, target->mapFrom(top, pos))))
        return false;
    windowPressSeen_ = false;
    dropRelease_ = true;
    dropWindow_ = top;
    return true;
}

bool FormEvents::widgetPress(QWidget* receiver, QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        return dropRelease_;
    QPointer<QWidget> from = std::exchange(mouseFocusFrom_, nullptr);
    QPointer<QWidget> to = std::exchange(mouseFocusTo_, nullptr);
    if (windowPressSeen_ && event->timestamp() == windowPressTime_) {
        windowPressSeen_ = false; // decided at window level, before the focus moved
        return false;
    }
    // A press sent straight to the widget: Qt has already moved the focus by the time the
    // event reaches this filter. Run the check now and put the focus back if it refuses.
    if (!event->spontaneous())
        return false;
    dropRelease_ = false;
    if (!focusMovedBy(receiver, from, to) || !refuseMouseFocus(from, to))
        return false;
    dropRelease_ = true;
    dropWindow_ = receiver->window();
    return true;
}

bool FormEvents::refuseMouseFocus(const QPointer<QWidget>& from, const QPointer<QWidget>& to)
{
    Form* form = formOf(from);
    if (!form || formOf(to) != form)
        return false;
    QWidget* field = form->fieldWith(from, hasLeaving);
    const bool checked = field && field != to && !field->isAncestorOf(to);
    if (typedAccepted(form, from) && (!checked || runCheck(form, field)))
        return false;
    if (QApplication::focusWidget() == to)
        (checked ? field : from.data())->setFocus(Qt::OtherFocusReason);
    return true;
}

bool FormEvents::release(QObject* receiver)
{
    if (!dropRelease_)
        return false;
    QWidget* top = nullptr;
    if (receiver->isWindowType())
        top = topLevelOf(static_cast<QWindow*>(receiver));
    else if (receiver->isWidgetType())
        top = static_cast<QWidget*>(receiver)->window();
    if (!top || top != dropWindow_)
        return false;
    dropRelease_ = false;
    return true;
}

bool FormEvents::shortcut(QObject* receiver, QShortcutEvent* event)
{
    QWidget* target = qobject_cast<QWidget*>(receiver);
    if (auto* sc = qobject_cast<QShortcut*>(receiver)) {
        // Only access keys (Alt+letter) take the focus away; Ctrl shortcuts act in place.
        if (!(sc->key()[0].keyboardModifiers() & Qt::AltModifier))
            return false;
        target = qobject_cast<QWidget*>(sc->parent());
    }
    if (!target)
        return false;
    QWidget* next = target;
    if (auto* label = qobject_cast<QLabel*>(target); label && label->buddy())
        next = label->buddy();
    if (!mayLeaveFor(next))
        return true;
    // A button's access key takes the focus and clicks at once, as a press would.
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (button && formOf(button) && !event->isAmbiguous()) {
        if (takesFocusByAccessKey(button))
            button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
    }
    return false;
}

void FormEvents::focusOut(QWidget* widget, Qt::FocusReason reason)
{
    QWidget* next = QApplication::focusWidget();
    if (reason == Qt::MouseFocusReason) {
        mouseFocusFrom_ = widget;
        mouseFocusTo_ = next;
    }
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return; // another window took the focus; this one keeps its control
    if (!next || next == widget)
        return;
    Form* form = formOf(widget);
    if (!form || formOf(next) != form)
        return;
    QWidget* field = form->fieldWith(widget, hasLostFocus);
    if (!field || field == next || field->isAncestorOf(next))
        return;
    auto handler = form->hooksOf(field)->lostFocus;
    form->run(QStringLiteral("%1: leaving %2").arg(form->name(), controlName(field)), handler);
}

void FormEvents::focusIn(QWidget* widget)
{
    if (widget != QApplication::focusWidget())
        return; // a focus proxy's own copy
    Form* form = formOf(widget);
    if (!form || inCheck_)
        return;
    QWidget* field = form->fieldWith(widget, hasGotFocus);
    if (!field)
        return;
    auto handler = form->hooksOf(field)->gotFocus;
    form->run(QStringLiteral("%1: entering %2").arg(form->name(), controlName(field)), handler);
}

void FormEvents::resized(QWidget* widget)
{
    Form* form = roots().value(widget);
    if (!form || form->rootIfLoaded() != widget)
        return;
    form->run(QStringLiteral("%1: resize").arg(form->name()), [form] { form->formResize(); });
}

void FormEvents::paint(QWidget* widget)
{
    // The root is a plain widget that paints nothing itself: the form's background goes under
    // the controls, which paint after it.
    Form* form = roots().value(widget);
    if (!form || form->rootIfLoaded() != widget)
        return;
    QPainter painter(widget);
    form->paintBackground(painter);
}

bool FormEvents::close(QWidget* widget, QEvent* event)
{
    Form* form = roots().value(widget);
    if (!form)
        return false;
    // The close box unloads the form (or asks it to); the widgets are ours to destroy.
    event->ignore();
    form->requestUnload(Form::UnloadMode::CloseBox);
    return true;
}

} // namespace vantora::forms
