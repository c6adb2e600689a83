#pragma once
#include <QIcon>

namespace vantora {

// The program's own icon, the one its desktop entry names, from the copy built into the program.
QIcon programIcon();

// Gives every window of the program that icon, in place of Qt's.
void useProgramIcon();

} // namespace vantora
