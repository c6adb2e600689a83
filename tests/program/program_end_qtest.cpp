// The program ended from outside in the middle of an HTML export of the bill view's query mode,
// typed by keys on a generated branch and run through the real query worker. Killed (SIGKILL),
// it leaves its half-written file and the next start of the real program removes it; sent
// SIGTERM, SIGINT or SIGHUP, also while the box of the stopped export is up, it ends as closing
// its main window does: the worker ended, nothing of the export left, the home's lock released.
//
// The login closed from its frame, as the window manager closes it (with a wrong user name in
// its field, where EXIT cannot be reached), ends the program: the home's lock is released and
// the next start reaches the login.
//
// The program to end is this test started again as a child (--child): it starts as the
// program's main() does, logs in and types the statement by keys, and says on its output when
// the export has begun (or stands at the login, for the close).
#include "GeneratedBranch.h"
#include "ProgramChild.h"
#include "ProgramRoads.h"
#include "ProcessState.h"
#include "QueryWorker.h"
#include "TempHome.h"
#include "WindowTest.h"

#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "app/windows/LoginWindow.h"
#include "app/windows/MainMenu.h"
#include "app/windows/Program.h"
#include "app/windows/SegmentMenu.h"
#include "platform/FileLock.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/TemporaryFiles.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"
#include "program/ProgramWindows.h"
#include "reports/windows/BillWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

using namespace vantora;

namespace {

// Where the child stops to be ended.
const QString kMidExport = QStringLiteral("mid-export");   // the file half written
const QString kEndingBox = QStringLiteral("ending-box");   // Stop clicked, the stopped export's box up
const QString kAtLogin = QStringLiteral("at-login");       // the login shown
const QString kCloseLogin = QStringLiteral("close-login"); // the login shown, then closed from its frame

// A first row of 1 MB, then a pattern match that runs until it is stopped.
const QString kStatement = QStringLiteral("SELECT replace(hex(zeroblob(500000)),'0','a') AS v UNION ALL "
                                          "SELECT replace(hex(zeroblob(1000)),'0','a') LIKE '%a%a%a%a%a%b'");

QStringList exportTemporaries()
{
    return QDir(Home::root()).entryList({QStringLiteral(".OpenQuery1.html*")}, QDir::Files | QDir::Hidden);
}

QWidget* visibleTop(const std::function<bool(QWidget*)>& which)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && which(top))
            return top;
    }
    return nullptr;
}

// --- The child: the program, driven to the middle of an export ---------------------------------

// Login, FAS, FAS (the branch's database opened), the bill view, the statement, Html, Alt+V.
// Setup's boxes are answered by a seam; from Alt+V on every box is a real one.
void driveToExport(const QString& stop)
{
    auto seam = std::make_unique<forms::MsgBoxSeam>();
    test::atTheSegmentMenu();
    test::statementTypedInTheBillView(kStatement);
    seam.reset();

    // Looks at the program every 20 ms: once the export has written and its worker runs, the
    // worker's process id goes to the output (after Stop and its box, for kEndingBox).
    auto* look = new QTimer(qApp);
    auto worker = std::make_shared<int64_t>(0);
    QObject::connect(look, &QTimer::timeout, [look, worker, stop] {
        const std::vector<int64_t> workers = test::childrenNamed(QStringLiteral("vantora-query"));
        const QStringList temps = exportTemporaries();
        if (*worker == 0 && !workers.empty() && !temps.isEmpty() && QFileInfo(Home::file(temps[0])).size() > 0)
            *worker = workers[0];
        if (*worker == 0)
            return;
        if (stop == kEndingBox) {
            if (QWidget* box = visibleTop([](QWidget* w) { return w->objectName() == QLatin1String("StopBox"); }))
                QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdStop")), Qt::LeftButton);
            if (!visibleTop([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }))
                return;
        }
        look->stop();
        std::printf("%lld\n", static_cast<long long>(*worker));
        std::fflush(stdout);
    });
    look->start(20);
    test::key(Qt::Key_V, Qt::AltModifier);
}

// The start to the login; the child says its process id once the login is in front. For
// kCloseLogin the clerk then types a name that is not the stored one and closes the login from
// its frame: the close event that a window manager's close box (or Alt+F4) sends.
void driveToLogin(const QString& stop)
{
    app::startProgram();
    auto& login = forms::form<app::LoginWindow>();
    test::showForm(login);
    std::printf("%lld\n", static_cast<long long>(QCoreApplication::applicationPid()));
    std::fflush(stdout);
    if (stop != kCloseLogin)
        return;
    test::type(QStringLiteral("nobody"));
    QWindowSystemInterface::handleCloseEvent(login.root()->windowHandle());
}

// As the program's main() starts, then the drive.
int runChild(int argc, char** argv, const QString& stop)
{
    return test::runAsTheProgram(argc, argv, [stop] {
        if (stop == kAtLogin || stop == kCloseLogin)
            driveToLogin(stop);
        else
            driveToExport(stop);
    });
}

} // namespace

class ProgramEndTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempHome> home_;

    QString lockFile() const { return HomeLock::path(); }
    static qint64 holder() { return test::lockHolder(); }

    // Starts the child and waits until it stands where `stop` says: the number it says there (the
    // worker's process id, or its own at the login).
    static int64_t childAt(test::ChildProgram& child, const QString& stop)
    {
        const bool started = child.startChild({stop});
        [&] { QVERIFY2(started, qPrintable(child.process.errorString())); }();
        const QByteArray said = started ? child.nextLine() : QByteArray();
        [&] { QVERIFY2(!said.isNull(), qPrintable(QStringLiteral("the child did not reach %1").arg(stop))); }();
        return said.trimmed().toLongLong();
    }

    // Nothing of the export and no record of it; no worker; the lock released.
    void checkNothingLeft(int64_t worker)
    {
        QVERIFY2(test::processEnds(worker, 10000), "the query worker outlived the program");
        QCOMPARE(exportTemporaries(), QStringList());
        QVERIFY(!QFile::exists(home_->path(QStringLiteral("OpenQuery1.html"))));
        QCOMPARE(QDir(temporaryRecordFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }

private slots:
    void initTestCase()
    {
        test::useQueryWorker();
        home_ = std::make_unique<test::TempHome>();
        bool built = false;
        test::buildGeneratedBranch(*home_, test::smallBranch(), &built);
        QVERIFY(built);
        QString error;
        QVERIFY2(VersionRecord::write(runningVersion(), QDate::currentDate(), &error), qPrintable(error));
    }
    void cleanupTestCase() { home_.reset(); }

    void aKillLeavesNothingAfterTheNextStart_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("mid-export") << kMidExport;
        QTest::newRow("with the ending box up") << kEndingBox;
    }
    // Killed mid-export, the program leaves its half-written file (and its worker dies with it);
    // the next start of the real program removes the file. Once the export has stopped, nothing
    // of it is left even while its box is up.
    void aKillLeavesNothingAfterTheNextStart()
    {
        QFETCH(QString, stop);
        test::ChildProgram child;
        const int64_t worker = childAt(child, stop);
        if (QTest::currentTestFailed())
            return;
        const QStringList half = exportTemporaries();
        QCOMPARE(half.size(), stop == kMidExport ? 1 : 0);
        child.kill();
        QVERIFY(child.ends(10000));
        QCOMPARE(exportTemporaries(), half);
        QVERIFY2(test::processEnds(worker, 10000), "the query worker outlived the program");

        test::ChildProgram next;
        QVERIFY(next.start(QStringLiteral(VANTORA_PROGRAM), {}));
        QVERIFY2(test::waitUntil([&] { return holder() == next.pid(); }), "the next start did not take the home");
        QVERIFY2(test::waitUntil([&] { return exportTemporaries().isEmpty(); }), "the next start left the half-written file");
        checkNothingLeft(worker);
        QCOMPARE(next.process.state(), QProcess::Running);

        // The real program ends on SIGTERM too, and lets go of the home.
        ::kill(static_cast<pid_t>(next.pid()), SIGTERM);
        QVERIFY2(next.ends(30000), "the program did not end on SIGTERM");
        QCOMPARE(next.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(next.process.exitCode(), 0);
        QVERIFY(!QFile::exists(lockFile()));
    }

    // With the lock file removed by hand mid-export, a second start of the real program is
    // refused all the same and leaves the running export's file alone; the export then ends as
    // any does.
    void aSecondStartLeavesARunningExportAlone()
    {
        test::ChildProgram child;
        const int64_t worker = childAt(child, kMidExport);
        if (QTest::currentTestFailed())
            return;
        const QStringList live = exportTemporaries();
        QCOMPARE(live.size(), 1);
        QVERIFY(QFile::remove(lockFile()));

        test::ChildProgram second;
        QVERIFY(second.start(QStringLiteral(VANTORA_PROGRAM), {}));
        const bool ended = second.ends(30000);
        second.kill();
        QCOMPARE(exportTemporaries(), live);
        QVERIFY2(ended, "the second copy started on the home the first holds");
        QVERIFY(second.process.exitCode() != 0);
        QCOMPARE(child.process.state(), QProcess::Running);

        ::kill(static_cast<pid_t>(child.pid()), SIGTERM);
        const bool childEnded = child.ends(30000);
        child.kill();
        QVERIFY2(childEnded, "the program did not end");
        QCOMPARE(child.process.exitCode(), 0);
        checkNothingLeft(worker);
    }

    void aSignalEndsTheProgramAsACloseDoes_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("stop");
        QTest::newRow("SIGTERM mid-export") << int(SIGTERM) << 1 << kMidExport;
        QTest::newRow("SIGINT mid-export") << int(SIGINT) << 1 << kMidExport;
        QTest::newRow("SIGHUP mid-export") << int(SIGHUP) << 1 << kMidExport;
        QTest::newRow("SIGTERM twice mid-export") << int(SIGTERM) << 2 << kMidExport;
        QTest::newRow("SIGTERM with the ending box up") << int(SIGTERM) << 1 << kEndingBox;
    }
    // The signal stops the export, answers its box, and every window goes: the program ends as
    // it does when its main window is closed, with nothing of the export left.
    void aSignalEndsTheProgramAsACloseDoes()
    {
        QFETCH(int, signal);
        QFETCH(int, times);
        QFETCH(QString, stop);
        test::ChildProgram child;
        const int64_t worker = childAt(child, stop);
        if (QTest::currentTestFailed())
            return;
        for (int i = 0; i < times; ++i)
            ::kill(static_cast<pid_t>(child.pid()), signal);
        const bool ended = child.ends(30000);
        child.kill();
        QVERIFY2(ended, "the program did not end");
        QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process.exitCode(), 0);
        checkNothingLeft(worker);
        QVERIFY(!QFile::exists(lockFile()));
    }

    // Closed from its frame, the login ends the program on its own, as its EXIT does: the lock is
    // released, and the next start takes the home and reaches the login.
    void closingTheLoginFromItsFrameEndsTheProgram()
    {
        test::ChildProgram first;
        const int64_t atLogin = childAt(first, kCloseLogin);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(atLogin, int64_t(first.pid()));
        const bool ended = first.ends(30000);
        first.kill();
        QVERIFY2(ended, "the program went on with no window shown");
        QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process.exitCode(), 0);
        QVERIFY(!QFile::exists(lockFile()));

        test::ChildProgram next;
        const int64_t nextAtLogin = childAt(next, kAtLogin);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(nextAtLogin, int64_t(next.pid()));
        QCOMPARE(holder(), next.pid());
        ::kill(static_cast<pid_t>(next.pid()), SIGTERM);
        QVERIFY2(next.ends(30000), "the program did not end on SIGTERM");
        QCOMPARE(next.process.exitCode(), 0);
        QVERIFY(!QFile::exists(lockFile()));
    }
};

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, QString::fromLatin1(argv[2]));
    QCoreApplication app(argc, argv);
    ProgramEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "program_end_qtest.moc"
