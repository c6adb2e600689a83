#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;
class QShortcutEvent;
class QWidget;
class QWindow;

namespace vantora::forms {

class Form;

// The one application-wide event filter behind the forms: key preview, Enter handlers, the
// field checks on leaving (Tab, clicks, access keys), lost-focus handlers and the close box.
// Installed on the application when the first Form is created.
class FormEvents : public QObject {
    Q_OBJECT

public:
    static void ensureInstalled();
    static void rememberRoot(QWidget* root, Form* form);
    static void forgetRoot(QWidget* root);
    static Form* formOf(const QWidget* widget);
    static bool tabFrom(Form* form, QWidget* field, bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FormEvents(QObject* parent);

    bool keyPress(QWidget* receiver, QKeyEvent* event);
    bool popupKeyPress(QWidget* receiver, QKeyEvent* event);
    bool dispatchKey(Form* form, const QPointer<QWidget>& receiver, QKeyEvent* event);
    // Each true when the key is used up: the window's Esc action, the field's own key handler,
    // Enter (the field's Enter action, Enter as Tab, a focused push button pressed).
    static bool runEscape(Form* form, const QKeyEvent* event);
    static bool fieldTakesKey(Form* form, QWidget* receiver, QKeyEvent* event);
    static bool pressEnter(Form* form, const QPointer<QWidget>& receiver);
    bool windowPress(QWindow* window, QMouseEvent* event);
    bool widgetPress(QWidget* receiver, QMouseEvent* event);
    // Puts the focus back when the field it left refuses it; true when refused.
    bool refuseMouseFocus(const QPointer<QWidget>& from, const QPointer<QWidget>& to);
    bool release(QObject* receiver);
    bool shortcut(QObject* receiver, QShortcutEvent* event);
    void focusOut(QWidget* widget, Qt::FocusReason reason);
    void focusIn(QWidget* widget);
    void resized(QWidget* widget);
    void paint(QWidget* widget);
    bool close(QWidget* widget, QEvent* event);

    // Whether the focus may move from the focused control to `next` (running the check of the
    // field that holds the focus when `next` is another control of the same form).
    bool mayLeaveFor(QWidget* next);
    bool runCheck(Form* form, QWidget* field);
    // What the control itself refuses to be left with: a date field's text that is no date.
    bool typedAccepted(Form* form, QWidget* control);

    // A refused press: its release (to the same window) is dropped too.
    bool dropRelease_ = false;
    QPointer<QWidget> dropWindow_;
    // The press last seen at window level, decided there.
    bool windowPressSeen_ = false;
    quint64 windowPressTime_ = 0;
    // The last focus change made by a mouse press, for presses sent straight to a widget.
    QPointer<QWidget> mouseFocusFrom_;
    QPointer<QWidget> mouseFocusTo_;
    bool inCheck_ = false;
};

} // namespace vantora::forms
