#pragma once

namespace vantora::forms {

// The look every window of the program shares: the described default font (MS Sans Serif
// 8.25, Fonts.h) for everything that names none, message boxes included. Installed once on the
// application when the first window is made.
void installProgramLook();

} // namespace vantora::forms
