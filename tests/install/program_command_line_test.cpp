// The real program's command line, as a new user tries it over ssh: no display, no home of its
// own yet. --help and --version answer; a line it does not take is refused with the reason and
// exit 2, what was typed shown without its control characters; a start without a display says
// so and ends with 1; Qt's own options still reach Qt; and none of these makes anything: no home,
// lock or Settings.ini. Every line said fits 80 columns. The home --home names, however written,
// is the one the program takes; one that cannot be made, or none at all where HOME is not set,
// is said with the system's reason and ends the start, having made nothing.
#include "QStringPrint.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Ran {
    bool ended = false;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int code = -1;
    QString out;
    QString err;
};

class ProgramCommandLine : public ::testing::Test {
protected:
    QTemporaryDir user_;   // the user's HOME: whatever the program makes lands below it
    QTemporaryDir runDir_; // where it runs, and its runtime folder

    QString user(const QString& below = {}) const { return below.isEmpty() ? user_.path() : user_.filePath(below); }

    // `change` changes the environment after it is made as a new user's.
    void prepare(QProcess& p, const std::function<void(QProcessEnvironment&)>& change = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VANTORA_HOME", "XDG_DATA_HOME",
                                 "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), user());
        if (change)
            change(env);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runDir_.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(runDir_.path());
        // Qt ends a start without a screen with an abort: no core file for it.
        p.setChildProcessModifier([] {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
        });
    }

    Ran run(const QStringList& args, const std::function<void(QProcessEnvironment&)>& change = {}) const
    {
        QProcess p;
        prepare(p, change);
        p.start(QStringLiteral(VANTORA_PROGRAM), args);
        Ran ran;
        ran.ended = p.waitForFinished(60'000);
        if (!ran.ended) {
            p.kill();
            p.waitForFinished();
        }
        ran.status = p.exitStatus();
        ran.code = p.exitCode();
        ran.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        ran.err = QString::fromLocal8Bit(p.readAllStandardError());
        return ran;
    }

    // Every file and folder below the user's HOME.
    QStringList made() const
    {
        QStringList found;
        QDirIterator it(user(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }
};

struct Row {
    const char* name;
    QStringList args; // "@" stands for the user's HOME
    int code;
    QString out; // what standard output holds (all of it where it ends with a line end)
    QString err; // what standard error holds
};

const QString kVersion =
    QStringLiteral("vantora %1.%2.%3\n").arg(VANTORA_VER_MAJOR).arg(VANTORA_VER_MINOR).arg(VANTORA_VER_REVISION);
const QString kUsage = QStringLiteral("Usage: vantora [--home FOLDER] [--help] [--version]\n");
const QString kNoDisplay =
    QStringLiteral("vantora: no display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n"
                   "Start it on the desktop, or over ssh -X (which sets DISPLAY), or with -platform.\n");

std::vector<Row> rows()
{
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    return {
        {"help", {s("--help")}, 0, kUsage, {}},
        {"version", {s("--version")}, 0, kVersion, {}},
        {"version with a home", {s("--home"), s("@/branch12"), s("-v")}, 0, kVersion, {}},
        {"help with Qt's options", {s("-platform"), s("offscreen"), s("-style"), s("Fusion"), s("-h")}, 0, kUsage, {}},
        {"version with Qt's options", {s("-qwindowgeometry"), s("640x480"), s("--reverse"), s("--version")}, 0,
         kVersion, {}},
        {"mistyped home", {s("--hom"), s("@/branch12")}, 2, {},
         s("vantora: Unknown option '--hom'.\n") + kUsage},
        {"home without a folder", {s("--home")}, 2, {}, s("vantora: Missing value after '--home'.\n") + kUsage},
        {"home with an empty folder", {s("--home"), s("")}, 2, {}, s("vantora: No folder after '--home'.\n") + kUsage},
        {"an argument it does not take", {s("@/branch12")}, 2, {},
         s("vantora: Unexpected argument '@/branch12':\nthe program takes only options.\n") + kUsage},
        {"unknown beside help", {s("--help"), s("--verbose")}, 2, {},
         s("vantora: Unknown option '--verbose'.\n") + kUsage},
        // ESC [ 2 J would clear the terminal.
        {"an option with a control character", {s("--x\x1b[2J")}, 2, {},
         s("vantora: Unknown option '--x<U+001B>[2J'.\n") + kUsage},
        {"an argument with control characters", {s("\x1b]0;title\x07x")}, 2, {},
         s("vantora: Unexpected argument '<U+001B>]0;title<U+0007>x':\n")},
        {"no display", {}, 1, {}, kNoDisplay},
        {"no display, with a home", {s("--home"), s("@/branch12")}, 1, {}, kNoDisplay},
    };
}

// Every line the program says fits a terminal of 80 columns.
QString longestLine(const QString& text)
{
    QString longest;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.size() > longest.size())
            longest = line;
    }
    return longest;
}

} // namespace

TEST_F(ProgramCommandLine, AnswersOrRefusesWithoutADisplayAndMakesNothing)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        QStringList args = row.args;
        args.replaceInStrings(QStringLiteral("@"), user());
        const Ran ran = run(args);
        ASSERT_TRUE(ran.ended) << "the program did not end";
        EXPECT_EQ(ran.status, QProcess::NormalExit) << ran.err.toStdString();
        EXPECT_EQ(ran.code, row.code) << ran.err.toStdString();
        const QString out = QString(row.out).replace(QStringLiteral("@"), user());
        const QString err = QString(row.err).replace(QStringLiteral("@"), user());
        EXPECT_TRUE(ran.out.startsWith(out)) << ran.out.toStdString();
        EXPECT_TRUE(ran.err.startsWith(err)) << ran.err.toStdString();
        EXPECT_FALSE(ran.err.contains(QChar(0x1B))) << "a control character reached the terminal";
        EXPECT_EQ(row.code == 0 ? ran.err : ran.out, QString()) << "the other stream";
        EXPECT_LE(longestLine(ran.out + ran.err).size(), 80) << longestLine(ran.out + ran.err).toStdString();
        EXPECT_EQ(made(), QStringList());
    }
}

// Qt's options are Qt's: a platform that does not exist is Qt's failure, not a refusal.
TEST_F(ProgramCommandLine, QtsOwnOptionsReachQt)
{
    const Ran ran = run({QStringLiteral("-platform"), QStringLiteral("no-such-platform")});
    ASSERT_TRUE(ran.ended);
    EXPECT_FALSE(ran.status == QProcess::NormalExit && ran.code == 2) << ran.err.toStdString();
    EXPECT_TRUE(ran.err.contains(QLatin1String("no-such-platform"))) << ran.err.toStdString();
    EXPECT_FALSE(ran.err.contains(QLatin1String("Usage:"))) << ran.err.toStdString();
    EXPECT_EQ(made(), QStringList());
}

// --home=DIR, which Qt's parser takes as --home DIR, names the home the program makes and
// locks; the default home is never made.
TEST_F(ProgramCommandLine, TheHomeWrittenWithAnEqualsSignIsTheHome)
{
    const QString home = user(QStringLiteral("branch12"));
    const QString fallback = user(QStringLiteral(".local/share/vantora"));
    QProcess p;
    prepare(p);
    p.start(QStringLiteral(VANTORA_PROGRAM), {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                             QStringLiteral("--home=") + home});
    ASSERT_TRUE(p.waitForStarted());
    const bool started = QTest::qWaitFor(
        [&] { return QFile::exists(home + QStringLiteral("/vantora.lock")) || QDir(fallback).exists(); }, 60'000);
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    if (!p.waitForFinished(30'000)) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(started) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/Settings.ini")));
    EXPECT_FALSE(QDir(fallback).exists());
}

// A home that cannot be made, or none where HOME is not set, is said with the system's reason,
// never blamed on a full disk, and ends the start with 1, having made nothing.
TEST_F(ProgramCommandLine, AHomeThatCannotBeMadeIsSaidWithItsReason)
{
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    const auto unsetHome = [](QProcessEnvironment& env) { env.remove(QStringLiteral("HOME")); };
    const auto emptyHome = [](QProcessEnvironment& env) { env.insert(QStringLiteral("HOME"), QString()); };
    const auto homeless = s("The program has no folder to keep its files in: HOME is not set.\n"
                            "Name one with --home FOLDER or VANTORA_HOME.\n");
    const struct {
        const char* name;
        QString home;          // for --home ("@" the user's HOME); empty: none given
        QStringList planted;   // made first: a plain file, or with a trailing slash a folder none may write in
        std::function<void(QProcessEnvironment&)> change;
        QString err;
    } rows[] = {
        {"a folder under /proc", s("/proc/no-such/home"), {}, {},
         s("The program cannot make its folder /proc/no-such/home: /proc/no-such cannot be made: No such file or "
           "directory.\n")},
        {"a file in place of the home", s("@/branch"), {s("@/branch")}, {},
         s("The program cannot make its folder @/branch: it is a plain file, not a folder.\n")},
        {"a file in place of a folder above it", s("@/branches/012"), {s("@/branches")}, {},
         s("The program cannot make its folder @/branches/012: @/branches is a plain file, not a folder.\n")},
        {"a file in place of its DATA", s("@/office"), {s("@/office/DATA")}, {},
         s("The program cannot make its folder @/office/DATA: it is a plain file, not a folder.\n")},
        {"a folder above it the user may not write in", s("@/shared/home"), {s("@/shared/")}, {},
         s("The program cannot make its folder @/shared/home: Permission denied.\n")},
        {"HOME not set", {}, {}, unsetHome, homeless},
        {"HOME empty", {}, {}, emptyHome, homeless},
    };
    // Where a start without HOME would make its home.
    const QString rootHome = QStringLiteral("/.local/share/vantora");
    const bool rootHomeThere = QFileInfo::exists(rootHome);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto mine = [this](QString text) { return text.replace(QStringLiteral("@"), user()); };
        if (!row.planted.isEmpty() && row.planted.first().endsWith(QLatin1Char('/')) && ::geteuid() == 0) {
            std::printf("Skipped \"%s\": root may write in any folder.\n", row.name);
            continue;
        }
        for (const QString& planted : row.planted) {
            const QString path = mine(planted);
            if (path.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir().mkpath(path));
                ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
                continue;
            }
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QStringList before = made();
        QStringList args{QStringLiteral("-platform"), QStringLiteral("offscreen")};
        if (!row.home.isEmpty())
            args << QStringLiteral("--home") << mine(row.home);

        const Ran ran = run(args, row.change);
        ASSERT_TRUE(ran.ended) << "the program did not end";
        EXPECT_EQ(ran.status, QProcess::NormalExit) << ran.err.toStdString();
        EXPECT_EQ(ran.code, 1) << ran.err.toStdString();
        EXPECT_EQ(ran.err, mine(row.err));
        EXPECT_FALSE(ran.err.contains(QLatin1String("disk"))) << ran.err.toStdString();
        EXPECT_EQ(ran.out, QString());
        EXPECT_EQ(made(), before);
        EXPECT_EQ(QFileInfo::exists(rootHome), rootHomeThere);
        for (const QString& planted : row.planted)
            QFile::setPermissions(mine(planted), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}
