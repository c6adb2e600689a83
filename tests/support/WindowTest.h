#pragma once
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace vantora::forms {
class Form;
}

namespace vantora::test {

// Helpers for window tests under QT_QPA_PLATFORM=offscreen. Focus, Tab and access keys only
// work in the active window, so show windows with showForm()/activate() first. Drive them with
// click() and key(): they arrive the way real input does, so the forms' checks on leaving run
// before the focus moves.

// Shows the top-level window that holds w and waits until it is the active window.
bool activate(QWidget* w);
// form.show(), then activates its window (the MDI host's window for MDI children).
bool showForm(forms::Form& form);
// Puts the focus on w (its window must be active). True when w has it.
bool focus(QWidget* w);
// A left click on w at pos (default: its centre), delivered through its window.
void click(QWidget* w, QPoint pos = QPoint());
// A key pressed and released in the focused control (or the active window).
void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed into the focused control.
void type(const QString& text);
// The control that has the focus, or nullptr.
QWidget* focused();
// The objectName of the focused control ("" when none): handy in QCOMPARE.
QString focusedName();
// Destroys what unload() left to deleteLater(), so tests can see the widgets gone.
void flushDeletes();

} // namespace vantora::test
