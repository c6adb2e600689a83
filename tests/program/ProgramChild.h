#pragma once
// Two-process tests of the whole program. The test starts itself again as a child (--child ...),
// which starts as the program's main() does and is driven by keys to where the test wants it; it
// says so on its output, and the parent then acts on it from outside (a signal, a kill) and looks
// at what it left.
#include "app/windows/Program.h"
#include "platform/FileLock.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/TemporaryFiles.h"
#include "program/ProgramWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace vantora::test {

// --- The child --------------------------------------------------------------------------------

// As main() starts the program (the end on signals, the home and its lock, what a killed run
// left, the settings, every window), then `drive` once the event loop runs. Exit 2 when the home
// is held by another copy.
inline int runAsTheProgram(int argc, char** argv, std::function<void()> drive)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app::endOnSignals();
    Home::init(app.arguments());
    HomeLock homeLock;
    QString busy;
    if (!homeLock.take(&busy))
        return 2;
    removeLeftTemporaries();
    AppSettings::load();
    registerProgram();
    QTimer::singleShot(0, std::move(drive));
    return app.exec();
}

// One line to the parent.
inline void tellParent(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// --- The parent -------------------------------------------------------------------------------

inline bool waitUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A program started offscreen with the test's environment (its home, its settings folder); what
// it writes to its error output goes to the test's.
class ChildProgram {
public:
    ChildProgram() = default;
    ~ChildProgram() { kill(); }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // This test again, as the child: --child, then `args`.
    bool startChild(const QStringList& args)
    {
        return start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    }
    bool start(const QString& program, const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, args);
        return process.waitForStarted(10000);
    }

    // The next line the child says (without its line end), or a null array when it ends first
    // or says nothing within `ms`.
    QByteArray nextLine(int ms = 120000)
    {
        waitUntil([&] {
            process.waitForReadyRead(20);
            said_ += process.readAllStandardOutput();
            return said_.contains('\n') || process.state() == QProcess::NotRunning;
        }, ms);
        said_ += process.readAllStandardOutput();
        const qsizetype end = said_.indexOf('\n');
        if (end < 0)
            return {};
        const QByteArray line = said_.left(end);
        said_.remove(0, end + 1);
        return line;
    }
    // Everything the child said that no nextLine() took, once it has ended.
    QByteArray rest()
    {
        said_ += process.readAllStandardOutput();
        return std::exchange(said_, {});
    }

    bool ends(int ms = 30000) { return process.state() == QProcess::NotRunning || process.waitForFinished(ms); }
    void kill()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    qint64 pid() const { return process.processId(); }

    QProcess process;

private:
    QByteArray said_;
};

// The process that the home's lock file names.
inline qint64 lockHolder()
{
    QFile f(HomeLock::path());
    return f.open(QIODevice::ReadOnly) ? f.readLine().trimmed().toLongLong() : 0;
}

} // namespace vantora::test
