#pragma once
#include <QString>

namespace vantora::reports {

// Prints a report file with the print command of Settings.ini, without waiting for it. A file
// that is not there, a missing command and a command that fails are each a message box.
void printReport(const QString& localPath);

} // namespace vantora::reports
