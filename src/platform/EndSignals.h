#pragma once
#include <QString>

#include <chrono>
#include <functional>

namespace vantora {

// SIGTERM, SIGINT and SIGHUP ask the program to end instead of killing it. The handler only
// writes the signal down a socket pair of its own (it never blocks: a full pair drops the byte);
// `end` runs on the window thread when its event loop, or a nested one (a box, a wait for the
// query worker), reads it (signals that came together run it once). Needs the application
// object; called once.
//
// The end cannot hang: from the first signal, or from beginEndDeadline(), a thread of its own
// gives the window thread `deadline` to end the process. Should it still run then (a handler
// that never returns, a window that stays), the thread removes the file removeAtForcedEnd()
// names and ends the process with status 0 at once, as a kill would have ended it: nothing the
// program keeps is lost by that.
void onEndSignals(std::function<void()> end, std::chrono::milliseconds deadline = std::chrono::seconds(5));

// The program ends itself (its main window closed, its login left): the same deadline runs.
void beginEndDeadline();

// The file a forced end removes (the home's lock file, while this copy holds it); empty: none.
void removeAtForcedEnd(const QString& file);

} // namespace vantora
