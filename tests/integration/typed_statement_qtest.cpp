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
#include "reports/windows/ReportViewerWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <limits>
#include <memory>

using namespace vantora;

namespace {

enum class Ends {
    Stopped,     // runs on until Stop
    TooLong,     // its text would be longer than a value may be: a failure, not a Null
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

// Time on the window thread as the program spends it: the clock, less the time the thread stood
// ready to run while the system ran others, which a loaded machine stretches however the program
// behaves. What the thread runs, and whatever it waits on (the worker, a pipe, the disk), counts.
class WindowTime {
public:
    WindowTime() { restart(); }
    void restart()
    {
        clock_.start();
        waited_ = test::threadWaitedForProcessorNs();
    }
    qint64 elapsedMs() const
    {
        return (clock_.nsecsElapsed() - (test::threadWaitedForProcessorNs() - waited_)) / 1'000'000;
    }

private:
    QElapsedTimer clock_;
    int64_t waited_ = 0;
};

// An answer that runs to its end, however long a loaded machine makes it: one that never ends
// is the test's time-out.
constexpr int kRunsToItsEnd = std::numeric_limits<int>::max();

// A run of the query mode as the test watched it.
struct Watched {
    qint64 longestGapMs = 0;   // the window thread's own time between two turns of its event loop
    int64_t rssGrowthKb = 0;   // the program's resident memory above its start, at its peak
    bool ranOn = false;        // the run lasted `stopAfterMs`
    bool stopBoxShown = false; // by then
    bool clicked = false;      // Stop was clicked
    qint64 stopTookMs = 0;     // the window thread's own time from the click to the run over and its box shown
    QString workerLimit;       // the worker's address space limit, as the system gives it
    int64_t workerPeakKb = 0;
};

int64_t programRssKb()
{
    return test::statusKb(::getpid(), "VmRSS");
}

// The most the program has held at once since the last reset: a peak between two looks counts.
int64_t programPeakKb()
{
    return test::statusKb(::getpid(), "VmHWM");
}
void resetProgramPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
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

    // From the trades: Tab, Tab, the statement, Tab, the arrows to Html (or to Result Save In
    // File), Alt+V; the watch looks at the program every 20 ms meanwhile and clicks Stop once the
    // run has lasted `stopAfterMs` of the window thread's own time (kRunsToItsEnd: never).
    // `meanwhile` runs at each look.
    Watched runByKeys(reports::BillWindow& b, const QString& statement, int stopAfterMs,
                      const std::function<void(qint64)>& meanwhile = {}, bool toFile = false)
    {
        test::focus(b.msflexView);
        test::key(Qt::Key_Tab);
        test::key(Qt::Key_Tab);
        test::type(statement);
        test::key(Qt::Key_Tab);
        QRadioButton* mode = toFile ? b.Option4() : b.Option3();
        while (!mode->isChecked())
            test::key(b.Option4->isChecked() ? Qt::Key_Up : Qt::Key_Down);
        Watched w;
        const int64_t rssStart = programRssKb();
        resetProgramPeak();
        WindowTime run, sinceLook, sinceClick;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            w.longestGapMs = std::max(w.longestGapMs, sinceLook.elapsedMs());
            sinceLook.restart();
            w.rssGrowthKb = std::max(w.rssGrowthKb, programRssKb() - rssStart);
            for (const int64_t worker : test::childrenNamed(QStringLiteral("vantora-query"))) {
                w.workerLimit = test::processLimit(worker, "Max address space");
                w.workerPeakKb = std::max(w.workerPeakKb, test::statusKb(worker, "VmPeak"));
            }
            if (meanwhile)
                meanwhile(run.elapsedMs());
            QWidget* box = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QLatin1String("StopBox") && top->isVisible())
                    box = top;
            }
            if (!w.clicked && run.elapsedMs() >= stopAfterMs) {
                if (!w.ranOn)
                    w.stopBoxShown = box != nullptr;
                w.ranOn = true;
                if (box) { // a box shown late is still clicked, so that the run ends
                    w.clicked = true;
                    sinceClick.restart();
                    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("cmdStop")), Qt::LeftButton);
                }
            }
        });
        run.restart();
        sinceLook.restart();
        look.start(20);
        test::key(Qt::Key_V, Qt::AltModifier);
        look.stop();
        if (w.clicked)
            w.stopTookMs = sinceClick.elapsedMs();
        // What ran after the last look (the file put in place) counts too.
        w.longestGapMs = std::max(w.longestGapMs, sinceLook.elapsedMs());
        w.rssGrowthKb = std::max(w.rssGrowthKb, programPeakKb() - rssStart);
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
        bool built = false;
        test::buildGeneratedBranch(*home_, test::smallBranch(), &built);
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
        row("printf of 40 M letters in a count",
            QStringLiteral("SELECT count(*) FROM ACMFAS WHERE printf('%.*c', 40000000, 'x') IS NOT NULL"), Ends::TooLong);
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
        row("rows that go on arriving",
            QStringLiteral("SELECT x, 'row of the export' FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                           "FROM c LIMIT 100000) SELECT x FROM c) WHERE (SELECT count(*) FROM TRANFAS t WHERE t.rowid "
                           "+ x > 0) > 0"),
            Ends::Stopped);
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
        if (w.ranOn) { // it ran on for 3 s
            QVERIFY(ends != int(Ends::TooLong));
            QVERIFY(w.stopBoxShown);
            QVERIFY2(w.stopTookMs < 1000, qPrintable(QStringLiteral("Stop took %1 ms").arg(w.stopTookMs)));
            QCOMPARE(box.text, QStringLiteral("The query was stopped."));
            QCOMPARE(box.style, 0);
            QCOMPARE(box.title, QStringLiteral("VANTORA"));
        } else if (ends == int(Ends::TooLong)) {
            QCOMPARE(box.style, 16);
            QCOMPARE(box.title, QStringLiteral("Error 18"));
            QCOMPARE(box.text, QStringLiteral("The query was stopped: one value or row in it would be longer than 32 MB, "
                                              "the longest the program allows."));
        } else {
            QVERIFY2(ends == int(Ends::OutOfMemory), qPrintable(box.text));
            QCOMPARE(box.title, QStringLiteral("Error 7"));
            QVERIFY2(box.text.contains(QLatin1String("needs more than 512 MB of memory")), qPrintable(box.text));
        }
        QCOMPARE(test::fileBytes(home_->path(QStringLiteral("OpenQuery1.html"))), QByteArray("earlier export\r\n"));
        QCOMPARE(QDir(home_->root()).entryList({QStringLiteral(".OpenQuery1.html*")}, QDir::Files | QDir::Hidden),
                 QStringList()); // nothing begun is left beside it
        // A worker left running would run on for minutes; one killed may take a moment to go.
        QTRY_VERIFY_WITH_TIMEOUT(test::childrenNamed(QStringLiteral("vantora-query")).empty(), 10'000);
    }

    // Answers up to the bounds, which the worker lays out as the HTML table and the program
    // writes as they arrive: the window is served throughout, the program stays near its base,
    // and the file is put in place whole, of the size its values make (a byte that is no UTF-8
    // becomes "&#65533;", an emoji its number, "<" its entity).
    void aBigAnswerIsWrittenAsItArrives_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<qint64>("size"); // the file's; -1 where the values are random
        // The table around one value of one column named V: the opening line, the head row, the
        // row and the closing line.
        const qint64 around = 33 + 8 + 71 + 9 + 8 + 28 + 9 + 12;
        const auto row = [](const char* name, const QString& sql, qint64 size) { QTest::newRow(name) << sql << size; };
        row("32 MB of random bytes", QStringLiteral("SELECT randomblob(33554000) AS v"), -1);
        row("32 M letters", QStringLiteral("SELECT replace(hex(zeroblob(16777000)),'0','a') AS v"), around + 33554000);
        row("32 M of <", QStringLiteral("SELECT replace(hex(zeroblob(16777000)),'0','<') AS v"), around + 4 * 33554000);
        row("8 M emoji", QStringLiteral("SELECT replace(hex(zeroblob(4194000)),'0',char(128512)) AS v"),
            around + 9 * 8388000);
        row("32 MB that is no UTF-8",
            QStringLiteral("SELECT CAST(replace(hex(zeroblob(16777000)),'0',CAST(x'ff' AS TEXT)) AS BLOB) AS v"),
            around + 8 * 33554000);
        row("73,500 rows of 400 letters",
            QStringLiteral("SELECT a.rowid AS n, replace(hex(zeroblob(200)),'0','a') AS v FROM TRANFAS a, ACMFAS b "
                           "LIMIT 73500"),
            -1);
        QStringList empty;
        for (char c = 'a'; c < 'a' + 20; ++c)
            empty << QStringLiteral("'' AS %1").arg(QLatin1Char(c));
        row("2 M empty cells",
            QStringLiteral("SELECT %1 FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 100000) "
                           "SELECT x FROM c)")
                .arg(empty.join(QStringLiteral(", "))),
            33 + 8 + 20 * 71 + 9 + 100'000 * (8 + 20 * 28 + 9) + 12);
    }
    void aBigAnswerIsWrittenAsItArrives()
    {
        QFETCH(QString, statement);
        QFETCH(qint64, size);
        auto& b = openBill();
        const QString html = home_->path(QStringLiteral("OpenQuery1.html"));
        home_->write(QStringLiteral("OpenQuery1.html"), "earlier export\r\n");
        seam_->clear();
        const Watched w = runByKeys(b, statement, kRunsToItsEnd);

        QVERIFY2(w.longestGapMs < 1000, qPrintable(QStringLiteral("the window waited %1 ms").arg(w.longestGapMs)));
        QVERIFY2(w.rssGrowthKb < 150 * 1024, qPrintable(QStringLiteral("the program grew %1 kB").arg(w.rssGrowthKb)));
        QCOMPARE(seam_->texts(), QStringList{" Check your File in " + QDir::toNativeSeparators(html)});
        QFile file(html);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (size >= 0)
            QCOMPARE(file.size(), size);
        QVERIFY(file.size() > 32'000'000);
        QCOMPARE(file.read(33), QByteArray("<table border=\"1\" width=\"100%\">\r\n"));
        QVERIFY(file.seek(file.size() - 21));
        QCOMPARE(file.readAll(), QByteArray("  </tr>\r\n  </table>\r\n"));
        file.close();
        QCOMPARE(QDir(home_->root()).entryList({QStringLiteral(".OpenQuery1.html*"), QStringLiteral(".spool*")},
                                                QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(QFile::remove(html));
    }

    // The text export of a large answer is kept aside as it arrives, then written whole under
    // the name the clerk gives once the rows are read, and shown in the report viewer; the
    // window is served throughout.
    void aLargeTextExportIsKeptAsideUntilItsNameIsGiven()
    {
        auto& b = openBill();
        seam_->clear();
        seam_->answerInput(QStringLiteral("C:\\LARGE.TXT"));
        const Watched w = runByKeys(b,
                                    QStringLiteral("SELECT a.rowid AS n, replace(hex(zeroblob(200)),'0','a') AS v FROM "
                                                   "TRANFAS a, ACMFAS b LIMIT 73500"),
                                    kRunsToItsEnd, {}, true);
        QVERIFY2(w.longestGapMs < 1000, qPrintable(QStringLiteral("the window waited %1 ms").arg(w.longestGapMs)));
        QVERIFY2(w.rssGrowthKb < 150 * 1024, qPrintable(QStringLiteral("the program grew %1 kB").arg(w.rssGrowthKb)));
        QVERIFY(seam_->texts().isEmpty());
        QCOMPARE(seam_->inputs().size(), 1);
        const QString file = home_->path(QStringLiteral("drives/C/LARGE.TXT"));
        QFile text(file);
        QVERIFY(text.open(QIODevice::ReadOnly));
        QCOMPARE(text.size(), qint64{73'501} * 44); // the head line and a line a row, two columns each
        QCOMPARE(text.readLine(), QByteArray("N                    V                    \r\n"));
        QCOMPARE(text.readLine().mid(21), QByteArray(20, 'a') + " \r\n");
        QCOMPARE(QDir(home_->root()).entryList({QStringLiteral(".spool*")}, QDir::Files | QDir::Hidden), QStringList());
        forms::form<reports::ReportViewerWindow>().unload();
    }

    // A worker killed from outside gives a box that says the statement ended without an answer and
    // how; the earlier export stays as it was.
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
        QVERIFY(!w.ranOn);
        QCOMPARE(seam_->boxes().size(), 1);
        const auto box = seam_->boxes()[0];
        QCOMPARE(box.style, 16);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY2(box.text.startsWith(QLatin1String("The query ended without an answer: its process was ended by "
                                                   "signal 9")),
                 qPrintable(box.text));
        QCOMPARE(test::fileBytes(home_->path(QStringLiteral("OpenQuery1.html"))), QByteArray("earlier export\r\n"));
    }
};

QTEST_MAIN(TypedStatementTest)
#include "typed_statement_qtest.moc"
