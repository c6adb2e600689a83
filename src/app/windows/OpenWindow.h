#pragma once
namespace vantora::forms {
class Form;
}

namespace vantora::app {

// The window of another library (or of a later part of the program) by its name, or nullptr
// while no library provides it. Menus check this before they change themselves, so that a
// button whose window is not there leaves the menu as it is.
forms::Form* windowNamed(const char* name);

// Unloads current and shows the window called name in its place; while no library provides
// that window, current stays as it is.
void replaceWithWindow(forms::Form& current, const char* name);

} // namespace vantora::app
