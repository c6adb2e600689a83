#include "platform/CommandLine.h"

#include "platform/NoticeLines.h"
#include "platform/VisibleText.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>

namespace vantora {

namespace {

// The options QApplication takes out of the command line (Qt Core, Gui, Widgets and the X11
// platform), after one dash or two: those whose value is the next argument, those that stand
// alone, and those written name=value.
const char* const kQtValued[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                 "qwindowicon", "qwindowtitle", "geometry", "title", "icon", "session", "style",
                                 "stylesheet", "display", "name", "visual", "qmljsdebugger"};
const char* const kQtAlone[] = {"reverse", "testability", "widgetcount", "nograb", "dograb", "qdebug", "qdevel"};
const char* const kQtAssigned[] = {"style=", "stylesheet=", "qmljsdebugger="};
// Those that say where the windows go.
const char* const kQtScreen[] = {"platform", "display"};

template <typename Names>
bool isOneOf(const Names& names, QStringView word)
{
    return std::any_of(std::begin(names), std::end(names), [word](const char* n) { return word == QLatin1String(n); });
}

template <typename Names>
bool startsWithOneOf(const Names& names, QStringView word)
{
    return std::any_of(std::begin(names), std::end(names),
                       [word](const char* n) { return word.startsWith(QLatin1String(n)); });
}

// An option's name as Qt reads it: after its dashes (Qt takes --platform as -platform).
QStringView optionWord(const QString& arg)
{
    return QStringView(arg).mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
}

struct Remaining {
    QStringList args;
    QString refusal;
    bool screenNamed = false;
};

// The arguments without Qt's own options and their values. A Qt option that wants a value and
// is the last argument is refused, where Qt would pass over it without a word.
Remaining withoutQtOptions(const QStringList& args)
{
    Remaining out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (i == 0 || !arg.startsWith(QLatin1Char('-'))) {
            out.args << arg;
            continue;
        }
        const QStringView word = optionWord(arg);
        if (startsWithOneOf(kQtAssigned, word) || isOneOf(kQtAlone, word))
            continue;
        if (!isOneOf(kQtValued, word)) {
            out.args << arg;
            continue;
        }
        if (++i == args.size()) {
            out.refusal = QStringLiteral("Missing value after '%1'.").arg(noticeName(arg));
            return out;
        }
        out.screenNamed = out.screenNamed || isOneOf(kQtScreen, word);
    }
    return out;
}

// The argument an unknown option came from, as it was written.
QString asGiven(const QStringList& args, const QString& name)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1Char('-')) && optionWord(args[i]).toString().section(QLatin1Char('='), 0, 0) == name)
            return args[i].section(QLatin1Char('='), 0, 0);
    }
    return name;
}

// `why` shows what was typed as a notice shows a name (noticeName), so that no control character
// of it reaches the terminal.
CommandLine refused(const QString& why)
{
    return CommandLine{CommandLine::Ask::Refused, {}, why};
}

} // namespace

CommandLine readCommandLine(const QStringList& args)
{
    const Remaining remaining = withoutQtOptions(args);
    if (!remaining.refusal.isEmpty())
        return refused(remaining.refusal);

    QCommandLineParser parser;
    // -home as --home, and -hom named whole when refused, never read as -h -o -m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption home(QStringLiteral("home"), QString(), QStringLiteral("folder"));
    parser.addOptions({help, version, home});

    if (!parser.parse(remaining.args)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refused(
                QStringLiteral("Unknown option '%1'.").arg(noticeName(asGiven(remaining.args, unknown.first()))));
        return refused(visibleText(parser.errorText()));
    }
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("Unexpected argument '%1':\nthe program takes only options.")
                           .arg(noticeName(parser.positionalArguments().first())));
    CommandLine out;
    out.screenNamed = remaining.screenNamed;
    if (parser.isSet(home)) {
        out.home = parser.values(home).first();
        if (out.home.isEmpty())
            return refused(QStringLiteral("No folder after '--home'."));
    }
    if (parser.isSet(help))
        out.ask = CommandLine::Ask::Help;
    else if (parser.isSet(version))
        out.ask = CommandLine::Ask::Version;
    return out;
}

QString commandLineUsage()
{
    return QStringLiteral("Usage: vantora [--home FOLDER] [--help] [--version]\n");
}

QString commandLineHelp()
{
    return commandLineUsage() + QStringLiteral(
               "The desktop program of a share broker's branch office: it fetches the head\n"
               "office's archives, builds the branch's databases from them, and shows and\n"
               "prints the branch's reports.\n"
               "\n"
               "Options:\n"
               "  --home FOLDER   Keep everything in FOLDER: the home folder.\n"
               "  -h, --help      Show this help and end.\n"
               "  -v, --version   Show the program's version and end.\n"
               "\n"
               "Qt's own options (-platform, -style and the like) are taken as well.\n"
               "\n"
               "The home folder holds everything the program keeps but its version record:\n"
               "Param.txt (the branch parameters), Settings.ini (database password, FTP port,\n"
               "print command and the like) and DATA/ (the archives and databases). It is\n"
               "--home's folder, else $VANTORA_HOME, else $XDG_DATA_HOME/vantora\n"
               "(~/.local/share/vantora); the program makes it when it starts. The version\n"
               "record, the version that last ran, is $XDG_CONFIG_HOME/TovrinFTP/TovrinFTP.conf\n"
               "(~/.config/TovrinFTP/TovrinFTP.conf).\n");
}

} // namespace vantora
