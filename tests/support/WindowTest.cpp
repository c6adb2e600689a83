/*
 * Drives windows the way a clerk would: show and activate, focus, click, press keys and type. Each
 * input goes through the window or the focused control, so Qt's own event handling runs. The
 * window must be shown and active first.
 */
#include "WindowTest.h"

#include "platform/forms/Form.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vantora::test {

bool activate(QWidget* w)
{
    QWidget* top = w->window();
    top->show();
    top->raise();
    top->activateWindow();
    // Returns false when the window does not become active within QTest's default wait.
    return QTest::qWaitForWindowActive(top);
}

bool showForm(forms::Form& form)
{
    form.show();
    QWidget* root = form.rootIfLoaded();
    // A null root means the form has built no root, so nothing is activated and the result is
    // false.
    return root && activate(root);
}

bool focus(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    // setFocus can leave the focus elsewhere, so the focus widget is read back to confirm it.
    return QApplication::focusWidget() == w;
}

void click(QWidget* w, QPoint pos)
{
    QWidget* top = w->window();
    QWindow* window = top->windowHandle();
    if (!window) {
        qWarning("click: %s is not in a shown window", qPrintable(w->objectName()));
        return;
    }
    // A null pos means the centre, so an exact click at the control's top-left point (0,0) cannot
    // be asked for.
    const QPoint local = pos.isNull() ? w->rect().center() : pos;
    // The click is sent to the QWindow in top-level coordinates, so Qt picks the widget under that
    // point as it would for real input.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, w->mapTo(top, local));
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target) {
        qWarning("key: no active window");
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

void type(const QString& text)
{
    if (QWidget* target = QApplication::focusWidget())
        QTest::keyClicks(target, text);
    else
        qWarning("type: no focused control");
}

QWidget* focused()
{
    return QApplication::focusWidget();
}

QString focusedName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

void flushDeletes()
{
    // Only DeferredDelete events are sent, for all objects; other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vantora::test
