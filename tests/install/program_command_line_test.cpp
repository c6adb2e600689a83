// The real program's command line, as a new user tries it over ssh: no display, no home of its
// own yet. --help and --version answer; a line it does not take is refused with the reason and
// exit 2; Qt's own options still reach Qt; and none of these makes anything: no home, lock or
// Settings.ini. The home --home names, however written, is the one the program takes.
#include "QStringPrint.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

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

    void prepare(QProcess& p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VANTORA_HOME", "XDG_DATA_HOME",
                                 "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), user());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runDir_.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(runDir_.path());
        // Qt ends a start without a screen with an abort: no core file for it.
        p.setChildProcessModifier([] {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
        });
    }

    Ran run(const QStringList& args) const
    {
        QProcess p;
        prepare(p);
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
         s("vantora: Unexpected argument '@/branch12': the program takes only options.\n") + kUsage},
        {"unknown beside help", {s("--help"), s("--verbose")}, 2, {},
         s("vantora: Unknown option '--verbose'.\n") + kUsage},
    };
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
        EXPECT_EQ(row.code == 0 ? ran.err : ran.out, QString()) << "the other stream";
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
