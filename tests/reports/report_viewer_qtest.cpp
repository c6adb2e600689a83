// The report viewer driven by keys: the report list, showing, Find, Open Report, Clear Recent,
// Print through a stub print command, Calc, the fold button, Exit and Esc.
#include "ReportsWindowFixture.h"
#include "StubPrint.h"

#include "reports/list/ReportList.h"
#include "reports/windows/LedgerRequestWindow.h"
#include "reports/windows/ReportViewerWindow.h"

#include <QScrollBar>
#include <QtTest>

using namespace vantora;
using reports::ReportViewerWindow;

namespace {

// Every slot reaches the viewer through this, so each check reads the form that forms::form holds
// at that moment.
ReportViewerWindow& viewer()
{
    return forms::form<ReportViewerWindow>();
}

// The tags and the ampersand check that the viewer shows plain text and not markup; the CRLF line
// ends and the closing form-feed line check that the text is cleaned without losing anything else.
const QByteArray kReport = "\r\n                VANTORA STOCKS PVT LTD. - CAPITAL MARKET - NSE\r\n"
                           "<b>not bold</b> & <i>no markup</i>\r\nLAST LINE\r\n\x0c\r\n";

} // namespace

// Each slot gets a new ReportsWindows fixture from init and drops it in cleanup, so reports,
// settings, seam answers and message boxes do not leak from one slot into the next.
class ReportViewerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ReportsWindows> fx;

    // Writes the report beside the home and records it in the report list.
    QString recorded(const QString& name, const QByteArray& bytes = kReport)
    {
        // The file is written first and then recorded; qFatal stops the run on a failed record,
        // because every later check depends on the list.
        fx->home->write(name, bytes);
        QString error;
        const QString path = fx->home->path(name);
        if (!reports::recordReport(path, &error))
            qFatal("%s", qPrintable(error));
        return path;
    }

private slots:
    void init() { fx = std::make_unique<test::ReportsWindows>(); }
    void cleanup() { fx.reset(); }

    void opensOnTheNewestReportAsPlainText()
    {
        recorded("A.TXT", "first report\r\n");
        const QString b = recorded("CMLEDGER.TXT");
        QVERIFY(test::showForm(viewer()));
        // List2 shows file names and the hidden List1 holds the full paths in the same rows; the
        // report recorded last sits in the last row, which starts selected.
        QCOMPARE(viewer().List2->count(), 2);
        QCOMPARE(viewer().List2->item(1)->text(), QStringLiteral("CMLEDGER.TXT"));
        QCOMPARE(viewer().List1->item(1)->text(), b);
        QVERIFY(!viewer().List1->isVisible());
        QCOMPARE(viewer().List2->currentRow(), 1);
        QCOMPARE(viewer().caption(), "Report Viewer/Print (" + b + ")");
        // Worked case: once '\r' is removed, kReport ends in "\x0c\n", and chopped(1) drops that
        // last '\n', so the page ends with the form feed.
        QCOMPARE(viewer().wb1->toPlainText(), QString::fromLatin1(kReport).remove('\r').chopped(1));
        QVERIFY(viewer().wb1->isReadOnly());
        QVERIFY(viewer().wb1->font().fixedPitch() || QFontInfo(viewer().wb1->font()).fixedPitch());
        QVERIFY(fx->boxes().isEmpty());

        // Within a second the report is scrolled to its end and the list has the keyboard.
        QTRY_VERIFY_WITH_TIMEOUT(viewer().scrolledToEnd(), 3000);
        QCOMPARE(test::focusedName(), QStringLiteral("List2"));
        // Up moves the list to row 0; both the text and the caption switch to A.TXT.
        test::key(Qt::Key_Up);
        QCOMPARE(viewer().wb1->toPlainText(), QStringLiteral("first report"));
        QCOMPARE(viewer().caption(), "Report Viewer/Print (" + fx->home->path("A.TXT") + ")");
    }

    void listStopsAtTheFirstEmptyLineAndMissingReportsAreSaid()
    {
        // Reading stops at the empty line, so only GONE.TXT is listed; it cannot be shown, so a
        // box appears and the caption falls back to the segment caption.
        fx->home->write("drives/C/VBTEMP/RecPrnFile.txt", "C:\\GONE.TXT\r\n\r\nC:\\NEVER.TXT\r\n");
        QVERIFY(test::showForm(viewer()));
        QCOMPARE(viewer().List2->count(), 1);
        QCOMPARE(viewer().List2->item(0)->text(), QStringLiteral("GONE.TXT"));
        QCOMPARE(fx->boxes(), QStringList{"File Not In This Path"});
        QCOMPARE(viewer().caption(), QStringLiteral("VIEW AND PRINT REPORT - NSE"));
    }

    // Each row pairs a segment code with the caption shown when the list is empty; MCX leaves
    // nothing after the dash.
    void captionWithoutReportsFollowsTheSegment_data()
    {
        QTest::addColumn<QString>("seg");
        QTest::addColumn<QString>("caption");
        QTest::newRow("CM") << "CM" << "VIEW AND PRINT REPORT - NSE";
        QTest::newRow("BM") << "BM" << "VIEW AND PRINT REPORT - BSE";
        QTest::newRow("FO") << "FO" << "VIEW AND PRINT REPORT - FO";
        QTest::newRow("MCX") << "MCX" << "VIEW AND PRINT REPORT - ";
    }
    void captionWithoutReportsFollowsTheSegment()
    {
        QFETCH(QString, seg);
        QFETCH(QString, caption);
        // The segment is set before showing because the caption is chosen when the form is shown.
        workingState().SegCode = seg;
        QVERIFY(test::showForm(viewer()));
        QCOMPARE(viewer().caption(), caption);
        QCOMPARE(viewer().List2->count(), 0);
        QVERIFY(viewer().wb1->toPlainText().isEmpty());
    }

    void printSendsTheSelectedReportToThePrintCommand()
    {
        test::StubPrint stub;
        fx->setSetting("commands/print", stub.command());
        const QString path = recorded("CMLEDGER.TXT");
        recorded("OTHER.TXT", "other\r\n");
        QVERIFY(test::showForm(viewer()));
        QVERIFY(test::focus(viewer().List2()));
        // OTHER.TXT, recorded last, starts selected, so one Up puts the ledger in focus.
        test::key(Qt::Key_Up); // the ledger
        // Open Report shows another file; Print still prints the entry of the list.
        fx->home->write("elsewhere.txt", "somewhere else\r\n");
        // This queues the path that the next Open Report file dialog returns.
        fx->seam->answerFile(fx->home->path("elsewhere.txt"));
        test::key(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(viewer().wb1->toPlainText(), QStringLiteral("somewhere else"));
        test::key(Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(stub.ran() && !stub.arguments().isEmpty(), 10000);
        // The stub receives "-o raw" and the list entry's path, not the file opened by Open
        // Report, and the bytes it prints are the file's bytes with their CRs and form feed.
        QCOMPARE(stub.arguments(), (QStringList{"-o", "raw", path}));
        QTRY_COMPARE_WITH_TIMEOUT(stub.printedBytes(), kReport, 10000);
        // A short pause gives any late message box time to appear before checking that there are
        // none.
        QTest::qWait(100);
        QCOMPARE(fx->boxes(), QStringList());
    }

    void aFailedPrintIsSaid_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("box");
        // The rows cover a command that exits nonzero with text on stderr, a program that cannot
        // start, and an empty command.
        QTest::newRow("exit code") << "sh -c \"echo 'lp: The printer does not exist.' >&2; exit 1\" sh"
                                   << "sh failed (exit code 1): lp: The printer does not exist.";
        QTest::newRow("not started") << "/no/such/lp -o raw" << "Cannot start /no/such/lp";
        QTest::newRow("no command") << "" << "Nothing printed: no print command is set in Settings.ini.";
    }
    void aFailedPrintIsSaid()
    {
        QFETCH(QString, command);
        QFETCH(QString, box);
        fx->setSetting("commands/print", command);
        recorded("CMLEDGER.TXT");
        QVERIFY(test::showForm(viewer()));
        QVERIFY(test::focus(viewer().List2()));
        test::key(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(fx->seam->boxes().size(), 1, 10000);
        // startsWith is used because the box text may carry more after the expected opening.
        QVERIFY2(fx->boxes()[0].startsWith(box), qPrintable(fx->boxes()[0]));
        QCOMPARE(fx->seam->boxes()[0].style, 16);
    }

    void printOfAReportThatIsGoneIsSaidAndNothingRuns()
    {
        test::StubPrint stub;
        fx->setSetting("commands/print", stub.command());
        const QString path = recorded("CMLEDGER.TXT");
        QVERIFY(test::showForm(viewer()));
        // The report is deleted after the viewer has listed it, so Print finds the file gone only
        // when the key is pressed.
        QFile::remove(path);
        QVERIFY(test::focus(viewer().List2()));
        test::key(Qt::Key_P, Qt::AltModifier);
        QCOMPARE(fx->boxes(), QStringList{"Nothing printed: the report " + path + " does not exist."});
        // The wait gives a wrongly started print command time to run before checking that the stub
        // never did.
        QTest::qWait(200);
        QVERIFY(!stub.ran());
    }

    void openReportNeverCreatesAFile()
    {
        QVERIFY(test::showForm(viewer()));
        const QString missing = fx->home->path("missing.txt");
        fx->seam->answerFile(missing);
        QVERIFY(test::focus(viewer().List2()));
        test::key(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(fx->boxes(), QStringList{"File Not In This Path"});
        QVERIFY(!QFile::exists(missing));
        // Exactly one file dialog was asked for, and the missing answer was only reported, never
        // created.
        QCOMPARE(fx->seam->fileDialogs().size(), 1);
    }

    void clearRecentEmptiesTheListButKeepsThePage()
    {
        recorded("CMLEDGER.TXT");
        QVERIFY(test::showForm(viewer()));
        const QString shown = viewer().wb1->toPlainText();
        const QString caption = viewer().caption();
        QVERIFY(test::focus(viewer().List2()));
        // Clear Recent and Calc share Alt+C: it moves between them, Enter presses.
        test::key(Qt::Key_C, Qt::AltModifier);
        if (test::focusedName() != QLatin1String("Command1"))
            test::key(Qt::Key_C, Qt::AltModifier);
        QCOMPARE(test::focusedName(), QStringLiteral("Command1"));
        QCOMPARE(viewer().List1->count(), 1);
        test::key(Qt::Key_Return);
        // Enter clears both lists and empties the list file to zero bytes, yet the page and the
        // caption shown before are kept.
        QCOMPARE(viewer().List1->count(), 0);
        QCOMPARE(viewer().List2->count(), 0);
        QCOMPARE(test::fileBytes(reports::reportListPath()), QByteArray());
        QCOMPARE(viewer().wb1->toPlainText(), shown);
        QCOMPARE(viewer().caption(), caption);
        // Print with nothing selected does nothing.
        test::key(Qt::Key_P, Qt::AltModifier);
        QCOMPARE(fx->boxes(), QStringList());
    }

    void findLooksFromTheCursorAndAroundWithCtrlF()
    {
        recorded("CMLEDGER.TXT");
        QVERIFY(test::showForm(viewer()));
        QVERIFY(test::focus(viewer().wb1()));
        // With the cursor at the end, "markup" can be found only by going around to the start of
        // the report.
        viewer().wb1->moveCursor(QTextCursor::End);
        fx->seam->answerInput("markup");
        test::key(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(viewer().wb1->textCursor().selectedText(), QStringLiteral("markup"));
        QCOMPARE(test::focusedName(), QStringLiteral("wb1"));
        QCOMPARE(fx->seam->inputs().size(), 1);

        fx->seam->answerInput("NOT THERE");
        QVERIFY(test::focus(viewer().List2()));
        // Alt+F presses the Find button from the list; a phrase that is not found is quoted back
        // in the box.
        test::key(Qt::Key_F, Qt::AltModifier); // the Find button
        QCOMPARE(fx->boxes(), QStringList{"\"NOT THERE\" is not in the report."});
    }

    void foldingAndUnfoldingGiveBackTheLayout()
    {
        QVERIFY(test::showForm(viewer()));
        const QRect panel = viewer().Frame1->geometry();
        const QRect view = viewer().wb1->geometry();
        // The first click folds the panel down to the button's size, and the report keeps its
        // top-left corner but grows taller; the second click must bring back both geometries
        // exactly.
        test::click(viewer().Command2());
        QCOMPARE(viewer().Command2->text(), QStringLiteral(">>"));
        QCOMPARE(viewer().Frame1->size(), viewer().Command2->size());
        QCOMPARE(viewer().wb1->pos(), view.topLeft());
        QVERIFY(viewer().wb1->height() > view.height());
        test::click(viewer().Command2());
        QCOMPARE(viewer().Command2->text(), QStringLiteral("<<"));
        QCOMPARE(viewer().Frame1->geometry(), panel);
        QCOMPARE(viewer().wb1->geometry(), view);
    }

    void calcStartsTheCalculatorOrSaysThereIsNone()
    {
        QVERIFY(test::showForm(viewer()));
        // "true" exits at once with success, so starting the calculator shows no box.
        fx->setSetting("commands/calculator", "true");
        test::click(viewer().CMDCALC());
        QCOMPARE(fx->boxes(), QStringList());

        const QByteArray path = qgetenv("PATH");
        // PATH is emptied of real folders so that the command cannot be found, and it is restored
        // straight after the click, before the comparison that could fail.
        qputenv("PATH", "/nonexistent");
        fx->setSetting("commands/calculator", "no-such-calculator");
        test::click(viewer().CMDCALC());
        qputenv("PATH", path);
        QCOMPARE(fx->boxes(), QStringList{"No calculator was found. Set the calculator command in Settings.ini."});
    }

    void exitAndEscCloseTheViewerAndHideTheLedgerWindow_data()
    {
        // Rows choose between Esc and Alt+X, which must close the viewer in the same way.
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << true;
        QTest::newRow("Exit") << false;
    }
    void exitAndEscCloseTheViewerAndHideTheLedgerWindow()
    {
        QFETCH(bool, esc);
        fx->openEmpty("CM");
        auto& ledger = forms::form<reports::LedgerRequestWindow>();
        ledger.show();
        QVERIFY(test::showForm(viewer()));
        QVERIFY(test::focus(viewer().List2()));
        // Closing unloads the viewer and hides the ledger request window, but leaves that window
        // loaded.
        test::key(esc ? Qt::Key_Escape : Qt::Key_X, esc ? Qt::NoModifier : Qt::AltModifier);
        QVERIFY(!viewer().isLoaded());
        QVERIFY(ledger.isLoaded());
        QVERIFY(!ledger.isVisible());
    }
};

QTEST_MAIN(ReportViewerTest)
#include "report_viewer_qtest.moc"
