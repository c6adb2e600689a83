#pragma once

namespace vantora::app {

// Registers the windows of start-up and navigation under their names, so that windows of
// other libraries reach them by name (the FAS launcher opens FRMSDB, the lists go back to
// FRMSAB, the launchers back to frmMain).
void registerAppForms();

} // namespace vantora::app
