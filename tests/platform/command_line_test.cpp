// The command line as the program reads it: its own options through Qt's parser, Qt's own left
// to QApplication, and anything else refused, naming what was given as a notice names it. The
// home it names is the one Home::init takes, however --home was written; without one, the
// environment names it, or the start is told there is none. Whether there is a display to run on
// is known from the line and the environment before Qt is asked.
#include "QStringPrint.h"

#include "platform/CommandLine.h"
#include "platform/Home.h"
#include "platform/NoDisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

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
        {"an option with a control character", {s("--x\x1b[2J")}, Ask::Refused, {}, s("Unknown option '--x<U+001B>[2J'.")},
        {"a long option, cut", {s("--") + QString(100, u'x')}, Ask::Refused, {},
         s("Unknown option '--") + QString(58, u'x') + s("\u2026'.")},
        {"an argument with a no-break space", {s("branch\u00a012")}, Ask::Refused, {},
         s("Unexpected argument 'branch<U+00A0>12'")},
    };
}

// Environment variables set for one case; what was there before is put back.
class Environment {
public:
    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment()
    {
        for (const auto& [name, value] : saved_)
            put(name.c_str(), value);
    }
    // Unset where `value` is none.
    void set(const char* name, const std::optional<QString>& value)
    {
        if (saved_.count(name) == 0)
            saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        put(name, value ? std::optional<QByteArray>(value->toLocal8Bit()) : std::nullopt);
    }

private:
    static void put(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    std::map<std::string, std::optional<QByteArray>> saved_;
};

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
        EXPECT_FALSE(line.refusal.contains(QChar(0x1B)));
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

// No display is known before Qt is asked, which would end the start with an abort: neither the
// line (-platform, -display) nor the environment names one.
TEST(CommandLine, ADisplayIsNamedByTheLineOrTheEnvironment)
{
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    const std::optional<QString> unset;
    const struct {
        const char* name;
        QStringList args;
        std::optional<QString> display, wayland, platform;
        bool named;
    } rows[] = {
        {"nothing", {}, unset, unset, unset, false},
        {"an empty DISPLAY", {}, s(""), unset, unset, false},
        {"Qt's other options", {s("-style"), s("Fusion"), s("-qwindowtitle"), s("-platform")}, unset, unset, unset,
         false},
        {"DISPLAY", {}, s(":0"), unset, unset, true},
        {"WAYLAND_DISPLAY", {}, unset, s("wayland-0"), unset, true},
        {"QT_QPA_PLATFORM", {}, unset, unset, s("xcb"), true},
        {"-platform", {s("-platform"), s("xcb")}, unset, unset, unset, true},
        {"--platform", {s("--platform"), s("wayland")}, unset, unset, unset, true},
        {"-display", {s("-display"), s("branch-pc:0")}, unset, unset, unset, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Environment env;
        env.set("DISPLAY", row.display);
        env.set("WAYLAND_DISPLAY", row.wayland);
        env.set("QT_QPA_PLATFORM", row.platform);
        const QString said = noDisplay(readCommandLine(QStringList{QStringLiteral("vantora")} + row.args));
        EXPECT_EQ(said.isEmpty(), row.named) << said.toStdString();
        if (!row.named) {
            for (const char* part : {"DISPLAY", "WAYLAND_DISPLAY", "-platform"})
                EXPECT_TRUE(said.contains(QLatin1String(part))) << part;
        }
    }
}

// Without HOME, the home is the one the line, VANTORA_HOME or XDG_DATA_HOME names; where none
// does, the start is told so and nothing is made (not /.local/share/vantora).
TEST(CommandLine, WithoutHOMEOnlyAHomeNamedElsewhereIsTaken)
{
    QTemporaryDir dir;
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    const std::optional<QString> unset;
    const struct {
        const char* name;
        std::optional<QString> home; // HOME
        QStringList args;            // "@" the temporary folder
        std::optional<QString> vantoraHome, dataHome;
        QString taken; // empty: none
    } rows[] = {
        {"XDG_DATA_HOME", unset, {}, unset, s("@/data"), s("@/data/vantora")},
        {"VANTORA_HOME", unset, {}, s("@/named"), unset, s("@/named")},
        {"--home", unset, {s("--home"), s("@/given")}, unset, unset, s("@/given")},
        {"none", unset, {}, unset, unset, {}},
        {"none, HOME empty", s(""), {}, unset, unset, {}},
    };
    const QString rootHome = QStringLiteral("/.local/share/vantora");
    const bool rootHomeThere = QFileInfo::exists(rootHome);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto at = [&dir](const std::optional<QString>& text) {
            return text ? std::optional<QString>(QString(*text).replace(QStringLiteral("@"), dir.path())) : text;
        };
        Environment env;
        env.set("HOME", row.home);
        env.set("VANTORA_HOME", at(row.vantoraHome));
        env.set("XDG_DATA_HOME", at(row.dataHome));
        QString trouble;
        QStringList args = row.args;
        args.replaceInStrings(QStringLiteral("@"), dir.path());
        const QString taken = Home::init(QStringList{QStringLiteral("vantora")} + args, &trouble);
        EXPECT_EQ(taken, *at(row.taken));
        if (row.taken.isEmpty()) {
            for (const char* part : {"HOME is not set", "--home", "VANTORA_HOME"})
                EXPECT_TRUE(trouble.contains(QLatin1String(part))) << trouble.toStdString();
        } else {
            EXPECT_EQ(trouble, QString());
            EXPECT_TRUE(QFileInfo(taken + QStringLiteral("/DATA")).isDir());
        }
    }
    EXPECT_EQ(QFileInfo::exists(rootHome), rootHomeThere);
}
