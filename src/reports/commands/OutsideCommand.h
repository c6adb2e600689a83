#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace vantora::reports {

// Printing and the calculator: outside programs started with an argument list, never through
// a shell or a batch file. The commands come from Settings.ini.

// The print command for a report: the setting split into its words ("lp -o raw"), then the
// report's absolute path as one argument, so it can never read as an option. Empty, with a
// message, when the file does not exist or the setting is empty.
QStringList printCommandFor(const QString& setting, const QString& file, QString* error);

// The calculator: the setting when its program is found, else the first calculator found on
// PATH. Empty, with a message, when there is none.
QStringList calculatorCommandFor(const QString& setting, QString* error);

// Starts the command without waiting for it. `done` runs once it has ended: with an empty text
// when it exited with 0, else with a message for the user (not started, crashed, exit code and
// the first line it wrote to its error output).
void runCommand(const QStringList& command, std::function<void(const QString& failure)> done);

// Starts a program that lives on by itself (the calculator). False, with a message, when it
// cannot be started.
bool startDetached(const QStringList& command, QString* error);

} // namespace vantora::reports
