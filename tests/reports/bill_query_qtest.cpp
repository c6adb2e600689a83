// The bill view's query mode driven by keys: Tab reaches the clipped query field and its
// options, View runs the mode chosen (the bill, the HTML table, the text file and its viewer),
// the LOGIN guard, a refused or failing statement titled with its number, an empty result, the
// typed file name checked as every report's.
#include "ExpectedFile.h"
#include "ReportsWindowFixture.h"
#include "ViewsCase.h"

#include "platform/Home.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/StopBox.h"
#include "reports/list/ReportList.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/ReportViewerWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vantora;
using namespace vantora::reports;

namespace {

const QString kTaxLines = QStringLiteral("select SYMBOL, TPRATE from BR_BILLTRANS where trim(TRADE) = 'STT:' order by SYMBOL");

} // namespace

class BillQueryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ReportsWindows> fx;

    // The bill of C001 for a settlement, shown and active, the focus on its trades.
    BillWindow& openBill(const char* settlNo = "2025067")
    {
        auto& b = forms::form<BillWindow>();
        b.showBill({QStringLiteral("C001"), QLatin1String(settlNo), QStringLiteral("N")});
        test::activate(b.root());
        test::focus(b.msflexView);
        return b;
    }

    // From the trades: Tab to the query field, the statement typed over what it holds, Tab to
    // the options and Down to the mode (0 Grid, 1 Html, 2 Result Save In File), then View.
    void runByKeys(BillWindow& b, const QString& statement, int mode)
    {
        test::focus(b.msflexView);
        test::key(Qt::Key_Tab);
        test::key(Qt::Key_Tab);
        QCOMPARE(test::focused(), b.Text1());
        QVERIFY(b.Text1->hasSelectedText()); // reached by Tab: typing replaces it
        test::type(statement + QLatin1Char('X'));
        test::key(Qt::Key_Backspace); // edits the statement; the bill stays open
        QCOMPARE(b.Text1->text(), statement);
        test::key(Qt::Key_Tab);
        QCOMPARE(test::focusedName(), QStringLiteral("Option2"));
        for (int i = 0; i < mode; ++i)
            test::key(Qt::Key_Down);
        test::key(Qt::Key_V, Qt::AltModifier);
    }

    QString homeFile(const char* name) const { return fx->home->path(QLatin1String(name)); }

private slots:
    void init()
    {
        fx = std::make_unique<test::ReportsWindows>();
        workingState().replaceBranchConn(test::makeViewsDatabase(fx->home->data() + QStringLiteral("/VANT012.mdb")));
    }
    void cleanup() { fx.reset(); }

    // The query mode lies beyond the window's left edge, Grid chosen; the bill run writes its
    // trade queries into the query field and the hidden field; labels filled at run time read
    // "Date " until they are.
    void controlsAndTheBillsQueries()
    {
        auto& b = openBill("2099999");
        QCOMPARE(b.Frame1->title(), QStringLiteral("Enter Parameter"));
        QCOMPARE(b.Frame1->geometry(), QRect(-8, 0, 9, 25));
        QVERIFY(b.Frame1->isVisible());
        QCOMPARE(b.Frame1->visibleRegion().boundingRect().width(), 1); // its 15-twip edge
        for (QWidget* clipped : {static_cast<QWidget*>(b.Text1()), static_cast<QWidget*>(b.Option2()),
                                 static_cast<QWidget*>(b.Option4())})
            QVERIFY(clipped->isVisible() && clipped->visibleRegion().isEmpty());
        QVERIFY(b.Option2->isChecked());
        QVERIFY(!b.Option3->isChecked() && !b.Option4->isChecked());
        QCOMPARE(b.Option4->text(), QStringLiteral("Result Save In File"));
        QCOMPARE(b.Text1->text(), tradeQueryText(b.bill().key, QLatin1Char('N')));
        QVERIFY(b.Text10->isHidden());
        QCOMPARE(b.Text10->text(), QStringLiteral("select * from Br_BillTrans where client='C001' and "
                                                  "settlno='2099999' and settltype='N'    AND DELIVERY='Y' "));
        // A settlement without trades or a summary: its labels were never filled.
        for (QLabel* label : {static_cast<QLabel*>(b.LB()), b.lblcrrs1(), b.lbldrrs1(), b.lblRound(), b.lblRounrs(), b.lbldue(), b.lblduers()})
            QCOMPARE(label->text(), QStringLiteral("Date "));
        QCOMPARE(b.lblcrrs->text(), QStringLiteral("0.00"));
        QCOMPARE(fx->boxes(), QStringList{" Not any data selected for you for this Data"});

        // Shift+Tab goes round the other way and also reaches the query field.
        test::focus(b.txtClient);
        test::key(Qt::Key_Backtab);
        QCOMPARE(test::focused(), b.msfClient());
        test::key(Qt::Key_Backtab);
        QCOMPARE(test::focused(), b.Option2());
        test::key(Qt::Key_Backtab);
        QCOMPARE(test::focused(), b.Text1());
    }

    // Html: the typed statement in OpenQuery1.html in the home, and where to find it; the bill
    // stays as it was. Then Grid again builds the bill.
    void htmlByKeys()
    {
        auto& b = openBill();
        runByKeys(b, kTaxLines, 1);
        QVERIFY(b.Option3->isChecked());
        const QString html = homeFile("OpenQuery1.html");
        QCOMPARE(fx->boxes(), QStringList{" Check your File in " + QDir::toNativeSeparators(html)});
        QCOMPARE(fx->seam->boxes()[0].style, 0);
        QCOMPARE(test::fileBytes(html), QByteArray("<table border=\"1\" width=\"100%\">\r\n"
                                                   "  <tr>\r\n"
                                                   "<td width=\"50%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">SYMBOL</font></td>\r\n"
                                                   "<td width=\"50%\" bgcolor=\"#000000\"><font color=\"#FFFFFF\">TPRATE</font></td>\r\n"
                                                   "  </tr>\r\n"
                                                   "  <tr>\r\n"
                                                   "<td width=\"50%\">   INFY  </td>\r\n"
                                                   "<td width=\"50%\">   22534.26  </td>\r\n"
                                                   "  </tr>\r\n"
                                                   "  <tr>\r\n"
                                                   "<td width=\"50%\">   TCS  </td>\r\n"
                                                   "<td width=\"50%\">      </td>\r\n" // a blank as stored
                                                   "  </tr>\r\n"
                                                   "  </table>\r\n"));
        QVERIFY(!forms::loadedWindow(win::frmReportViewer)); // a page is never rendered
        QCOMPARE(b.msflexView->rows(), 5);
        QCOMPARE(b.SSTab1->currentIndex(), 0);

        fx->seam->clear();
        test::focus(b.Option3);
        test::key(Qt::Key_Up);
        QVERIFY(b.Option2->isChecked());
        test::key(Qt::Key_V, Qt::AltModifier);
        QVERIFY(fx->boxes().isEmpty());
        QCOMPARE(b.Text1->text(), tradeQueryText(b.bill().key, QLatin1Char('N')));
        QCOMPARE(b.msflexView->rows(), 5);
    }

    // Result Save In File: the file name asked for with the home's OpenQuery1.Txt offered; the
    // typed name placed as every report's; the file in 20-character columns, recorded in the
    // report list and shown in the report viewer.
    void textFileByKeys()
    {
        auto& b = openBill();
        fx->seam->answerInput(QStringLiteral("C:\\EXPORT.TXT"));
        runByKeys(b, kTaxLines, 2);
        QVERIFY(b.Option4->isChecked());
        QCOMPARE(fx->seam->inputs().size(), 1);
        const forms::InputBoxCall ask = fx->seam->inputs()[0];
        QCOMPARE(ask.prompt, QStringLiteral("Enter File Name "));
        QCOMPARE(ask.title, QStringLiteral("File Name"));
        QCOMPARE(ask.defaultText, QDir::toNativeSeparators(homeFile("OpenQuery1.Txt")));
        const QString file = homeFile("drives/C/EXPORT.TXT");
        QCOMPARE(test::fileBytes(file), QByteArray("SYMBOL               TPRATE               \r\n"
                                                   "INFY                 22534.26             \r\n"
                                                   "TCS                                       \r\n"));
        QVERIFY(fx->boxes().isEmpty());
        QCOMPARE(readReportList(), QStringList{"C:\\EXPORT.TXT"});
        auto* viewer = qobject_cast<ReportViewerWindow*>(forms::loadedWindow(win::frmReportViewer));
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->caption(), QStringLiteral("Report Viewer/Print (C:\\EXPORT.TXT)"));
        QVERIFY(viewer->wb1->toPlainText().startsWith(QStringLiteral("SYMBOL               TPRATE")));

        // The name offered, taken as it stands: the home's OpenQuery1.Txt, shown the same way.
        test::activate(b.root());
        fx->seam->clear();
        test::focus(b.Option4);
        test::key(Qt::Key_V, Qt::AltModifier);
        QVERIFY(QFileInfo(homeFile("OpenQuery1.Txt")).isFile());
        QCOMPARE(readReportList().size(), 2);
        QCOMPARE(viewer->caption(),
                 QStringLiteral("Report Viewer/Print (") + QDir::toNativeSeparators(homeFile("OpenQuery1.Txt")) + ')');
    }

    // A statement that mentions LOGIN runs in no mode, and in Grid mode the bill is not built.
    void loginIsRefusedInEveryMode()
    {
        auto& b = openBill();
        const QString login = QStringLiteral("select * from BR_CLIENT where CITY <> 'Login'");
        for (int mode : {0, 1, 2}) {
            fx->seam->clear();
            runByKeys(b, login, mode);
            QCOMPARE(fx->seam->boxes().size(), 1);
            QCOMPARE(fx->seam->boxes()[0].text, QStringLiteral("Invalid Login"));
            QCOMPARE(fx->seam->boxes()[0].style, 0);
            QCOMPARE(fx->seam->boxes()[0].title, QStringLiteral("VANTORA"));
            QCOMPARE(b.Text1->text(), login); // no bill run wrote its query over it
            b.Option2->setChecked(true); // back to Grid for the next round
            test::focus(b.Option2);
        }
        QVERIFY(fx->seam->inputs().isEmpty());
        QVERIFY(!QFileInfo::exists(homeFile("OpenQuery1.html")));
        QCOMPARE(b.msflexView->rows(), 5);
    }

    // A statement that is refused or fails: a critical box titled "Error " and the engine's
    // number, no file written, no name asked for, the database as it was.
    void refusedAndFailingStatementsShowTheirNumber_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("html, a write") << "delete from BR_BILLTRANS" << 1 << "Error 23";
        QTest::newRow("file, a write behind a select") << "select 1; drop table BR_CLIENT" << 2 << "Error 23";
        QTest::newRow("html, no such table") << "select * from BR_NOTHING" << 1 << "Error 1";
        QTest::newRow("file, no such column") << "select NOTHING from BR_CLIENT" << 2 << "Error 1";
    }
    void refusedAndFailingStatementsShowTheirNumber()
    {
        QFETCH(QString, statement);
        QFETCH(int, mode);
        QFETCH(QString, title);
        auto& b = openBill();
        runByKeys(b, statement, mode);
        QCOMPARE(fx->seam->boxes().size(), 1);
        QCOMPARE(fx->seam->boxes()[0].style, 16);
        QCOMPARE(fx->seam->boxes()[0].title, title);
        QVERIFY(fx->seam->inputs().isEmpty());
        QVERIFY(!QFileInfo::exists(homeFile("OpenQuery1.html")));
        QVERIFY(readReportList().isEmpty());
        QVERIFY(workingState().BranchConn.tableExists("BR_CLIENT"));
        auto count = workingState().BranchConn.prepare("SELECT count(*) FROM BR_BILLTRANS");
        QVERIFY(count.step());
        QVERIFY(count.getInt(0) > 0);
    }

    // An empty result: both files written empty of rows, the box says so, no viewer.
    void anEmptyResultInBothModes()
    {
        auto& b = openBill();
        const QString none = QStringLiteral("select * from BR_CLIENT where CLIENT = 'NOBODY'");
        runByKeys(b, none, 1);
        const Message noData{" Not any data selected for you for this Filter", 0, "No Data Found"};
        QCOMPARE(fx->boxes(), QStringList{noData.text});
        QCOMPARE(fx->seam->boxes()[0].title, noData.title);
        QCOMPARE(test::fileBytes(homeFile("OpenQuery1.html")), QByteArray("<table border=\"1\" width=\"100%\">\r\n"));

        fx->seam->clear();
        test::focus(b.Option3);
        test::key(Qt::Key_Down);
        test::key(Qt::Key_V, Qt::AltModifier);
        QCOMPARE(fx->seam->inputs().size(), 1);
        QCOMPARE(fx->boxes(), QStringList{noData.text});
        QVERIFY(QFileInfo(homeFile("OpenQuery1.Txt")).isFile());
        QCOMPARE(QFileInfo(homeFile("OpenQuery1.Txt")).size(), 0);
        QVERIFY(readReportList().isEmpty());
        QVERIFY(!forms::loadedWindow(win::frmReportViewer));
    }

    // The name asked for: Cancel writes nothing and says nothing; a file of the program is
    // refused as for every report.
    void theTypedNameIsCheckedAsEveryReports()
    {
        auto& b = openBill();
        fx->seam->answerInput(QString()); // Cancel
        runByKeys(b, kTaxLines, 2);
        QVERIFY(fx->boxes().isEmpty());
        QVERIFY(!QFileInfo::exists(homeFile("OpenQuery1.Txt")));

        const QByteArray param = test::fileBytes(homeFile("Param.txt"));
        fx->seam->answerInput(QStringLiteral("Param.txt"));
        test::focus(b.Option4);
        test::key(Qt::Key_V, Qt::AltModifier);
        QCOMPARE(fx->seam->boxes().size(), 1);
        QCOMPARE(fx->seam->boxes()[0].style, 16);
        QVERIFY(fx->boxes()[0].contains(QStringLiteral("one of the program's own files")));
        QCOMPARE(test::fileBytes(homeFile("Param.txt")), param);
        QVERIFY(readReportList().isEmpty());
    }

    // OpenQuery1.html is a report: a link in its place that leads into DATA is refused with a
    // box naming the file, one that leads out of the home is asked about; the file it leads to
    // keeps every byte. The export's own earlier file is replaced without a question.
    void theHtmlExportIsCheckedAsEveryReport()
    {
        auto& b = openBill();
        const QString html = homeFile("OpenQuery1.html");
        const QString database = fx->home->data() + QStringLiteral("/VANT012.mdb");
        const QByteArray branch = test::fileBytes(database);
        QVERIFY(QFile::link(database, html));
        runByKeys(b, kTaxLines, 1);
        QCOMPARE(fx->seam->boxes().size(), 1);
        QCOMPARE(fx->seam->boxes()[0].style, 16);
        QVERIFY(fx->boxes()[0].contains(QDir::toNativeSeparators(html)));
        QVERIFY(fx->boxes()[0].contains(QStringLiteral("one of the program's own files")));
        QCOMPARE(test::fileBytes(database), branch);
        QVERIFY(QFileInfo(html).isSymLink());

        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath(QStringLiteral("page.html"));
        QFile page(other);
        QVERIFY(page.open(QIODevice::WriteOnly) && page.write("another program's page") > 0);
        page.close();
        QVERIFY(QFile::remove(html) && QFile::link(other, html));
        fx->seam->clear();
        test::focus(b.Option3);
        test::key(Qt::Key_V, Qt::AltModifier); // answered No
        QCOMPARE(fx->seam->boxes().size(), 1);
        QCOMPARE(fx->seam->boxes()[0].style, 4);
        QVERIFY(fx->boxes()[0].contains(QStringLiteral("outside the program's folder")));
        QCOMPARE(test::fileBytes(other), QByteArray("another program's page"));

        QVERIFY(QFile::remove(html));
        for (int run = 0; run < 2; ++run) {
            fx->seam->clear();
            test::focus(b.Option3);
            test::key(Qt::Key_V, Qt::AltModifier);
            QCOMPARE(fx->boxes(), QStringList{" Check your File in " + QDir::toNativeSeparators(html)});
        }
    }

    // A query that runs long shows the box with Stop; Stop (clicked, or Esc or Enter typed in the
    // box) ends it with a box that says so, and nothing is written. Meanwhile the bill's window
    // stays.
    void aLongQueryCanBeStopped_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("key"); // 0: Stop clicked
        QTest::newRow("html, Stop clicked") << 1 << 0;
        QTest::newRow("file, Stop clicked") << 2 << 0;
        QTest::newRow("html, Esc") << 1 << int(Qt::Key_Escape);
        QTest::newRow("file, Enter") << 2 << int(Qt::Key_Return);
    }
    void aLongQueryCanBeStopped()
    {
        QFETCH(int, mode);
        QFETCH(int, key);
        forms::StopBox::setDelayMs(0);
        auto& b = openBill();
        bool clicked = false;
        // Pressed once the box is up: the query serves the event loop while it runs.
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("StopBox") || !w->isVisible())
                    continue;
                QVERIFY(w->isModal());
                press.stop();
                clicked = true;
                auto* stop = w->findChild<QPushButton*>(QStringLiteral("cmdStop"));
                if (key == 0)
                    QTest::mouseClick(stop, Qt::LeftButton);
                else
                    QTest::keyClick(stop, Qt::Key(key));
            }
        });
        press.start(5);
        runByKeys(b, QStringLiteral("select count(*) from (with recursive c(x) as (select 1 union all "
                                    "select x + 1 from c) select x from c)"),
                  mode);
        forms::StopBox::setDelayMs(2000);
        QVERIFY(clicked);
        QCOMPARE(fx->boxes(), QStringList{"The query was stopped."});
        QCOMPARE(fx->seam->boxes()[0].title, QStringLiteral("VANTORA")); // the clerk's doing: a plain box
        QCOMPARE(fx->seam->boxes()[0].style, 0);
        QVERIFY(fx->seam->inputs().isEmpty());
        QVERIFY(!QFileInfo::exists(homeFile("OpenQuery1.html")));
        QVERIFY(readReportList().isEmpty());
        QVERIFY(b.isLoaded());
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("StopBox") || !w->isVisible());
    }

    // The Stop box belongs to the bill's window and stands over it; minimised (a window manager offers it whatever
    // the box's flags say), it comes back at once, so Stop stays in reach.
    void aMinimisedStopBoxComesBack()
    {
        forms::StopBox::setDelayMs(0);
        auto& b = openBill();
        int looks = 0;
        bool minimised = false, back = false, owned = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("StopBox") || !w->isVisible())
                    continue;
                owned = w->parentWidget() == b.root()->window() &&
                        (w->geometry().center() - b.root()->mapToGlobal(b.root()->rect().center())).manhattanLength() <= 8;
                if (!minimised) {
                    w->setWindowState(Qt::WindowMinimized);
                    minimised = w->isMinimized();
                } else if (++looks > 3) {
                    back = !w->isMinimized() && w->isVisible();
                    look.stop();
                    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdStop")), Qt::LeftButton);
                }
            }
        });
        look.start(10);
        runByKeys(b, QStringLiteral("select count(*) from (with recursive c(x) as (select 1 union all "
                                    "select x + 1 from c) select x from c)"),
                  1);
        forms::StopBox::setDelayMs(2000);
        QVERIFY(owned);
        QVERIFY(minimised);
        QVERIFY(back);
        QCOMPARE(fx->boxes(), QStringList{"The query was stopped."});
    }
};

QTEST_MAIN(BillQueryTest)
#include "bill_query_qtest.moc"
