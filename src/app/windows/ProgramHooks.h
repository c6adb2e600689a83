#pragma once

namespace vantora::app {

// The application's own wiring of the form layer: the main window is the home of the child
// windows (showing the first child brings it up), and the program ends when no window of it is
// left shown, though some are loaded and hidden. The libraries wire their own hooks (FTP client
// boxes, builder hand-over) at start.
void registerProgramHooks();
// What reading Settings.ini finds after the start is shown in a box when it is found (part of
// the hooks above).
void showSettingsNoticesInBoxes();

} // namespace vantora::app
