#pragma once

namespace vantora::forms {

class Form;

// Opening windows by name (win:: constants): the one way a window shows a window of another
// library. A name that no library registered is a programming error: a critical box says so
// and nothing else changes (a test checks that every name the program opens is registered).

// The shared window called name, shown; nullptr when there is none.
Form* showWindow(const char* name);
// The shared window called name (created on first use, not loaded); nullptr when there is none.
Form* windowNamed(const char* name);
// Unloads current and shows the window called name in its place. When there is no such
// window, current stays as it is. Returns the window shown.
Form* replaceWith(Form& current, const char* name);
// The shared window called name when it exists and is loaded; never creates or loads one.
Form* loadedWindow(const char* name);

} // namespace vantora::forms
