// The command line as the program reads it: its own options through Qt's parser, Qt's own left
// to QApplication, and anything else refused, naming what was given. The home it names is the
// one Home::init takes, however --home was written.
#include "QStringPrint.h"

#include "platform/CommandLine.h"
#include "platform/Home.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vantora;

namespace {

struct Row {
    const char* name;
    QStringList args; // after the program's name
    CommandLine::Ask ask;
    QString home;    // Run: the folder named
    QString refusal; // Refused: the start of what is said
};

using Ask = CommandLine::Ask;

std::vector<Row> rows()
{
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    return {
        {"nothing", {}, Ask::Run, {}, {}},
        {"home", {s("--home"), s("/srv/branch12")}, Ask::Run, s("/srv/branch12"), {}},
        {"home written with =", {s("--home=/srv/branch12")}, Ask::Run, s("/srv/branch12"), {}},
        {"the first of two homes", {s("--home"), s("/a"), s("--home"), s("/b")}, Ask::Run, s("/a"), {}},
        {"help", {s("--help")}, Ask::Help, {}, {}},
        {"help short", {s("-h")}, Ask::Help, {}, {}},
        {"version", {s("--version")}, Ask::Version, {}, {}},
        {"version short", {s("-v")}, Ask::Version, {}, {}},
        {"help before version", {s("--version"), s("--help")}, Ask::Help, {}, {}},
        {"Qt's options and their values",
         {s("-platform"), s("offscreen"), s("--style"), s("Fusion"), s("-reverse"), s("-stylesheet=a.qss"),
          s("-qwindowgeometry"), s("10x10+0+0"), s("--home"), s("/h")},
         Ask::Run, s("/h"), {}},
        {"a Qt option's value is never the program's", {s("-qwindowtitle"), s("--hom")}, Ask::Run, {}, {}},
        {"mistyped home", {s("--hom"), s("/srv/branch12")}, Ask::Refused, {}, s("Unknown option '--hom'.")},
        {"mistyped home, one dash", {s("-hom")}, Ask::Refused, {}, s("Unknown option '-hom'.")},
        {"mistyped home with =", {s("--hom=/srv")}, Ask::Refused, {}, s("Unknown option '--hom'.")},
        {"unknown before help", {s("--help"), s("--verbose")}, Ask::Refused, {}, s("Unknown option '--verbose'.")},
        {"home without a folder", {s("--home")}, Ask::Refused, {}, s("Missing value after '--home'.")},
        {"home with an empty folder", {s("--home"), s("")}, Ask::Refused, {}, s("No folder after '--home'.")},
        {"home = nothing", {s("--home=")}, Ask::Refused, {}, s("No folder after '--home'.")},
        {"an argument", {s("/srv/branch12")}, Ask::Refused, {}, s("Unexpected argument '/srv/branch12'")},
        {"an argument after --", {s("--"), s("--home")}, Ask::Refused, {}, s("Unexpected argument '--home'")},
        {"a value for a flag", {s("--version=2")}, Ask::Refused, {}, s("Unexpected value after '--version'.")},
        {"a Qt option without its value", {s("-platform")}, Ask::Refused, {}, s("Missing value after '-platform'.")},
    };
}

} // namespace

TEST(CommandLine, EachLineAsksWhatItSays)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        const CommandLine line = readCommandLine(QStringList{QStringLiteral("vantora")} + row.args);
        EXPECT_EQ(line.ask, row.ask) << line.refusal.toStdString();
        EXPECT_EQ(line.home, row.home);
        if (row.ask == Ask::Refused) {
            EXPECT_TRUE(line.refusal.startsWith(row.refusal)) << line.refusal.toStdString();
        }
    }
}

// The home the start makes is the one the command line names, however it is written.
TEST(CommandLine, HomeInitTakesTheHomeAsTheLineNamesIt)
{
    QTemporaryDir dir;
    for (const QString& form : {QStringLiteral("--home="), QStringLiteral("-home=")}) {
        const QString home = dir.filePath(QStringLiteral("home") + QString::number(form.size()));
        SCOPED_TRACE(form.toStdString());
        EXPECT_EQ(Home::init({QStringLiteral("vantora"), form + home}), home);
    }
}

// The help says how to start the program, its options, and where its home folder is.
TEST(CommandLine, TheHelpNamesTheOptionsAndTheHome)
{
    const QString help = commandLineHelp();
    EXPECT_TRUE(help.startsWith(commandLineUsage()));
    for (const char* part : {"--home FOLDER", "--help", "--version", "$VANTORA_HOME", "~/.local/share/vantora",
                             "Settings.ini", "Param.txt", "DATA/"})
        EXPECT_TRUE(help.contains(QLatin1String(part))) << part;
}
