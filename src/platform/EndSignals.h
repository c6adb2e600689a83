#pragma once
#include <functional>

namespace vantora {

// SIGTERM, SIGINT and SIGHUP ask the program to end instead of killing it. The handler only
// writes the signal down a socket pair of its own (it never blocks: a full pair drops the byte);
// `end` runs on the window thread when its event loop, or a nested one (a box, a wait for the
// query worker), reads it (signals that came together run it once). Needs the application
// object; called once.
void onEndSignals(std::function<void()> end);

} // namespace vantora
