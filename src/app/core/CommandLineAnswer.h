#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace vantora {

// What the program says to a command line it answers without running: the help, its version,
// why it refuses the line (with the usage line), or that there is no display to run on, and how
// it ends.
struct CommandLineAnswer {
    int exitCode = 0; // 0, 2 for a refusal, 1 for no display
    QString out;      // for standard output
    QString err;      // for standard error
};

// Empty when the command line asks the program to run and a display may be there.
std::optional<CommandLineAnswer> commandLineAnswer(const QStringList& args);

// Answers --help, --version, a command line the program refuses and a start without a display on
// the standard streams, before anything is made or a screen is needed: then the exit code; empty
// when the program is to run.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace vantora
