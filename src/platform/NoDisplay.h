#pragma once
#include "platform/CommandLine.h"

#include <QString>

namespace vantora {

// Why the program has no display to show its windows on, as the command line and the environment
// say before Qt is asked (Qt ends a start without one with an abort): no -platform or -display,
// no QT_QPA_PLATFORM, and neither DISPLAY nor WAYLAND_DISPLAY set. Two lines, the second saying
// what to set; empty when there may be a display.
QString noDisplay(const CommandLine& line);

} // namespace vantora
