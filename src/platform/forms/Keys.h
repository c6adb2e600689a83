#pragma once
#include <Qt>

class QWidget;

namespace vantora::forms {

// Sends a key press and release to a control as if typed there: key preview, the field's
// handlers and the leaving checks see it like any other key (Home, Shift+End, Ctrl+End, Tab).
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The same to the control that has the focus (nothing when none has it).
void sendKeyToFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace vantora::forms
