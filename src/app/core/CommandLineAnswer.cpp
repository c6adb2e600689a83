/*
 * Decides from the arguments whether the program answers and exits without starting. Help and
 * version go to standard output with exit code 0. A refused line gets the refusal, the usage and a
 * hint on standard error with code 2, and a run without a display gets a message there with code
 * 1. answerCommandLine converts argv, prints both texts and returns the code, or nothing when the
 * program should run.
 */
#include "app/core/CommandLineAnswer.h"

#include "app/core/Version.h"
#include "platform/CommandLine.h"
#include "platform/NoDisplay.h"

#include <cstdio>

namespace vantora {

std::optional<CommandLineAnswer> commandLineAnswer(const QStringList& args)
{
    const CommandLine line = readCommandLine(args);
    switch (line.ask) {
    case CommandLine::Ask::Run:
        // Said before Qt would end the start with an abort and a word of reinstalling.
        if (const QString none = noDisplay(line); !none.isEmpty())
            return CommandLineAnswer{1, {}, QStringLiteral("vantora: %1\n").arg(none)};
        return std::nullopt;
    case CommandLine::Ask::Help:
        return CommandLineAnswer{0, commandLineHelp(), {}};
    case CommandLine::Ask::Version:
        return CommandLineAnswer{0, QStringLiteral("vantora %1\n").arg(runningVersion().text()), {}};
    case CommandLine::Ask::Refused:
        // A refusal leaves the switch and takes the shared refusal answer below.
        break;
    }
    // The refusal text comes first, then the usage text and the hint, all on standard error.
    return CommandLineAnswer{2, {},
                             QStringLiteral("vantora: %1\n").arg(line.refusal) + commandLineUsage() +
                                 QStringLiteral("Try 'vantora --help' for more.\n")};
}

std::optional<int> answerCommandLine(int argc, char** argv)
{
    // Read as QCoreApplication::arguments() reads them, for none exists yet.
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const std::optional<CommandLineAnswer> answer = commandLineAnswer(args);
    if (!answer)
        return std::nullopt;
    // Both texts are written each time; an empty one prints nothing.
    std::fputs(answer->out.toLocal8Bit().constData(), stdout);
    std::fputs(answer->err.toLocal8Bit().constData(), stderr);
    return answer->exitCode;
}

} // namespace vantora
