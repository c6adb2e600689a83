// Statements a clerk may type into the bill view's query mode that keep the engine inside one
// step for minutes or make it take gigabytes, typed by keys on a generated branch and run
// through the real query worker: the window is served throughout, the Stop box shows on a long
// run and Stop ends it at once, the program's memory stays where it was, the worker stays under
// its limit, and the branch's database keeps every byte. Also: a worker killed from outside.
#include "ExpectedFile.h"
#include "GeneratedBranch.h"
#include "PlainMdiHost.h"
#include "ProcessState.h"
#include "WindowHome.h"
#include "WindowTest.h"

#include "branch/WorkingState.h"
#include "platform/Db.h"
#include "platform/Settings.h"
#include "platform/TypedQuery.h"
#include "platform/forms/MsgBox.h"
#include "program/ProgramWindows.h"
#include "reports/windows/BillWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>

using namespace vantora;

namespace {

enum class Ends {
    Stopped,     // runs on until Stop
    TooLong,     // its text cannot be made: a failure, not a Null
    OutOfMemory, // the worker's memory limit ends the preparation, or it runs on until Stop
};

// The statement nested WITH tables: each reads the one before twice, so preparing it copies the
// first one 2^levels times.
QString nestedWith(int levels)
{
    QStringList tables{QStringLiteral("a0 AS (SELECT 1 x)")};
    for (int i = 1; i <= levels; ++i)
        tables << QStringLiteral("a%1 AS (SELECT count(*)+max(p.x) x FROM a%2 p, a%2 q)").arg(i).arg(i - 1);
    return QStringLiteral("SELECT * FROM (WITH %1 SELECT x FROM a%2)").arg(tables.join(QStringLiteral(", "))).arg(levels);
}

// A run of the query mode as the test watched it.
struct Watched {
    qint64 longestGapMs = 0;   // between two turns of the window thread's event loop
    int64_t rssGrowthKb = 0;   // the program's resident memory above its start
    bool stopBoxShown = false; // by the time Stop was clicked
    qint64 clickedAtMs = -1;   // Stop clicked, counted from Alt+V
    qint64 endedAtMs = 0;      // the run over and its box shown
    QString workerLimit;       // the worker's address space limit, as the system gives it
    int64_t workerPeakKb = 0;
};

int64_t programRssKb()
{
    return test::statusKb(::getpid(), "VmRSS");
}

} // namespace

class TypedStatementTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PlainMdiHost> mdi_;
    std::unique_ptr<test::WindowHome> home_;
    std::unique_ptr<forms::MsgBoxSeam> seam_;
    QString database_;

    reports::BillWindow& openBill()
    {
        auto& b = forms::form<reports::BillWindow>();
        if (!b.isVisible()) {
            b.showBill({QStringLiteral("NOCLIENT"), QStringLiteral("1"), QStringLiteral("N")});
            seam_->clear(); // "Not any data selected": the statement is typed over its query
        }
        test::activate(b.root());
        test::focus(b.msflexView);
        return b;
    }

    // From the trades: Tab, Tab, the statement, Tab, Down for Html, Alt+V; the watch looks at
    // the program every 20 ms meanwhile and clicks Stop once the run has lasted `stopAfterMs`.
    // `meanwhile` runs at each look.
    Watched runByKeys(reports::BillWindow& b, const QString& statement, int stopAfterMs,
                      const std::function<void(qint64)>& meanwhile = {})
    {
        test::focus(b.msflexView);
        test::key(Qt::Key_Tab);
        test::key(Qt::Key_Tab);
        test::type(statement);
        test::key(Qt::Key_Tab);
        if (!b.Option3->isChecked())
            test::key(Qt::Key_Down);
        Watched w;
        const int64_t rssStart = programRssKb();
        QElapsedTimer run, sinceLook;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            w.longestGapMs = std::max(w.longestGapMs, sinceLook.restart());
            w.rssGrowthKb = std::max(w.rssGrowthKb, programRssKb() - rssStart);
            for (const int64_t worker : test::childrenNamed(QStringLiteral("vantora-query"))) {
                w.workerLimit = test::processLimit(worker, "Max address space");
                w.workerPeakKb = std::max(w.workerPeakKb, test::statusKb(worker, "VmPeak"));
            }
            if (meanwhile)
                meanwhile(run.elapsed());
            QWidget* box = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("StopBox") && top->isVisible())
                    box = top;
            }
            if (w.clickedAtMs < 0 && run.elapsed() >= stopAfterMs) {
                w.stopBoxShown = box != nullptr;
                w.clickedAtMs = run.elapsed();
                if (box)
                    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdStop")), Qt::LeftButton);
            }
        });
        run.start();
        sinceLook.start();
        look.start(20);
        test::key(Qt::Key_V, Qt::AltModifier);
        look.stop();
        w.endedAtMs = run.elapsed();
        return w;
    }

    QByteArray databaseBytes() const { return test::fileBytes(database_); }

private slots:
    void initTestCase()
    {
        mdi_ = std::make_unique<test::PlainMdiHost>(QSize(1280, 1024));
        home_ = std::make_unique<test::WindowHome>();
        seam_ = std::make_unique<forms::MsgBoxSeam>();
        registerProgram();
        mdi_->install();
        samplegen::SampleOptions small;
        small.clients = 12;
        small.lines = 1500;
        bool built = false;
        test::buildGeneratedBranch(*home_, small, &built);
        QVERIFY(built);
        database_ = home_->data() + QStringLiteral("/VANT012.mdb");
        workingState().replaceBranchConn(db::Database::openExisting(database_, AppSettings::load().dbPassword));
    }
    void cleanupTestCase()
    {
        forms::form<reports::BillWindow>().unload();
        workingState().closeBranchConn();
    }

    void aStatementThatWouldFreezeTheWindowIsStopped_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("ends");
        const auto row = [](const char* name, const QString& sql, Ends ends) {
            QTest::newRow(name) << sql << int(ends);
        };
        row("LIKE over 2000 letters", QStringLiteral("SELECT replace(hex(zeroblob(1000)),'0','a') LIKE '%a%a%a%a%a%b'"),
            Ends::Stopped);
        row("GLOB over 2000 letters", QStringLiteral("SELECT replace(hex(zeroblob(1000)),'0','a') GLOB '*a*a*a*a*a*b'"),
            Ends::Stopped);
        row("LIKE over 400 letters", QStringLiteral("SELECT replace(hex(zeroblob(200)),'0','a') LIKE '%a%a%a%a%b'"),
            Ends::Stopped);
        row("printf of 2 GB", QStringLiteral("SELECT length(printf('%.*f', 2147483000, 1.0))"), Ends::TooLong);
        row("printf of a negative 2 GB", QStringLiteral("SELECT length(printf('%.*f', -2000000000, 1.0))"),
            Ends::TooLong);
        row("printf of 2 GB a row",
            QStringLiteral("SELECT count(*) FROM ACMFAS WHERE length(printf('%.*f', 2000000000 + 0*rowid, 1.0)) >= 0"),
            Ends::TooLong);
        row("instr of 16 M letters by 2 M",
            QStringLiteral("SELECT instr(replace(hex(zeroblob(8000000)),'0','a'), replace(hex(zeroblob(1000000)),'0','a') "
                           "|| 'b')"),
            Ends::Stopped);
        row("replace in 16 M letters of 2 M",
            QStringLiteral("SELECT length(replace(replace(hex(zeroblob(8000000)),'0','a'), "
                           "replace(hex(zeroblob(1000000)),'0','a') || 'b', 'c'))"),
            Ends::Stopped);
        row("nested WITH of 20 levels", nestedWith(20), Ends::OutOfMemory);
        row("nested WITH of 23 levels", nestedWith(23), Ends::OutOfMemory);
        row("three ledgers joined", QStringLiteral("SELECT count(*) FROM TRANFAS a, TRANFAS b, TRANFAS c"), Ends::Stopped);
    }
    void aStatementThatWouldFreezeTheWindowIsStopped()
    {
        QFETCH(QString, statement);
        QFETCH(int, ends);
        auto& b = openBill();
        home_->write(QStringLiteral("OpenQuery1.html"), "earlier export\r\n");
        const QByteArray before = databaseBytes();
        seam_->clear();
        const Watched w = runByKeys(b, statement, 3000);

        QVERIFY2(w.longestGapMs < 1000, qPrintable(QStringLiteral("the window waited %1 ms").arg(w.longestGapMs)));
        QVERIFY2(w.rssGrowthKb < 150 * 1024, qPrintable(QStringLiteral("the program grew %1 kB").arg(w.rssGrowthKb)));
        if (!w.workerLimit.isEmpty())
            QCOMPARE(w.workerLimit, QString::number(db::TypedQuery::kWorkerMemory));
        QVERIFY(w.workerPeakKb * 1024 <= db::TypedQuery::kWorkerMemory);
        QCOMPARE(databaseBytes(), before);
        QCOMPARE(seam_->boxes().size(), 1);
        const auto box = seam_->boxes()[0];
        if (w.clickedAtMs >= 0) { // it ran on for 3 s
            QVERIFY(ends != int(Ends::TooLong));
            QVERIFY(w.stopBoxShown);
            QVERIFY2(w.endedAtMs - w.clickedAtMs < 1000,
                     qPrintable(QStringLiteral("Stop took %1 ms").arg(w.endedAtMs - w.clickedAtMs)));
            QCOMPARE(box.text, QStringLiteral("The query was stopped."));
            QCOMPARE(box.style, 0);
            QCOMPARE(box.title, QStringLiteral("VANTORA"));
        } else if (ends == int(Ends::TooLong)) {
            QCOMPARE(box.style, 16);
            QCOMPARE(box.title, QStringLiteral("Error 18"));
            QVERIFY2(box.text.startsWith(QLatin1String("The query was stopped: it ")), qPrintable(box.text));
        } else {
            QVERIFY2(ends == int(Ends::OutOfMemory), qPrintable(box.text));
            QCOMPARE(box.title, QStringLiteral("Error 7"));
            QVERIFY2(box.text.contains(QLatin1String("needs more than 512 MB of memory")), qPrintable(box.text));
        }
        QCOMPARE(test::fileBytes(home_->path(QStringLiteral("OpenQuery1.html"))), QByteArray("earlier export\r\n"));
        QTRY_VERIFY_WITH_TIMEOUT(test::childrenNamed(QStringLiteral("vantora-query")).empty(), 1000);
    }

    // A worker killed from outside gives a box that says the statement ended without an answer;
    // the earlier export stays as it was.
    void aWorkerKilledFromOutsideEndsWithABox()
    {
        auto& b = openBill();
        home_->write(QStringLiteral("OpenQuery1.html"), "earlier export\r\n");
        seam_->clear();
        bool killed = false;
        const Watched w = runByKeys(b, QStringLiteral("SELECT count(*) FROM TRANFAS a, TRANFAS b, TRANFAS c"), 10'000,
                                    [&](qint64 ms) {
                                        if (killed || ms < 300)
                                            return;
                                        for (const int64_t worker : test::childrenNamed(QStringLiteral("vantora-query")))
                                            killed = ::kill(static_cast<pid_t>(worker), SIGKILL) == 0;
                                    });
        QVERIFY(killed);
        QVERIFY(w.clickedAtMs < 0);
        QCOMPARE(seam_->boxes().size(), 1);
        const auto box = seam_->boxes()[0];
        QCOMPARE(box.style, 16);
        QVERIFY2(box.text.startsWith(QLatin1String("The query ended without an answer")), qPrintable(box.text));
        QVERIFY(box.text.contains(QLatin1String("512 MB")));
        QCOMPARE(test::fileBytes(home_->path(QStringLiteral("OpenQuery1.html"))), QByteArray("earlier export\r\n"));
    }
};

QTEST_MAIN(TypedStatementTest)
#include "typed_statement_qtest.moc"
