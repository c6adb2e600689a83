// The program ends whenever it is asked. Sent SIGTERM (or SIGHUP, as a logout sends it) while a
// box stands over one of its windows, on each road a clerk takes to a box, it ends with exit status
// 0: no window is shown again on the way, the home's lock is released, and the next start reaches
// the login. A handler that never returns does not keep it from ending either.
//
// The program is this test started again as a child (--child <road> <value>): it starts as the
// program's main() does, takes the road by keys, answers every other box by its default button as
// Enter would, and says "ready" once the road's box stands; it says "shown again: <window>" for any
// window shown after its end has begun.
#include "GeneratedBranch.h"
#include "ProgramChild.h"
#include "ProgramRoads.h"
#include "QueryWorker.h"
#include "TempHome.h"
#include "WindowTest.h"

#include "app/core/Version.h"
#include "app/core/VersionRecord.h"
#include "platform/Db.h"
#include "platform/Home.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "reports/windows/LedgerGridWindow.h"
#include "samplegen/SampleBranch.h"
#include "FtpServer.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>

using namespace vantora;

namespace {

const QString kAtLogin = QStringLiteral("at the login");

// A statement whose pattern match runs until it is stopped.
const QString kEndless = QStringLiteral("SELECT replace(hex(zeroblob(1000)),'0','a') LIKE '%a%a%a%a%a%a%a%b'");

// A road to a box: how the child reaches it (given the road's value: an account, a client), and
// which box it waits at.
struct Road {
    std::function<bool(const QWidget*)> box;
    std::function<bool(const QString&)> take;
};

std::function<bool(const QWidget*)> boxSaying(const QString& text)
{
    return [text](const QWidget* w) {
        const auto* box = qobject_cast<const QMessageBox*>(w);
        return box && box->text().contains(text);
    };
}

Road roadNamed(const QString& name)
{
    if (name == kAtLogin)
        return {[](const QWidget* w) { return w->objectName() == QLatin1String(win::frmMainLogin) && w->isActiveWindow(); },
                [](const QString&) { return test::startAtTheLogin(); }};
    if (name == QLatin1String("a Settings.ini notice at the start"))
        return {boxSaying(QStringLiteral("pasword")), [](const QString&) {
                    app::startProgram();
                    return true;
                }};
    if (name == QLatin1String("login, no user name"))
        return {boxSaying(QStringLiteral("User Name Not Empty")), [](const QString&) {
                    if (!test::startAtTheLogin())
                        return false;
                    test::key(Qt::Key_L, Qt::AltModifier);
                    return true;
                }};
    if (name == QLatin1String("login, wrong user name"))
        return {boxSaying(QStringLiteral("User Name Invalid")), [](const QString&) {
                    if (!test::startAtTheLogin())
                        return false;
                    test::type(QStringLiteral("nobody"));
                    test::key(Qt::Key_Return);
                    return true;
                }};
    if (name == QLatin1String("login, welcome"))
        return {boxSaying(QStringLiteral("Welcome To Vantora")), [](const QString&) {
                    if (!test::startAtTheLogin())
                        return false;
                    test::typeTheLogin("demo");
                    test::key(Qt::Key_L, Qt::AltModifier);
                    return true;
                }};
    if (name == QLatin1String("parameters, no user name"))
        return {boxSaying(QStringLiteral("Invalid User Name")), [](const QString&) {
                    if (!test::atTheParametersWithoutAUserName())
                        return false;
                    test::key(Qt::Key_S, Qt::AltModifier);
                    return true;
                }};
    if (name == QLatin1String("ledger request, no such account"))
        return {boxSaying(QStringLiteral("NO RECORD FOUND")), [](const QString&) {
                    if (!test::atTheLedgerRequest())
                        return false;
                    test::type(QStringLiteral("ZZ999"));
                    test::key(Qt::Key_Return);
                    return true;
                }};
    if (name == QLatin1String("ledger grid, a row without a voucher"))
        return {boxSaying(QStringLiteral("RECORD NOT FOUND")), [](const QString& account) {
                    if (!test::atTheLedgerRequest())
                        return false;
                    test::type(account);
                    test::key(Qt::Key_Return);
                    if (!test::inFront(win::FRMLEDGRID))
                        return false;
                    auto& grid = forms::form<reports::LedgerGridWindow>();
                    if (!test::focus(grid.MSFlexGrid1))
                        return false;
                    grid.MSFlexGrid1->setCurrent(0, 0); // the opening balance
                    test::key(Qt::Key_Return);
                    return true;
                }};
    if (name == QLatin1String("client screen, F2 without holdings"))
        return {boxSaying(QStringLiteral("Holding Not Available")), [](const QString& client) {
                    if (!test::atTheClientScreen(client))
                        return false;
                    test::key(Qt::Key_F2);
                    return true;
                }};
    if (name == QLatin1String("bill view, the Stop box"))
        return {[](const QWidget* w) { return w->objectName() == QLatin1String("StopBox"); }, [](const QString&) {
                    if (!test::atTheSegmentMenu() || !test::statementTypedInTheBillView(kEndless))
                        return false;
                    test::key(Qt::Key_V, Qt::AltModifier);
                    return true;
                }};
    if (name == QLatin1String("download, Connected"))
        return {boxSaying(QStringLiteral("Connected")), [](const QString&) {
                    if (!test::atTheMainMenu())
                        return false;
                    test::key(Qt::Key_F, Qt::AltModifier);
                    if (!test::inFront(win::frmDownloadFAS))
                        return false;
                    test::key(Qt::Key_D, Qt::AltModifier);
                    test::key(Qt::Key_S, Qt::AltModifier);
                    return true;
                }};
    // The archive is in DATA already.
    return {boxSaying(QStringLiteral("download anyway?")), roadNamed(QStringLiteral("download, Connected")).take};
}

// --- The child ---------------------------------------------------------------------------------

// Says every window shown once the program's end has begun.
class ShownAgain : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && forms::Form::programEnding()) {
            auto* w = qobject_cast<QWidget*>(watched);
            const forms::Form* form = w ? forms::Form::formOf(w) : nullptr;
            if (w && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w) || (form && form->rootIfLoaded() == w)))
                test::tellParent("shown again: " + (form ? form->name() : w->objectName()).toUtf8());
        }
        return false;
    }
};

// Every 20 ms: a box that is not the road's is answered by its default button; once the road's
// stands, the parent is told, once.
void waitAtTheBox(const Road& road)
{
    auto* look = new QTimer(qApp);
    QObject::connect(look, &QTimer::timeout, [look, road] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (road.box(top)) {
                look->stop();
                test::tellParent("ready");
                return;
            }
            if (auto* other = qobject_cast<QMessageBox*>(top); other && other == QApplication::activeModalWidget()) {
                if (QAbstractButton* answer = other->defaultButton() ? other->defaultButton() : other->buttons().value(0))
                    answer->click();
            }
        }
    });
    look->start(20);
}

int runChild(int argc, char** argv, const QString& name, const QString& value)
{
    return test::runAsTheProgram(argc, argv, [name, value] {
        qApp->installEventFilter(new ShownAgain);
        const Road road = roadNamed(name);
        waitAtTheBox(road);
        if (!road.take(value))
            test::tellParent("lost on the road");
    });
}

// The child that never comes back: at the login, its window thread stops in a handler for good.
int runStuckChild(int argc, char** argv)
{
    return test::runAsTheProgram(argc, argv, [] {
        if (!test::startAtTheLogin())
            return test::tellParent("lost on the road");
        QTimer::singleShot(0, [] {
            test::tellParent("ready");
            QThread::sleep(600);
        });
    });
}

// --- The branch the roads lead through -------------------------------------------------------------

struct Branch {
    QString account; // one with lines in the ledger
    QString client;  // one whose screen F2 finds without holdings
};

} // namespace

class EndUnderBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempHome> home_;
    std::unique_ptr<test::FtpServer> server_;
    Branch branch_;

    QString lockFile() const { return HomeLock::path(); }

    // The child at the box of `road`, said "ready".
    static bool childAt(test::ChildProgram& child, const QString& road, const QString& value)
    {
        if (!child.startChild({road, value}))
            return false;
        const QByteArray said = child.nextLine();
        [&] { QVERIFY2(said == "ready", qPrintable(QStringLiteral("the child said \"%1\" on the road to %2")
                                                       .arg(QString::fromUtf8(said), road))); }();
        return said == "ready";
    }

    // Sent `signal`, the child ends with status 0 within `ms`, having shown nothing again, and lets
    // go of the home.
    void endsOn(test::ChildProgram& child, int signal, int ms = 30000)
    {
        ::kill(static_cast<pid_t>(child.pid()), signal);
        const bool ended = child.ends(ms);
        const QByteArray said = child.rest();
        QVERIFY2(ended, "the program did not end");
        QVERIFY2(!said.contains("shown again"), said.constData());
        QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.process.exitCode(), 0);
        QVERIFY(!QFile::exists(lockFile()));
    }

    // The next start reaches the login, and ends on SIGTERM there too.
    void nextStartReachesTheLogin()
    {
        test::ChildProgram next;
        QVERIFY(childAt(next, kAtLogin, {}));
        QCOMPARE(test::lockHolder(), next.pid());
        endsOn(next, SIGTERM);
    }

private slots:
    void initTestCase()
    {
        test::useQueryWorker();
        home_ = std::make_unique<test::TempHome>();
        samplegen::SampleOptions o = test::smallBranch();
        o.busyLines = 60;
        bool built = false;
        const samplegen::SampleSummary generated = test::buildGeneratedBranch(*home_, o, &built);
        QVERIFY(built);
        branch_.account = QString::fromStdString(generated.busyAccount);
        branch_.client = QString::fromStdString(generated.marginClient);
        {
            auto d = db::Database::openExisting(home_->path(QStringLiteral("DATA/VANT012.mdb")),
                                                AppSettings::load().dbPassword);
            d.exec("DELETE FROM PR_HOLDPWA");
        }
        QString error;
        QVERIFY2(VersionRecord::write(runningVersion(), QDate(2025, 1, 1), &error), qPrintable(error));

        // The head office's server, where the login's user fetches the branch's archive.
        test::FtpServer::Options options;
        options.user = QStringLiteral("demo");
        options.password = QStringLiteral("vantora1");
        server_ = std::make_unique<test::FtpServer>(options);
        QVERIFY2(server_->started(), qPrintable(server_->error()));
        server_->mkdir(QStringLiteral("BR012"));
        samplegen::writeSampleArchives(o, std::filesystem::path(QFile::encodeName(server_->root() + "/BR012").toStdString()),
                                       {true, false, false});
        home_->write(QStringLiteral("Param.txt"), test::paramFileBytes(QStringLiteral("demo"), QStringLiteral("vantora1"),
                                                                       server_->address(), QStringLiteral("012"),
                                                                       QStringLiteral("BR012"), QStringLiteral("ANDHERI WEST")));
    }
    void cleanupTestCase()
    {
        server_.reset();
        home_.reset();
    }

    void aSignalWhileABoxStandsEndsTheProgram_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("signal");
        for (const char* road : {"a Settings.ini notice at the start", "login, no user name", "login, wrong user name",
                                 "login, welcome", "parameters, no user name", "ledger request, no such account",
                                 "ledger grid, a row without a voucher", "client screen, F2 without holdings",
                                 "bill view, the Stop box", "download, Connected", "download, already here"})
            QTest::addRow("%s, SIGTERM", road) << QString::fromLatin1(road) << int(SIGTERM);
        QTest::addRow("ledger request, no such account, SIGHUP")
            << QStringLiteral("ledger request, no such account") << int(SIGHUP);
    }
    void aSignalWhileABoxStandsEndsTheProgram()
    {
        QFETCH(QString, road);
        QFETCH(int, signal);
        const QString settings = home_->path(QStringLiteral("Settings.ini"));
        const QString archive = home_->path(QStringLiteral("DATA/VANT012.zip"));
        const bool notice = road.contains(QLatin1String("Settings.ini"));
        const bool archiveHere = road.contains(QLatin1String("already here"));
        QByteArray before;
        if (notice) {
            QFile f(settings);
            QVERIFY(f.open(QIODevice::ReadOnly));
            before = f.readAll();
            f.close();
            QVERIFY(f.open(QIODevice::Append));
            f.write("[database]\npasword=left out\n");
        }
        if (archiveHere)
            home_->write(QStringLiteral("DATA/VANT012.zip"), "an archive an earlier run left");
        const auto restore = qScopeGuard([&] {
            if (notice) {
                QFile f(settings);
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    f.write(before);
            }
            QFile::remove(archive);
        });

        {
            test::ChildProgram child;
            const QString value = road.startsWith(QLatin1String("client")) ? branch_.client : branch_.account;
            QVERIFY(childAt(child, road, value));
            QCOMPARE(test::lockHolder(), child.pid());
            endsOn(child, signal);
        }
        if (!QTest::currentTestFailed())
            nextStartReachesTheLogin();
    }

    // A handler that never returns keeps nothing alive: a few seconds after the signal the
    // program ends all the same, letting go of the home.
    void aHandlerThatNeverReturnsDoesNotKeepTheProgramAlive()
    {
        test::ChildProgram child;
        QVERIFY(child.startChild({QStringLiteral("stuck")}));
        QCOMPARE(child.nextLine(), QByteArray("ready"));
        endsOn(child, SIGTERM);
        if (!QTest::currentTestFailed())
            nextStartReachesTheLogin();
    }
};

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--child") == 0) {
        if (qstrcmp(argv[2], "stuck") == 0)
            return runStuckChild(argc, argv);
        return runChild(argc, argv, QString::fromUtf8(argv[2]), argc > 3 ? QString::fromUtf8(argv[3]) : QString());
    }
    QCoreApplication app(argc, argv);
    EndUnderBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "end_under_box_qtest.moc"
