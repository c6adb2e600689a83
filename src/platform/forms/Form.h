#pragma once
#include "platform/Message.h"
#include "platform/forms/ControlTable.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/Twips.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QAbstractButton;
class QEventLoop;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QPainter;
class QTimer;

namespace vantora::forms {

class Grid;

namespace detail {
// What a form knows about one of its controls (see the field behaviour below).
struct FieldHooks {
    std::function<void()> enter;
    bool enterAsTab = false;
    std::function<bool()> leaving;
    std::function<void()> lostFocus;
    std::function<void()> gotFocus;
    std::function<bool(QKeyEvent*)> key;
};
} // namespace detail

// One window of the program. The Form object lives for the whole run (one shared instance per
// window type, see FormRegistry.h); its widgets come and go:
//
//   load()    builds the widgets (buildUi) and runs formLoad(). Nothing happens when loaded.
//   unload()  runs formUnload() and destroys the widgets. Every member of the subclass keeps
//             its value; the next load builds fresh widgets and runs formLoad() again. The
//             MDI children in a main window's area unload before it.
//   show()    loads when unloaded, then shows (inside the MDI area for MDI children) and raises.
//   hide()    hides and keeps everything; the next show() does not load again.
//   Touching a control of an unloaded form loads it: root(), ctl<T>() and Ctl<T> load first.
//
// A window is a class named for what it is; its registry name and objectName are the window's
// own name. Its controls are a table (ControlTable.h), its typed handles Ctl<T> members, its
// behaviour wired in wire() and the handlers:
//
//   class LedgerRequestWindow : public forms::Form {
//   public:
//       static constexpr const char* kName = win::FORM44;     // registry key, root objectName
//       LedgerRequestWindow() : Form(kName, kControls) { setMdiChild(true); setEscape([this] { close(); }); }
//       forms::Ctl<QLineEdit> Text1{this, "Text1"};            // checked when the window is built
//       forms::Ctl<QPushButton> Command1{this, "Command1"};
//       void Command1_Click();                                 // public: other windows call it
//   protected:
//       void wire() override
//       {
//           onClick(Command1, [this] { Command1_Click(); });
//           onEnter(Text1, [this] { Command1_Click(); });
//       }
//       void formLoad() override { moveTwips(2530, 3030); setSizeTwips(3288, 3855); }
//   private:
//       static inline const forms::ControlSpec kControls[] = {
//           {forms::Kind::Frame, "Frame1", "ENTER PARAMETER", {120, 120, 3495, 2535}},
//           {forms::Kind::Label, "Label1", "ACCOUNT NO.", {240, 270, 1455, 255}, {.parent = "Frame1"}},
//           {forms::Kind::TextBox, "Text1", nullptr, {1800, 240, 1335, 315}, {.parent = "Frame1"}},
//           {forms::Kind::Button, "Command1", "&OK", {480, 1800, 855, 375}, {.parent = "Frame1"}},
//       };
//   };
//   // registered once by its library: forms::registerForm<LedgerRequestWindow>();
//   // opened from anywhere by name: forms::showWindow(win::FORM44);
//
// Every handler the form layer runs (clicks, Enter, keys, leaving checks, got and lost focus,
// load, unload, timers, resize) runs inside one boundary (run()): under a Busy guard, the mouse
// pointer put back as it was, and an exception turned into a critical box naming what failed;
// the window stays usable. Logic hands its wishes back as an Outcome that apply() carries out.
//
// Design-time options (setMdiChild, setKeyPreview, setEscape, setDeleteOnUnload, setBorderStyle)
// are set in the constructor. Field behaviour (onEnter, onLeaving, ...) is registered in wire(), buildUi() or
// formLoad(): it belongs to the widgets and is dropped with them at unload.
//
// Keys and clicks in a form, in this order: key preview (formKeyPress; also while a combo box's
// list is open), Esc when the form has an escape action, the control's onKey, Enter (onEnter,
// enterAsTab; on a focused push button Enter presses it), then Tab. A button's access key
// (Alt+letter of "&GO") takes the focus and clicks at once. The close box unloads the form
// unless queryUnload() refuses. Hiding or unloading the last window shown does not end the
// program by itself: the application decides in the setAfterLastUnload() hook.
//
// Widgets are destroyed with deleteLater(), so a handler that unloads its own window (EXIT,
// Esc) returns safely. An unload takes effect at once for the window's state, also inside a
// handler: isLoaded() is false and formUnload() has run before the handler goes on (and before
// any window it shows next loads); only the widgets' destruction waits. A handler that runs
// long (a transfer, a build) holds a Form::Busy guard of its own: an unload requested
// meanwhile (close box, Esc, a nested event) calls unloadRequestedWhileBusy() and takes effect
// when that guard has ended and the window's outermost handler has returned, so the handler
// never touches its controls after they went (which would load the window again).
class Form : public QObject {
    Q_OBJECT

public:
    enum class UnloadMode { Code, CloseBox, ProgramEnd };
    // What the window's border lets the user do: a sizable window can be resized by hand,
    // minimised and maximised; a fixed single one keeps the size its code gives it and has
    // neither a minimize nor a maximize button.
    enum class BorderStyle { Sizable, FixedSingle };

    explicit Form(const QString& name);
    // A window whose controls are the table (in tab order; see ControlTable.h).
    Form(const char* name, std::span<const ControlSpec> controls);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The window's name (frmParam): the registry key and the root widget's objectName.
    const QString& name() const { return name_; }

    // --- Design-time options -------------------------------------------------------------

    // MDI children live in the QMdiArea that the host hook returns (see setMdiHost); without a
    // host they are shown as top-level windows.
    void setMdiChild(bool on) { mdiChild_ = on; }
    bool isMdiChild() const { return mdiChild_; }
    // With key preview the form's formKeyPress() sees every key before the focused control.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }
    // The Form object deletes itself after its unload (windows created fresh for each use).
    // A registered form that deletes itself is simply created anew on its next use.
    void setDeleteOnUnload(bool on) { deleteOnUnload_ = on; }
    // The window's border (by default sizable).
    void setBorderStyle(BorderStyle style) { border_ = style; }
    BorderStyle borderStyle() const { return border_; }
    // What Esc does anywhere in the window (after key preview, which may take it first).
    void setEscape(std::function<void()> action) { escape_ = std::move(action); }
    // The window's font, which every control takes unless its row names another (Fonts.h): by
    // default MS Sans Serif 8.25.
    void setWindowFont(const FontSpec& font) { font_ = font; }
    const FontSpec& windowFont() const { return font_; }
    bool hasEscape() const { return bool(escape_); }

    // --- Life cycle ------------------------------------------------------------------------

    void load();
    // Runs queryUnload(UnloadMode::Code) and, unless refused, formUnload() and destroys the
    // widgets. Returns true when the form is unloaded; false when refused or deferred (busy).
    bool unload();
    void show();
    // Shows the form application-modal and returns when it is hidden or unloaded. Meant for
    // top-level forms; an MDI child is shown in its area and the call still waits.
    void showModal();
    // Hides the form. Like touching a control, hiding an unloaded form loads it (hidden);
    // called from formLoad() during show(), it keeps the form from being shown.
    void hide();
    bool isLoaded() const { return !root_.isNull(); }
    // Shown by the program (not hidden); independent of whether the screen shows it.
    bool isVisible() const;

    // The root widget, loading the form first. Once the program's end has begun an unloaded form
    // is not loaded again: it answers with a stand-in of its controls that is never shown and
    // whose signals reach no handler, so a handler still running touches nothing that shows.
    QWidget* root();
    // The root widget or nullptr; never loads.
    QWidget* rootIfLoaded() const { return root_; }
    // The control with this objectName, loading the form first. A missing control is a
    // programming error and stops the program with a message naming form and control.
    template <class T>
    T* ctl(const char* objectName)
    {
        QWidget* r = root();
        T* found = r ? r->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
        if (!found)
            missingControl(objectName, T::staticMetaObject.className());
        return found;
    }

    // The window's title.
    void setCaption(const QString& caption);
    QString caption();

    // Checks every Ctl<T> handle against the built widgets: each names a control of its type.
    // Builds the widgets when the form is not loaded (without running formLoad, and removes
    // them again). Empty when all is well, else what is wrong. Tests call it for every window.
    QString checkControls();

    // --- Handlers and outcomes --------------------------------------------------------------
    // Runs one handler of this window inside the boundary: the mouse pointer is put back as it
    // was, and an exception is caught and shown in a critical box "<what> failed" with its
    // reason; the window stays usable. Returns false when the handler threw. Handlers that the
    // form layer runs (see the field behaviour below) are run through here already.
    bool run(const QString& what, const std::function<void()>& handler);
    // Carries out what the logic asked: its boxes, the field to empty, the focus. Returns
    // outcome.accepted.
    bool apply(const Outcome& outcome);
    // A timer of this window (a child of its widgets, gone at unload) whose ticks run the
    // handler inside the boundary. Not started.
    QTimer* addTimer(const char* name, int intervalMs, std::function<void()> handler);

    // --- Geometry in twips (loads the form) ------------------------------------------------
    // For MDI children the values are the subwindow's, relative to the MDI area; for top-level
    // forms the window's, on the screen.
    void setSizeTwips(int height, int width);
    // The size of the window's inside (below its title bar, within its borders).
    void setClientSizeTwips(int height, int width);
    // Grows the window's inside where it is smaller than its visible controls need (those placed
    // in it, not beyond its top or left edge), leaving `gapTwips` below and beside them: a window
    // may grow to hold its content.
    void growToHoldControls(int gapTwips = 60);
    // Widens the window by up to `pixels`, as far as the main window's area (or the screen) has
    // room, moving it left where it would reach past the edge. Returns the pixels added.
    int widenBy(int pixels);
    // Widens the window (as far as there is room) so that `grid` shows every column without
    // scrolling across: the grid and the controls `alongside` it (its frame, a strip of heads)
    // grow by as much, the controls `beyond` it move right.
    void showEveryColumn(Grid* grid, std::initializer_list<QWidget*> alongside = {},
                         std::initializer_list<QWidget*> beyond = {});
    void moveTwips(int top, int left);
    // Centres the window on the screen, or in the MDI area for MDI children:
    // left = (W - width) / 2, top = (H - height - extraTopTwips) / 2.
    void centre(int extraTopTwips = 0);
    int topTwips();
    int leftTwips();
    int heightTwips();
    int widthTwips();

    // --- Field behaviour (register in buildUi or formLoad; dropped at unload) -----------------
    // A later registration for the same field replaces the earlier one of the same kind.
    // Handlers run under a Busy guard of this form.

    // Enter or Return in the field runs the handler; the key goes no further.
    void onEnter(QWidget* field, std::function<void()> handler);
    // Enter or Return in the field moves the focus as Tab does (running the leaving check).
    void enterAsTab(QWidget* field);
    // The field's check on leaving. It runs before a Tab or Backtab, a mouse click on another
    // control of this form or an access key takes the focus away. When it returns false the
    // focus stays and the Tab, the click (press and release) or the access key is dropped.
    // Clicks into other windows do not run it. The check shows its own message and may clear
    // the field or set the focus. A date field reads its text first (also before Enter acts):
    // a day that does not exist is refused there and the check does not run.
    void onLeaving(QWidget* field, std::function<bool()> check);
    // Runs after the focus has moved from the field to another control of this form. Keep it
    // short (no message boxes): refusals belong in onLeaving.
    void onLostFocus(QWidget* field, std::function<void()> handler);
    // Runs when the field has just taken the focus (by Tab, click or code).
    void onGotFocus(QWidget* field, std::function<void()> handler);
    // A key handler of one control (after key preview). Returns true to swallow the key.
    void onKey(QWidget* field, std::function<bool(QKeyEvent*)> handler);
    // Connects the button's clicked() to the handler.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    // Moves the focus from the field to the next (or previous) control in tab order, as the
    // Tab key would, after the field's leaving check. Returns false when the check refused.
    bool tabFrom(QWidget* field, bool forward = true);

    // --- Busy guard ---------------------------------------------------------------------------
    // Held by a handler that runs long and serves the event loop meanwhile (a transfer, a
    // build). While any guard is held the widgets are not destroyed: unload() calls
    // unloadRequestedWhileBusy() and the unload happens when the last guard has ended and no
    // handler of the form runs; a show() requested after it shows the form again after that
    // unload.
    class Busy {
    public:
        explicit Busy(Form& form);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        QPointer<Form> form_;
    };
    bool isBusy() const { return busy_ > 0; }

    // Held while a box or another nested event loop is open (a message, input or file box, a
    // window shown modal): the forms whose handlers wait in it, and the form of `over`, are
    // busy meanwhile. So an unload asked for while the box stands (a bug, a timer, the program
    // ended from outside) waits until the box has returned, and never frees the box or the
    // widgets a waiting handler goes on with. A form shown modal (`shown`) is never held: its
    // own unload ends the loop.
    class BoxOpen {
    public:
        explicit BoxOpen(const QWidget* over = nullptr, const Form* shown = nullptr);
        ~BoxOpen();
        BoxOpen(const BoxOpen&) = delete;
        BoxOpen& operator=(const BoxOpen&) = delete;

    private:
        std::vector<std::unique_ptr<Busy>> held_;
    };

    // --- Program-wide ---------------------------------------------------------------------------
    // Where MDI children live. The application registers a hook that loads and shows the main
    // window and returns its area; it is called when an MDI child loads. nullptr removes it.
    static void setMdiHost(std::function<QMdiArea*()> host);
    // Runs after an unload, a close box or a hide that leaves no form shown, though some may be
    // loaded and hidden (the program ends then); inside a handler, once the outermost returns.
    static void setAfterLastUnload(std::function<void()> hook);
    // The innermost form whose widgets include `widget`, or nullptr.
    static Form* formOf(const QWidget* widget);
    // Every Form object alive, in order of creation.
    static QList<Form*> allForms();
    static bool anyLoaded();
    // Whether any form is shown, in a window shown (an MDI child counts while its main window does).
    static bool anyShown();

    // Unloads without asking queryUnload (program end). Busy forms unload when their guard ends.
    void forceUnload();

    // The program is asked to end from outside (a signal), as when its main window is closed:
    // the end begins (markProgramEnd), every window unloads (a busy one, or one whose handler
    // waits in a box, once that handler has returned; its work cancelled), every work under a
    // Stop box stops, and no box waits for a person (MsgBox.h). Once no handler runs, the hook
    // after the last unload ends the program. Asked again while the end runs, it does nothing.
    static void beginProgramEnd();
    // The program's end has begun: from now on no form is loaded or shown again, and no box
    // waits for a person.
    static void markProgramEnd();
    static bool programEnding();
    // Tests: the next run is not ending.
    static void resetProgramEnd();

signals:
    void loaded();
    void unloaded();

protected:
    // Builds the controls into root. Each control's objectName is its control name. By
    // default: the controls of controlTable(), then wire().
    virtual void buildUi(QWidget* root);
    // The window's controls in tab order (ControlTable.h): by default the constructor's table.
    virtual std::span<const ControlSpec> controlTable() const { return controls_; }
    // Connects the controls' behaviour (onClick, onEnter, ...) after they are built.
    virtual void wire() {}
    // The window's load handler: runs after buildUi at every load.
    virtual void formLoad() {}
    // The window's unload handler: runs before the widgets go.
    virtual void formUnload() {}
    // May refuse an unload (close box or unload()); not asked at program end.
    virtual bool queryUnload(UnloadMode /*mode*/) { return true; }
    // Key preview (when on): sees every key pressed in the form first. True swallows it.
    virtual bool formKeyPress(QKeyEvent* /*event*/) { return false; }
    // The window's size has changed (it is loaded).
    virtual void formResize() {}
    // Paints the window's background under its controls; false (the default): nothing painted.
    virtual bool paintBackground(QPainter& /*painter*/) { return false; }
    // An unload was asked for while a Busy guard is held: drivers turn this into a cancel.
    virtual void unloadRequestedWhileBusy() {}

private:
    friend class FormEvents;
    template <class T>
    friend class Ctl;

    struct DeclaredControl {
        const char* name;
        const QMetaObject* type;
    };
    void declareControl(const char* name, const QMetaObject* type) { declared_.push_back({name, type}); }
    QString verifyControls(QWidget* root) const;
    // A handler's boundary that answers whether the field may be left.
    bool runCheck(const QString& what, const std::function<bool()>& check);

    using FieldHooks = detail::FieldHooks;

    FieldHooks& hooksFor(QWidget* field);
    // The nearest of widget and its ancestors (inside this form) that has the hook.
    QWidget* fieldWith(const QWidget* widget, bool (*has)(const FieldHooks&)) const;
    const FieldHooks* hooksOf(const QWidget* field) const;

    QWidget* frameWidget();
    // Gives the frame its size; a fixed border holds it there.
    void sizeFrame(QWidget* frame, QSize size);
    void applyBorderStyle(QWidget* frame);
    bool requestUnload(UnloadMode mode);
    // Whether a handler of this form runs now (one waiting in a nested loop included).
    bool isRunning() const;
    // Carries out an unload that waited, once no guard holds the form.
    void unloadIfPending();
    void finishUnload();
    // Builds the widgets into a new root of their own, not loaded, without field behaviour.
    QWidget* buildAside();
    QWidget* standIn();
    void unloadChildren();
    void rootDestroyed(QObject* root);
    void leaveBusy();
    void quitModal();
    [[noreturn]] void missingControl(const char* objectName, const char* type) const;

    QString name_;
    bool mdiChild_ = false;
    bool keyPreview_ = false;
    bool deleteOnUnload_ = false;
    BorderStyle border_ = BorderStyle::Sizable;

    QPointer<QWidget> root_;
    QWidget* standIn_ = nullptr; // what root() answers for an unloaded form once the end has begun
    QPointer<QMdiSubWindow> sub_;
    QHash<const QWidget*, FieldHooks> hooks_;
    int busy_ = 0;
    bool loading_ = false;
    bool unloading_ = false;
    bool pendingUnload_ = false;
    bool pendingShow_ = false;
    bool showAfterLoad_ = false;
    QEventLoop* modalLoop_ = nullptr;
    std::function<void()> escape_;
    FontSpec font_;
    std::vector<DeclaredControl> declared_;
    std::span<const ControlSpec> controls_;
};

// A typed handle on one control of a window, declared as a member beside the control table:
//   forms::Ctl<QLineEdit> Text1{this, "Text1"};
// Using it touches the control (and so loads the window first). Every handle is checked when
// the window is built: a name that the window does not have, or a control of another type,
// stops with a message naming window and control; Form::checkControls() finds it in a test.
template <class T>
class Ctl {
public:
    Ctl(Form* form, const char* name) : form_(form), name_(name)
    {
        form->declareControl(name, &T::staticMetaObject);
    }
    Ctl(const Ctl&) = delete;
    Ctl& operator=(const Ctl&) = delete;

    T* get() const { return form_->ctl<T>(name_); }
    T* operator()() const { return get(); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    const char* name() const { return name_; }

private:
    Form* form_;
    const char* name_;
};

} // namespace vantora::forms
