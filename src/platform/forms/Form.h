#pragma once
#include "platform/forms/Twips.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QEventLoop;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;

namespace vantora::forms {

namespace detail {
// What a form knows about one of its controls (see the field behaviour below).
struct FieldHooks {
    std::function<void()> enter;
    bool enterAsTab = false;
    std::function<bool()> leaving;
    std::function<void()> lostFocus;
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
//   Touching a control of an unloaded form loads it: root() and ctl<T>() load first.
//
// A window class looks like this:
//
//   class ParamForm : public vantora::forms::Form {
//   public:
//       static constexpr const char* kName = "frmParam";   // registry key, root objectName
//       ParamForm() : Form(kName) { setKeyPreview(true); }
//       QString ParamUser;                                   // kept across unloads
//       QLineEdit* txtUserName() { return ctl<QLineEdit>("txtUserName"); }
//   protected:
//       void buildUi(QWidget* root) override;   // create controls, objectName = control name
//       void formLoad() override;               // the window's load handler
//       bool formKeyPress(QKeyEvent* e) override;
//   };
//
// Design-time options (setMdiChild, setKeyPreview, setDeleteOnUnload) are set in the
// constructor. Field behaviour (onEnter, onLeaving, ...) is registered in buildUi() or
// formLoad(): it belongs to the widgets and is dropped with them at unload.
//
// Keys and clicks in a form, in this order: key preview (formKeyPress), the control's onKey,
// Enter (onEnter, enterAsTab; on a focused push button Enter presses it), then Tab. A button's
// access key (Alt+letter of "&GO") takes the focus and clicks at once. The close box unloads
// the form unless queryUnload() refuses. Hiding or unloading the last window does not end the
// program by itself: the application decides in the setAfterLastUnload() hook.
//
// Widgets are destroyed with deleteLater(), so a handler that unloads its own window (EXIT,
// Esc) returns safely; isLoaded() is false at once. A handler that runs long (a transfer, a
// build) holds a Form::Busy guard: an unload requested meanwhile (close box, Esc, a nested
// event) calls unloadRequestedWhileBusy() and takes effect when the last guard ends.
class Form : public QObject {
    Q_OBJECT

public:
    enum class UnloadMode { Code, CloseBox, ProgramEnd };

    explicit Form(const QString& name);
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

    // The root widget, loading the form first.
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

    // --- Geometry in twips (loads the form) ------------------------------------------------
    // For MDI children the values are the subwindow's, relative to the MDI area; for top-level
    // forms the window's, on the screen.
    void setSizeTwips(int height, int width);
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
    // the field or set the focus.
    void onLeaving(QWidget* field, std::function<bool()> check);
    // Runs after the focus has moved from the field to another control of this form. Keep it
    // short (no message boxes): refusals belong in onLeaving.
    void onLostFocus(QWidget* field, std::function<void()> handler);
    // A key handler of one control (after key preview). Returns true to swallow the key.
    void onKey(QWidget* field, std::function<bool(QKeyEvent*)> handler);
    // Connects the button's clicked() to the handler, run under a Busy guard.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    // Moves the focus from the field to the next (or previous) control in tab order, as the
    // Tab key would, after the field's leaving check. Returns false when the check refused.
    bool tabFrom(QWidget* field, bool forward = true);

    // --- Busy guard ---------------------------------------------------------------------------
    // Held by a handler while it runs. While any guard is held the widgets are not destroyed:
    // unload() calls unloadRequestedWhileBusy() and the unload happens when the last guard
    // ends; a show() requested after it shows the form again after that unload.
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

    // --- Program-wide ---------------------------------------------------------------------------
    // Where MDI children live. The application registers a hook that loads and shows the main
    // window and returns its area; it is called when an MDI child loads. nullptr removes it.
    static void setMdiHost(std::function<QMdiArea*()> host);
    // Runs after an unload that leaves no form loaded (the program ends then).
    static void setAfterLastUnload(std::function<void()> hook);
    // The innermost form whose widgets include `widget`, or nullptr.
    static Form* formOf(const QWidget* widget);
    // Every Form object alive, in order of creation.
    static QList<Form*> allForms();
    static bool anyLoaded();

    // Unloads without asking queryUnload (program end). Busy forms unload when their guard ends.
    void forceUnload();

signals:
    void loaded();
    void unloaded();

protected:
    // Builds the controls into root. Each control's objectName is its control name.
    virtual void buildUi(QWidget* root) = 0;
    // The window's load handler: runs after buildUi at every load.
    virtual void formLoad() {}
    // The window's unload handler: runs before the widgets go.
    virtual void formUnload() {}
    // May refuse an unload (close box or unload()); not asked at program end.
    virtual bool queryUnload(UnloadMode /*mode*/) { return true; }
    // Key preview (when on): sees every key pressed in the form first. True swallows it.
    virtual bool formKeyPress(QKeyEvent* /*event*/) { return false; }
    // An unload was asked for while a Busy guard is held: drivers turn this into a cancel.
    virtual void unloadRequestedWhileBusy() {}

private:
    friend class FormEvents;

    using FieldHooks = detail::FieldHooks;

    FieldHooks& hooksFor(QWidget* field);
    // The nearest of widget and its ancestors (inside this form) that has the hook.
    QWidget* fieldWith(const QWidget* widget, bool (*has)(const FieldHooks&)) const;
    const FieldHooks* hooksOf(const QWidget* field) const;

    QWidget* frameWidget();
    bool requestUnload(UnloadMode mode);
    void finishUnload();
    void unloadChildren();
    void rootDestroyed(QObject* root);
    void leaveBusy();
    void quitModal();
    [[noreturn]] void missingControl(const char* objectName, const char* type) const;

    QString name_;
    bool mdiChild_ = false;
    bool keyPreview_ = false;
    bool deleteOnUnload_ = false;

    QPointer<QWidget> root_;
    QPointer<QMdiSubWindow> sub_;
    QHash<const QWidget*, FieldHooks> hooks_;
    int busy_ = 0;
    bool loading_ = false;
    bool unloading_ = false;
    bool pendingUnload_ = false;
    bool pendingShow_ = false;
    bool showAfterLoad_ = false;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace vantora::forms
