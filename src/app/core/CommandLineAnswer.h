#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace vantora {

// What the program says to a command line it answers without running: the help, its version,
// or why it refuses the line (with the usage line), and how it ends.
struct CommandLineAnswer {
    int exitCode = 0; // 0, or 2 for a refusal
    QString out;      // for standard output
    QString err;      // for standard error
};

// Empty when the command line asks the program to run.
std::optional<CommandLineAnswer> commandLineAnswer(const QStringList& args);

// Answers --help, --version and a command line the program refuses on the standard streams,
// before anything is made or a screen is needed: then the exit code; empty when the program
// is to run.
std::optional<int> answerCommandLine(int argc, char** argv);

} // namespace vantora
