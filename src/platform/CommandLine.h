#pragma once
#include <QString>
#include <QStringList>

namespace vantora {

// What the program's command line asks, read with Qt's parser. Qt's own options (-platform,
// -style and the like, with their values) are set aside as QApplication takes them, so they
// keep working; whatever is left must be one of the program's: --help, --version, --home DIR.
struct CommandLine {
    enum class Ask { Run, Help, Version, Refused };
    Ask ask = Ask::Run;
    QString home;    // --home's folder (the first, if given twice); empty when not given
    QString refusal; // Refused: what is wrong, naming what was given as a notice shows it (noticeName)
    bool screenNamed = false; // Qt's -platform or -display given: Qt is told where the windows go
};

// args as main() has them, the program's name first.
CommandLine readCommandLine(const QStringList& args);

// The usage line; the whole help: usage, options and where the home folder is.
QString commandLineUsage();
QString commandLineHelp();

} // namespace vantora
