#include "platform/forms/Form.h"

#include "platform/forms/FormEvents.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Grid.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/StopBox.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <exception>
#include <utility>

namespace vantora::forms {

namespace {

QList<Form*>& liveForms()
{
    static QList<Form*> forms;
    return forms;
}

std::function<QMdiArea*()>& mdiHost()
{
    static std::function<QMdiArea*()> host;
    return host;
}

std::function<void()>& afterLastUnload()
{
    static std::function<void()> hook;
    return hook;
}

// Handlers running now (nested ones included). An unload or hide that leaves no window shown
// while a handler runs is judged when the outermost handler returns: "unload me, show the next
// window" must not end the program in between.
int handlerDepth = 0;
bool lastUnloadPending = false;
// Asked from outside: a window that a handler loaded again on its way out keeps nothing alive.
bool programEnd = false;

// The forms whose handlers run now, outermost first (a form may stand more than once).
QList<QPointer<Form>>& runningForms()
{
    static QList<QPointer<Form>> forms;
    return forms;
}

void afterUnloadCheck()
{
    if (handlerDepth > 0) {
        lastUnloadPending = true;
        return;
    }
    lastUnloadPending = false;
    // A window loaded and hidden (the start's parameter window) keeps nothing alive: with none
    // shown, the clerk has nothing left to use or close.
    if ((programEnd || !Form::anyShown()) && afterLastUnload())
        afterLastUnload()();
}

} // namespace

Form::Form(const QString& name) : name_(name)
{
    liveForms().append(this);
    FormEvents::ensureInstalled();
}

Form::Form(const char* name, std::span<const ControlSpec> controls) : Form(QString::fromLatin1(name))
{
    controls_ = controls;
}

Form::~Form()
{
    liveForms().removeOne(this);
    delete standIn_;
    if (root_) {
        FormEvents::forgetRoot(root_);
        disconnect(root_, nullptr, this, nullptr);
        QWidget* frame = sub_ ? static_cast<QWidget*>(sub_.data()) : root_.data();
        if (sub_ && sub_->mdiArea())
            sub_->mdiArea()->removeSubWindow(sub_);
        frame->hide();
        frame->deleteLater();
    }
    quitModal();
}

// --- Life cycle ------------------------------------------------------------------------------

void Form::load()
{
    if (root_ || loading_ || programEnd)
        return;
    loading_ = true;
    QMdiArea* area = nullptr;
    if (mdiChild_ && mdiHost())
        area = mdiHost()(); // loads and shows the main window first
    loading_ = false;
    if (root_)
        return;

    auto* root = new QWidget;
    root->setObjectName(name_);
    root->setWindowTitle(name_);
    root->setFont(fontOf(font_));
    root_ = root;
    connect(root, &QObject::destroyed, this, &Form::rootDestroyed);
    FormEvents::rememberRoot(root, this);
    QSize unsized;
    if (area) {
        sub_ = area->addSubWindow(root);
        sub_->setAttribute(Qt::WA_DeleteOnClose, false);
        sub_->hide();
        unsized = root->size();
    }

    buildUi(root);
    if (const QString wrong = verifyControls(root); !wrong.isEmpty())
        qFatal("%s", qPrintable(wrong));
    applyBorderStyle(frameWidget());
    if (sub_) {
        // The subwindow wraps the size that buildUi gave the form, else the layout's.
        if (root->size() != unsized)
            sizeFrame(sub_, root->size().grownBy(sub_->contentsMargins()));
        else
            sizeFrame(sub_, sub_->sizeHint());
    } else {
        sizeFrame(root, root->size());
    }
    run(QStringLiteral("Loading %1").arg(name_), [this] { formLoad(); });
    if (root_)
        emit loaded();
}

void Form::buildUi(QWidget* root)
{
    buildControls(*this, root, controlTable());
    wire();
}

QString Form::verifyControls(QWidget* root) const
{
    QStringList wrong;
    for (const DeclaredControl& c : declared_) {
        QWidget* w = root->objectName() == QLatin1String(c.name)
                         ? root
                         : root->findChild<QWidget*>(QLatin1String(c.name));
        if (!w)
            wrong << QStringLiteral("%1 has no control %2").arg(name_, QLatin1String(c.name));
        else if (!w->metaObject()->inherits(c.type))
            wrong << QStringLiteral("%1's control %2 is a %3, not a %4")
                         .arg(name_, QLatin1String(c.name), QLatin1String(w->metaObject()->className()),
                              QLatin1String(c.type->className()));
    }
    return wrong.join(QLatin1Char('\n'));
}

QString Form::checkControls()
{
    if (root_)
        return verifyControls(root_);
    const std::unique_ptr<QWidget> aside(buildAside());
    return verifyControls(aside.get());
}

// --- Handlers ----------------------------------------------------------------------------------

bool Form::run(const QString& what, const std::function<void()>& handler)
{
    const int pointer = mousePointer();
    const QPointer<Form> self(this);
    QString failure;
    ++handlerDepth;
    runningForms().append(this);
    try {
        handler();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    runningForms().removeLast();
    // An unload asked for while this window's handler waited (in a box, under a busy guard) is
    // carried out once its outermost handler has returned, never in the middle of one; whether
    // that leaves no window is judged with the rest, below.
    if (self && !self->isRunning())
        self->unloadIfPending();
    --handlerDepth;
    setMousePointer(pointer);
    if (!failure.isNull()) {
        if (failure.isEmpty())
            failure = QStringLiteral("unknown error");
        MsgBox(QStringLiteral("%1 failed:\r\n%2").arg(what, failure), vbCritical, QStringLiteral("Error"));
    }
    if (handlerDepth == 0 && lastUnloadPending)
        afterUnloadCheck();
    return failure.isNull();
}

bool Form::runCheck(const QString& what, const std::function<bool()>& check)
{
    bool accepted = false;
    run(what, [&] { accepted = check(); });
    return accepted;
}

bool Form::apply(const Outcome& outcome)
{
    for (const Message& m : outcome.messages)
        MsgBox(m.text, m.style, m.title);
    // Only a control to touch loads the window again: a handler whose window was closed under it
    // (the program ending) still says what it has to say.
    if (outcome.clear.isEmpty() && outcome.focus.isEmpty())
        return outcome.accepted;
    QWidget* r = root();
    auto named = [r](const QString& name) -> QWidget* {
        return r && !name.isEmpty() ? r->findChild<QWidget*>(name) : nullptr;
    };
    if (auto* edit = qobject_cast<QLineEdit*>(named(outcome.clear)))
        edit->clear();
    if (QWidget* w = named(outcome.focus))
        w->setFocus(Qt::OtherFocusReason);
    return outcome.accepted;
}

QTimer* Form::addTimer(const char* name, int intervalMs, std::function<void()> handler)
{
    QWidget* parent = root();
    auto* timer = new QTimer(parent);
    timer->blockSignals(parent && parent == standIn_); // the end has begun: it never ticks
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, [this, handler = std::move(handler), timer] {
        run(QStringLiteral("%1: %2").arg(name_, timer->objectName()), handler);
    });
    return timer;
}

// The child shown that was active last (the child used before may be hidden: the ledger window
// behind its grid), made the active one.
static QMdiSubWindow* activateLatestShown(QMdiArea* area)
{
    const QList<QMdiSubWindow*> used = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = used.crbegin(); it != used.crend(); ++it) {
        if (!(*it)->isHidden()) {
            area->setActiveSubWindow(*it);
            return *it;
        }
    }
    return nullptr;
}

// The first control in w that Tab would reach, or nullptr.
static QWidget* firstTabStop(QWidget* w)
{
    for (QWidget* c = w->nextInFocusChain(); c && c != w; c = c->nextInFocusChain()) {
        if (w->isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
            return c;
    }
    return nullptr;
}

// The keyboard goes on where the user was: the child that becomes active when another closes
// takes the focus back (its last focused control, else its first).
static void focusActiveChild(QMdiArea* area)
{
    QMdiSubWindow* next = area->activeSubWindow();
    if (!next || next->isHidden())
        next = activateLatestShown(area);
    if (!next || !next->widget())
        return;
    area->window()->activateWindow();
    QWidget* w = next->widget();
    if (QWidget* last = w->focusWidget())
        last->setFocus(Qt::OtherFocusReason);
    else if (QWidget* first = firstTabStop(w))
        first->setFocus(Qt::TabFocusReason);
    else
        w->setFocus(Qt::OtherFocusReason);
}

bool Form::unload()
{
    return requestUnload(UnloadMode::Code);
}

void Form::forceUnload()
{
    requestUnload(UnloadMode::ProgramEnd);
}

bool Form::requestUnload(UnloadMode mode)
{
    if (!root_)
        return true;
    if (unloading_)
        return false;
    if (mode != UnloadMode::ProgramEnd && !queryUnload(mode))
        return false;
    if (busy_ > 0) {
        pendingUnload_ = true;
        unloadRequestedWhileBusy();
        return false;
    }
    // The program's end reaches a window whose handler waits in a nested loop: the handler goes
    // on with the widgets it holds, and the unload follows when it returns.
    if (mode == UnloadMode::ProgramEnd && isRunning()) {
        pendingUnload_ = true;
        return false;
    }
    finishUnload();
    return !root_;
}

bool Form::isRunning() const
{
    for (const QPointer<Form>& f : runningForms())
        if (f == this)
            return true;
    return false;
}

void Form::unloadIfPending()
{
    if (busy_ > 0 || !pendingUnload_)
        return;
    pendingUnload_ = false;
    QPointer<Form> self(this);
    finishUnload();
    if (self && std::exchange(pendingShow_, false))
        show();
}

void Form::finishUnload()
{
    if (!root_ || unloading_)
        return;
    unloading_ = true;
    unloadChildren();
    run(QStringLiteral("Closing %1").arg(name_), [this] { formUnload(); });
    unloading_ = false;
    if (!root_)
        return; // the widgets went meanwhile (their parent was destroyed)

    QWidget* root = root_;
    QWidget* frame = sub_ ? static_cast<QWidget*>(sub_.data()) : root;
    FormEvents::forgetRoot(root);
    disconnect(root, nullptr, this, nullptr);
    hooks_.clear();
    root_ = nullptr;
    QMdiArea* area = sub_ ? sub_->mdiArea() : nullptr;
    if (area)
        area->removeSubWindow(sub_);
    sub_ = nullptr;
    frame->hide();
    frame->deleteLater(); // a handler of one of these widgets may still be running
    if (area)
        focusActiveChild(area);
    quitModal();

    emit unloaded();
    if (deleteOnUnload_)
        deleteLater();
    afterUnloadCheck();
}

void Form::unloadChildren()
{
    // MDI children in this window's area go first, each with its own unload handler.
    const QList<Form*> forms = liveForms();
    for (Form* f : forms) {
        QPointer<Form> child(f);
        if (f == this || !f->root_ || !root_ || !root_->isAncestorOf(f->root_))
            continue;
        f->forceUnload();
        if (!child || !child->root_ || !root_ || !root_->isAncestorOf(child->root_))
            continue;
        // Busy: its widgets must outlive this window; they go when its handler ends.
        if (child->sub_ && child->sub_->mdiArea())
            child->sub_->mdiArea()->removeSubWindow(child->sub_);
        QWidget* frame = child->sub_ ? static_cast<QWidget*>(child->sub_.data()) : child->root_.data();
        if (frame->parentWidget())
            frame->setParent(nullptr);
        frame->hide();
    }
}

void Form::rootDestroyed(QObject* root)
{
    // Destroyed from outside (the MDI area went with the main window): nothing left to unload.
    FormEvents::forgetRoot(static_cast<QWidget*>(root));
    if (root_ && root_ != root)
        return;
    hooks_.clear();
    root_ = nullptr;
    sub_ = nullptr;
    pendingUnload_ = false;
    quitModal();
    emit unloaded();
}

void Form::show()
{
    if (programEnd)
        return;
    if (pendingUnload_) {
        pendingShow_ = true;
        return;
    }
    if (!root_) {
        showAfterLoad_ = true;
        load();
        const bool go = std::exchange(showAfterLoad_, false);
        if (!go || !root_)
            return;
    }
    if (sub_) {
        sub_->show();
        root_->show();
        if (QMdiArea* area = sub_->mdiArea())
            area->setActiveSubWindow(sub_);
    } else {
        root_->show();
        root_->raise();
        root_->activateWindow();
    }
}

void Form::showModal()
{
    load();
    if (!root_)
        return;
    if (!sub_ && !root_->isVisible())
        root_->setWindowModality(Qt::ApplicationModal);
    show();
    if (!isVisible())
        return;
    QEventLoop loop;
    QEventLoop* outer = std::exchange(modalLoop_, &loop);
    const BoxOpen hold(nullptr, this);
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = outer;
    if (root_ && !sub_ && root_->isHidden())
        root_->setWindowModality(Qt::NonModal);
}

void Form::hide()
{
    showAfterLoad_ = false;
    load();
    QMdiArea* area = sub_ ? sub_->mdiArea() : nullptr;
    const bool wasActive = area && area->activeSubWindow() == sub_;
    const bool wasShown = isVisible();
    if (QWidget* frame = sub_ ? static_cast<QWidget*>(sub_.data()) : root_.data())
        frame->hide();
    if (wasActive)
        focusActiveChild(area); // the keyboard goes on in a child still shown
    quitModal();
    if (wasShown)
        afterUnloadCheck();
}

bool Form::isVisible() const
{
    const QWidget* frame = sub_ ? static_cast<const QWidget*>(sub_.data()) : root_.data();
    return frame && !frame->isHidden();
}

void Form::quitModal()
{
    if (modalLoop_)
        modalLoop_->quit();
}

QWidget* Form::root()
{
    load();
    if (!root_ && programEnd)
        return standIn();
    return root_;
}

QWidget* Form::standIn()
{
    if (!standIn_) {
        standIn_ = buildAside();
        // Nothing done to it reaches a handler: its controls say nothing.
        standIn_->blockSignals(true);
        for (QObject* c : standIn_->findChildren<QObject*>())
            c->blockSignals(true);
    }
    return standIn_;
}

QWidget* Form::buildAside()
{
    // root() answers with these widgets while buildUi runs; their field behaviour is dropped.
    auto* aside = new QWidget;
    aside->setObjectName(name_);
    aside->setFont(fontOf(font_));
    root_ = aside;
    buildUi(aside);
    root_ = nullptr;
    hooks_.clear();
    return aside;
}

void Form::missingControl(const char* objectName, const char* type) const
{
    qFatal("Form %s has no control %s of type %s", qPrintable(name_), objectName, type);
    std::abort();
}

void Form::setCaption(const QString& caption)
{
    if (QWidget* r = root())
        r->setWindowTitle(caption);
}

QString Form::caption()
{
    QWidget* r = root();
    return r ? r->windowTitle() : QString();
}

// --- Geometry --------------------------------------------------------------------------------

QWidget* Form::frameWidget()
{
    load();
    return sub_ ? static_cast<QWidget*>(sub_.data()) : root_.data();
}

void Form::applyBorderStyle(QWidget* frame)
{
    if (border_ != BorderStyle::FixedSingle)
        return;
    const Qt::WindowFlags kind = sub_ ? Qt::SubWindow : Qt::Window;
    frame->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
}

void Form::sizeFrame(QWidget* frame, QSize size)
{
    if (border_ == BorderStyle::FixedSingle)
        frame->setFixedSize(size); // no edge to drag, and maximising cannot stretch it
    else
        frame->resize(size);
}

void Form::setSizeTwips(int height, int width)
{
    if (QWidget* frame = frameWidget())
        sizeFrame(frame, QSize(twips(width), twips(height)));
}

void Form::setClientSizeTwips(int height, int width)
{
    QWidget* frame = frameWidget();
    if (!frame)
        return;
    const QSize inside(twips(width), twips(height));
    sizeFrame(frame, sub_ ? inside.grownBy(sub_->contentsMargins()) : inside);
}

void Form::growToHoldControls(int gapTwips)
{
    QWidget* frame = frameWidget();
    if (!frame)
        return;
    QRect held;
    for (QWidget* w : root_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isHidden() && w->x() >= 0 && w->y() >= 0)
            held |= w->geometry();
    }
    const QSize inside = sub_ ? sub_->size().shrunkBy(sub_->contentsMargins()) : root_->size();
    const int gap = twips(gapTwips);
    const QSize needed(qMax(inside.width(), held.right() + 1 + gap), qMax(inside.height(), held.bottom() + 1 + gap));
    if (needed != inside)
        setClientSizeTwips(toTwips(needed.height()), toTwips(needed.width()));
}

int Form::widenBy(int pixels)
{
    QWidget* frame = frameWidget();
    if (!frame || pixels <= 0)
        return 0;
    int limit = QWIDGETSIZE_MAX;
    if (sub_ && sub_->mdiArea()) {
        limit = sub_->mdiArea()->viewport()->width();
    } else if (QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen()) {
        limit = screen->availableGeometry().width();
    }
    const int added = qMin(pixels, qMax(0, limit - frame->width()));
    sizeFrame(frame, QSize(frame->width() + added, frame->height()));
    if (frame->x() + frame->width() > limit)
        frame->move(qMax(0, limit - frame->width()), frame->y());
    return added;
}

void Form::showEveryColumn(Grid* grid, std::initializer_list<QWidget*> alongside,
                           std::initializer_list<QWidget*> beyond)
{
    const int extra = widenBy(grid->widthForColumns() - grid->width());
    if (extra <= 0)
        return;
    grid->resize(grid->width() + extra, grid->height());
    for (QWidget* w : alongside)
        w->resize(w->width() + extra, w->height());
    for (QWidget* w : beyond)
        w->move(w->x() + extra, w->y());
}

void Form::moveTwips(int top, int left)
{
    if (QWidget* frame = frameWidget())
        frame->move(twips(left), twips(top));
}

void Form::centre(int extraTopTwips)
{
    QWidget* frame = frameWidget();
    if (!frame)
        return;
    QRect space;
    if (sub_ && sub_->mdiArea()) {
        space = QRect(QPoint(0, 0), sub_->mdiArea()->viewport()->size());
    } else {
        QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        space = screen->geometry();
    }
    const int left = (toTwips(space.width()) - toTwips(frame->width())) / 2;
    const int top = (toTwips(space.height()) - toTwips(frame->height()) - extraTopTwips) / 2;
    frame->move(space.x() + twips(left), space.y() + twips(top));
}

int Form::topTwips()
{
    QWidget* frame = frameWidget();
    return frame ? toTwips(frame->y()) : 0;
}

int Form::leftTwips()
{
    QWidget* frame = frameWidget();
    return frame ? toTwips(frame->x()) : 0;
}

int Form::heightTwips()
{
    QWidget* frame = frameWidget();
    return frame ? toTwips(frame->height()) : 0;
}

int Form::widthTwips()
{
    QWidget* frame = frameWidget();
    return frame ? toTwips(frame->width()) : 0;
}

// --- Field behaviour -------------------------------------------------------------------------

Form::FieldHooks& Form::hooksFor(QWidget* field)
{
    auto it = hooks_.find(field);
    if (it == hooks_.end()) {
        it = hooks_.insert(field, FieldHooks{});
        connect(field, &QObject::destroyed, this, [this](QObject* gone) {
            hooks_.remove(static_cast<QWidget*>(gone));
        });
    }
    return *it;
}

const Form::FieldHooks* Form::hooksOf(const QWidget* field) const
{
    auto it = hooks_.constFind(field);
    return it == hooks_.constEnd() ? nullptr : &*it;
}

QWidget* Form::fieldWith(const QWidget* widget, bool (*has)(const FieldHooks&)) const
{
    for (const QWidget* w = widget; w && w != root_; w = w->parentWidget()) {
        const FieldHooks* h = hooksOf(w);
        if (h && has(*h))
            return const_cast<QWidget*>(w);
    }
    return nullptr;
}

void Form::onEnter(QWidget* field, std::function<void()> handler)
{
    hooksFor(field).enter = std::move(handler);
}

void Form::enterAsTab(QWidget* field)
{
    hooksFor(field).enterAsTab = true;
}

void Form::onLeaving(QWidget* field, std::function<bool()> check)
{
    hooksFor(field).leaving = std::move(check);
}

void Form::onLostFocus(QWidget* field, std::function<void()> handler)
{
    hooksFor(field).lostFocus = std::move(handler);
}

void Form::onGotFocus(QWidget* field, std::function<void()> handler)
{
    hooksFor(field).gotFocus = std::move(handler);
}

void Form::onKey(QWidget* field, std::function<bool(QKeyEvent*)> handler)
{
    hooksFor(field).key = std::move(handler);
}

void Form::onClick(QAbstractButton* button, std::function<void()> handler)
{
    connect(button, &QAbstractButton::clicked, this, [this, button, handler = std::move(handler)] {
        run(QStringLiteral("%1: %2").arg(name_, button->objectName()), handler);
    });
}

bool Form::tabFrom(QWidget* field, bool forward)
{
    return FormEvents::tabFrom(this, field, forward);
}

// --- Busy ------------------------------------------------------------------------------------

Form::Busy::Busy(Form& form) : form_(&form)
{
    ++form.busy_;
}

Form::Busy::~Busy()
{
    if (form_)
        form_->leaveBusy();
}

Form::BoxOpen::BoxOpen(const QWidget* over, const Form* shown)
{
    QList<Form*> held;
    auto hold = [&](Form* f) {
        if (f && f != shown && !held.contains(f)) {
            held.append(f);
            held_.push_back(std::make_unique<Busy>(*f));
        }
    };
    for (const QPointer<Form>& f : runningForms())
        hold(f.data());
    if (over)
        hold(formOf(over));
}

// An unload that waited happens innermost first, as the handlers would have done it.
Form::BoxOpen::~BoxOpen()
{
    while (!held_.empty())
        held_.pop_back();
}

void Form::leaveBusy()
{
    --busy_;
    if (!isRunning())
        unloadIfPending();
}

// --- Program-wide ----------------------------------------------------------------------------

void Form::setMdiHost(std::function<QMdiArea*()> host)
{
    mdiHost() = std::move(host);
}

void Form::setAfterLastUnload(std::function<void()> hook)
{
    afterLastUnload() = std::move(hook);
}

Form* Form::formOf(const QWidget* widget)
{
    return FormEvents::formOf(widget);
}

QList<Form*> Form::allForms()
{
    return liveForms();
}

void Form::beginProgramEnd()
{
    // Asked again while the end runs: the first request is doing all there is to do.
    if (programEnd)
        return;
    programEnd = true;
    answerOpenBoxes();
    StopBox::stopRunning();
    unloadAll();
    afterUnloadCheck();
}

void Form::markProgramEnd()
{
    programEnd = true;
}

bool Form::programEnding()
{
    return programEnd;
}

void Form::resetProgramEnd()
{
    programEnd = false;
}

bool Form::anyLoaded()
{
    for (const Form* f : liveForms())
        if (f->isLoaded())
            return true;
    return false;
}

bool Form::anyShown()
{
    for (const Form* f : liveForms())
        if (f->isVisible() && f->root_ && !f->root_->window()->isHidden())
            return true;
    return false;
}

} // namespace vantora::forms
