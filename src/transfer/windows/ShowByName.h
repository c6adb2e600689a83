#pragma once
#include <QString>

namespace vantora::forms {
class Form;
}

namespace vantora {

// Shows the window of another library by its name. A window that the program does not have
// (yet) is left alone: the button that asked for it does nothing.
void showFormNamed(const QString& name);

// The shared instance called name when it exists and is loaded; never creates or loads one.
forms::Form* loadedFormNamed(const QString& name);

} // namespace vantora
