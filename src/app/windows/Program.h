#pragma once
#include <functional>

namespace vantora::app {

// The run of the program: it starts with the parameter window's load and ends when the main
// menu closes, when the login is left (EXIT, Esc, its close box), or when no window is left
// shown to the clerk.

// Loads and shows the parameter window; its load decides what comes next.
void startProgram();

// Ends the run: unloads every window (their unload handlers run, so the main window closes
// the shared connection) and leaves the event loop. Only the first call of a run acts.
void endProgram();

// SIGTERM, SIGINT and SIGHUP end the run as closing the main window does: work that runs is
// cancelled (the query worker ended, nothing partial left), no box waits, every window unloads,
// and the event loop is left. Needs the application object.
void endOnSignals();

// Tests: what ending does after the windows are unloaded (count instead of quitting). Also
// starts a new run, so the next endProgram() acts again. An empty handler restores quitting.
void setProgramEndHandler(std::function<void()> handler);

} // namespace vantora::app
