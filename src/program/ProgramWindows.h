#pragma once

namespace vantora {

// Registers the windows of every library by name, and the hooks that tie the libraries
// together (the MDI host, the end of the program, the builders behind the downloads), and gives
// the windows the program's icon. The one place where the program is put together.
void registerProgram();

} // namespace vantora
