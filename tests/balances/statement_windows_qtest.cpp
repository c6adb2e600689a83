// The debit, credit and combined statement windows: their defaults, OK (file, report list,
// viewer), the typed path's checks and failures, and the ways out.
#include "BalancesWindowFixture.h"
#include "ExpectedFile.h"

#include "balances/windows/BalanceStatementWindow.h"
#include "balances/windows/CombinedStatementWindow.h"
#include "platform/Home.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/Twips.h"
#include "reports/list/ReportList.h"

#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QTest>

using namespace vantora;
using namespace vantora::balances;
using test::Acct;
using test::BalancesWindowFixture;

namespace {

// The debit (FRM4RORCO) and credit (FRM4RORCOC) forms are both BalanceStatementWindow, so the cast
// is meant only for those names.
BalanceStatementWindow& statement(const char* name)
{
    return static_cast<BalanceStatementWindow&>(*forms::windowNamed(name));
}

CombinedStatementWindow& combined()
{
    return forms::form<CombinedStatementWindow>();
}

QString drive(const QString& file)
{
    return Home::root() + QStringLiteral("/drives/C/") + file;
}

} // namespace

class StatementWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // D1 and C1 are a debit and a credit in CM branch 12. M1 is a debit in MCX branch 7, and M2 a
    // credit in MCX branch 12.
    void init()
    {
        fx.setUp();
        fx.branch->add(Acct{"D1", "DEBIT ONE", -10.0, "CM", 12});
        fx.branch->add(Acct{"C1", "CREDIT ONE", 20.0, "CM", 12});
        fx.branch->add(Acct{"M1", "MCX DEBIT", -30.0, "MCX", 7});
        fx.branch->add(Acct{"M2", "MCX CREDIT", 40.0, "MCX", 12});
    }
    void cleanup() { fx.tearDown(); }

    void eachSegmentProposesItsOwnFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        // The form name picks the side and the working segment picks the file. For example, credit
        // with FOC proposes C:\FOCCBS.TXT.
        QTest::newRow("debit NSE") << "FRM4RORCO" << "CM" << "C:\\CMDBS.TXT" << "DEBIT BALANCE STATEMENT";
        QTest::newRow("debit MCX") << "FRM4RORCO" << "MCX" << "C:\\MCXDBS.TXT" << "DEBIT BALANCE STATEMENT";
        QTest::newRow("credit BSE F&O") << "FRM4RORCOC" << "BF" << "C:\\BFCBS.TXT" << "CREDIT BALANCE STATEMENT";
        QTest::newRow("credit NCDEX") << "FRM4RORCOC" << "FOC" << "C:\\FOCCBS.TXT" << "CREDIT BALANCE STATEMENT";
    }
    void eachSegmentProposesItsOwnFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, segment);
        QFETCH(QString, path);
        QFETCH(QString, caption);
        // SegCode is set before showForm, and the proposed path is read after it.
        workingState().SegCode = segment;
        BalanceStatementWindow& w = statement(name.toLatin1().constData());
        QVERIFY(test::showForm(w));
        QCOMPARE(w.FILEPATH->text(), path);
        // The date proposed is today.
        QCOMPARE(w.ASON->value(), QDate::currentDate());
        QCOMPARE(w.caption(), caption);
        QCOMPARE(w.checkControls(), QString());
    }

    void okWritesRecordsOpensTheViewerAndCloses()
    {
        workingState().SegCode = QStringLiteral("MCX");
        BalanceStatementWindow& w = statement(win::FRM4RORCOC);
        QVERIFY(test::showForm(w));
        // The spaces around the path must be trimmed before writing and recording.
        w.FILEPATH->setText(QStringLiteral("  C:\\MCXCBS.TXT "));
        w.ASON->setValue(QDate(2024, 2, 29));
        // Alt+O presses OK. The file is written and recorded, the viewer opens and the window
        // unloads, all without a message.
        test::key(Qt::Key_O, Qt::AltModifier);
        QVERIFY(fx.seam->boxes().isEmpty());
        QVERIFY(!w.isLoaded());
        QVERIFY(fx.shown(win::frmReportViewer));
        QCOMPARE(reports::readReportList(), QStringList{"C:\\MCXCBS.TXT"});
        const QByteArray text = test::fileBytes(drive("MCXCBS.TXT"));
        // The heading shows the date as dd-MM-yyyy.
        QVERIFY(text.contains("CREDIT BALANCE STATEMENT AS ON DATE:  29-02-2024   BRANCH:12      Page: 1"));
        QVERIFY(text.contains("M2       MCX CREDIT"));
        // M1 is a debit, so the credit statement leaves it out.
        QVERIFY(!text.contains("M1"));
        QCOMPARE(forms::mousePointer(), forms::vbDefault);
    }

    void aPathThatCannotHoldTheStatementIsRefusedAndNothingIsRecorded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("start");
        // An empty start matches any message. Only the missing folder must give the write error.
        QTest::newRow("a folder") << "C:\\VBTEMP" << "";
        QTest::newRow("the report list") << "C:\\VBTEMP\\RecPrnFile.txt" << "";
        QTest::newRow("a missing folder") << "M:\\FOCOM\\DBS.TXT" << "Cannot write the report";
    }
    void aPathThatCannotHoldTheStatementIsRefusedAndNothingIsRecorded()
    {
        QFETCH(QString, path);
        QFETCH(QString, start);
        // VBTEMP is created so the first two rows name things that exist.
        QDir().mkpath(drive("VBTEMP"));
        BalanceStatementWindow& w = statement(win::FRM4RORCO);
        QVERIFY(test::showForm(w));
        w.FILEPATH->setText(path);
        test::click(w.Command1);
        QCOMPARE(fx.seam->boxes().size(), 1);
        QCOMPARE(fx.seam->boxes()[0].style, 16);
        QVERIFY(fx.seam->boxes()[0].text.startsWith(start));
        // Nothing is recorded and the viewer is not loaded while the path is refused.
        QVERIFY(w.isVisible()); // the user may correct the path
        QVERIFY(reports::readReportList().isEmpty());
        QVERIFY(!fx.loaded(win::frmReportViewer));
    }

    void anotherProgramsFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        const QString other = drive("NOTES.TXT");
        fx.home->write("drives/C/NOTES.TXT", "my notes\r\n");
        BalanceStatementWindow& w = statement(win::FRM4RORCO);
        QVERIFY(test::showForm(w));
        w.FILEPATH->setText(QStringLiteral("C:\\NOTES.TXT"));
        fx.seam->answer(7); // No
        test::click(w.Command1);
        QCOMPARE(fx.seam->boxes().size(), 1);
        // A file that is not a statement brings a question first. Answering No leaves the notes
        // byte for byte.
        QCOMPARE(fx.seam->boxes()[0].style, 4);
        QCOMPARE(test::fileBytes(other), QByteArray("my notes\r\n"));
        fx.seam->answer(6); // Yes
        test::click(w.Command1);
        // After Yes the statement replaces the notes. The path is recorded once, because the
        // refused run recorded nothing.
        QVERIFY(test::fileBytes(other).contains("DEBIT ONE"));
        QCOMPARE(reports::readReportList(), QStringList{"C:\\NOTES.TXT"});
    }

    void aFailingQueryIsSaidAndTheOldFileStays()
    {
        const QString file = drive("CMDBS.TXT");
        fx.home->write("drives/C/CMDBS.TXT", "yesterday\r\n");
        // Without ACMFAS the query fails. The old file keeps its text, nothing is recorded and the
        // pointer returns to default.
        fx.branch->db().exec("DROP TABLE ACMFAS");
        BalanceStatementWindow& w = statement(win::FRM4RORCO);
        QVERIFY(test::showForm(w));
        test::click(w.Command1);
        QCOMPARE(fx.seam->boxes().size(), 1);
        QVERIFY(fx.seam->boxes()[0].text.contains("no such table"));
        QCOMPARE(test::fileBytes(file), QByteArray("yesterday\r\n"));
        QVERIFY(reports::readReportList().isEmpty());
        QCOMPARE(forms::mousePointer(), forms::vbDefault);
    }

    void escCloses()
    {
        BalanceStatementWindow& w = statement(win::FRM4RORCO);
        QVERIFY(test::showForm(w));
        // Esc still closes the window while the path box has the focus.
        QVERIFY(test::focus(w.FILEPATH));
        test::key(Qt::Key_Escape);
        QVERIFY(!w.isLoaded());
    }

    void combinedStatementLoadsItsDefaultsWithNseChosen()
    {
        CombinedStatementWindow& w = combined();
        QVERIFY(test::showForm(w));
        QCOMPARE(w.caption(), QStringLiteral("DEBIT BALANCE STATEMENT"));
        QCOMPARE(w.FILEPATH->text(), QStringLiteral("C:\\ADBS.TXT"));
        QCOMPARE(w.ASON->value(), QDate::currentDate());
        // The branch range is proposed from debit rows only: M1's branch 7 is the lowest and D1's
        // 12 the highest. The credits C1 and M2 do not count.
        QCOMPARE(w.TXTBF->text(), QStringLiteral("7"));  // M1 in MCX
        QCOMPARE(w.TXTBT->text(), QStringLiteral("12"));
        QVERIFY(w.OPTN->isChecked());
        // The options stand in the frame's right part, which shows only the left edge of NSE.
        for (QRadioButton* o : {w.OPTN(), w.OPTB(), w.OPTF()})
            QVERIFY(o->isVisible());
        // 4200 and 120 twips go through forms::twips so the position compares in pixels.
        QCOMPARE(w.OPTB->pos(), QPoint(forms::twips(4200), forms::twips(120)));
        QCOMPARE(w.checkControls(), QString());
        // Enter moves on from the path and the date; Tab from CANCEL reaches the chosen option,
        // and Enter there moves on again.
        QVERIFY(test::focus(w.FILEPATH));
        test::key(Qt::Key_Return);
        QCOMPARE(test::focusedName(), QStringLiteral("ASON"));
        QVERIFY(test::focus(w.CMDCANCEL));
        // Tab from CANCEL lands on OPTN, the checked option, since the radio group takes the focus
        // at its checked button.
        test::key(Qt::Key_Tab);
        QCOMPARE(test::focusedName(), QStringLiteral("OPTN"));
        test::key(Qt::Key_Return);
        QVERIFY(test::focusedName() != QStringLiteral("OPTN"));
        QVERIFY(w.isVisible());
    }

    void combinedStatementIsHeadedForTheOptionChosenByItsKey_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("company");
        QTest::addColumn<QByteArray>("heading");
        QTest::addColumn<QByteArray>("account"); // D1: 10.00 Dr in NSE, no BSE or F&O row
        // The chosen segment's balance becomes the first column and names the company line. D1's
        // 10.00 Dr sits wherever NSE falls in that order.
        QTest::newRow("Alt+B") << Qt::Key_B << "OPTB" << QByteArray("VANTORA STOCKS PVT LTD. - BSE\r\n")
                               << QByteArray(" BSE BALANCE       NSE BALANCE        FO BALANCE\r\n")
                               << QByteArray("D1     DEBIT ONE                     0.00            10.00 Dr           0.00   \r\n");
        QTest::newRow("Alt+F") << Qt::Key_F << "OPTF"
                               << QByteArray("VANTORA STOCKS PVT. LTD. - FUTURE AND OPTIONS\r\n")
                               << QByteArray(" FO BALANCE       NSE BALANCE        BSE BALANCE\r\n")
                               << QByteArray("D1     DEBIT ONE                     0.00            10.00 Dr           0.00   \r\n");
        QTest::newRow("Alt+N") << Qt::Key_N << "OPTN" << QByteArray("VANTORA STOCKS PVT LTD. - NSE\r\n")
                               << QByteArray(" NSE BALANCE       BSE BALANCE        FO BALANCE\r\n")
                               << QByteArray("D1     DEBIT ONE                    10.00 Dr          0.00              0.00   \r\n");
    }
    void combinedStatementIsHeadedForTheOptionChosenByItsKey()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QString, chosen);
        QFETCH(QByteArray, company);
        QFETCH(QByteArray, heading);
        QFETCH(QByteArray, account);
        CombinedStatementWindow& w = combined();
        QVERIFY(test::showForm(w));
        // Another option first, so that the key has something to change.
        test::key(key == Qt::Key_F ? Qt::Key_B : Qt::Key_F, Qt::AltModifier);
        test::key(key, Qt::AltModifier);
        // The access key both checks the option and moves the focus to it.
        QCOMPARE(test::focusedName(), chosen);
        QCOMPARE(w.root()->findChild<QRadioButton*>(chosen)->isChecked(), true);
        test::key(Qt::Key_O, Qt::AltModifier);
        QVERIFY(fx.seam->boxes().isEmpty());
        const QByteArray text = test::fileBytes(drive("ADBS.TXT"));
        // The file starts with an empty line, then twenty spaces and the company line.
        QVERIFY2(text.startsWith("\r\n" + QByteArray(20, ' ') + company), text.constData());
        // The column heading follows A/C NO.NAME and twenty spaces.
        QVERIFY2(text.contains("\r\nA/C NO.NAME" + QByteArray(20, ' ') + heading), text.constData());
        QVERIFY2(text.contains(account), text.constData());
        // The choice stays for the next run in the same window.
        QVERIFY(w.isVisible());
        QCOMPARE(w.root()->findChild<QRadioButton*>(chosen)->isChecked(), true);
    }

    // An option's access key chooses it and takes the focus from the path, the date or a
    // button, though only the chosen option is the group's tab stop.
    void combinedStatementsOptionKeysTakeTheFocusFromAnywhere_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("chosen");
        // Each of four focus starting points is tried with Alt+B and Alt+F. OPTN is already
        // checked at load.
        for (const char* from : {"FILEPATH", "ASON", "Command1", "CMDCANCEL"}) {
            QTest::addRow("Alt+B from %s", from) << from << Qt::Key_B << "OPTB";
            QTest::addRow("Alt+F from %s", from) << from << Qt::Key_F << "OPTF";
        }
    }
    void combinedStatementsOptionKeysTakeTheFocusFromAnywhere()
    {
        QFETCH(QString, from);
        QFETCH(Qt::Key, key);
        QFETCH(QString, chosen);
        CombinedStatementWindow& w = combined();
        QVERIFY(test::showForm(w));
        // Once the chosen option has had the focus, it alone is the group's tab stop.
        QVERIFY(test::focus(w.OPTN));
        // The focus then moves away to the starting control before the key is pressed.
        QVERIFY(test::focus(w.root()->findChild<QWidget*>(from)));
        test::key(key, Qt::AltModifier);
        QVERIFY(w.root()->findChild<QRadioButton*>(chosen)->isChecked());
        QCOMPARE(test::focusedName(), chosen);
        QVERIFY(fx.seam->boxes().isEmpty());
    }

    void combinedStatementStaysOpenForAnotherRun()
    {
        CombinedStatementWindow& w = combined();
        QVERIFY(test::showForm(w));
        w.ASON->setValue(QDate(2025, 3, 31));
        test::key(Qt::Key_O, Qt::AltModifier);
        // Two OK presses in a row: the window stays, the file is written twice and both runs are
        // recorded.
        test::key(Qt::Key_O, Qt::AltModifier);
        QVERIFY(fx.seam->boxes().isEmpty());
        QVERIFY(w.isVisible());
        QCOMPARE(reports::readReportList(), (QStringList{"C:\\ADBS.TXT", "C:\\ADBS.TXT"}));
        const QByteArray text = test::fileBytes(drive("ADBS.TXT"));
        // BRANCH: shows 7, the lowest debit branch proposed in TXTBF.
        QVERIFY(text.contains("DEBIT BALANCE STATEMENT AS ON DATE:  31-03-2025   BRANCH:7    Page: 1"));
        QVERIFY(text.contains("D1     DEBIT ONE                    10.00 Dr"));
        QCOMPARE(forms::mousePointer(), forms::vbDefault);
    }

    void combinedStatementFailureRestoresThePointer()
    {
        CombinedStatementWindow& w = combined();
        QVERIFY(test::showForm(w));
        // The table is dropped only after showForm, so it is the OK run that meets the failure.
        fx.branch->db().exec("DROP TABLE ACMFAS");
        test::click(w.Command1);
        QCOMPARE(fx.seam->boxes().size(), 1);
        // After the failure the pointer is back to default and nothing is recorded.
        QCOMPARE(forms::mousePointer(), forms::vbDefault);
        QVERIFY(reports::readReportList().isEmpty());
    }

    void combinedStatementCancelAndEscGoBackToTheSegmentMenu_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("CANCEL") << false;
        QTest::newRow("Esc") << true;
    }
    void combinedStatementCancelAndEscGoBackToTheSegmentMenu()
    {
        QFETCH(bool, esc);
        CombinedStatementWindow& w = combined();
        QVERIFY(test::showForm(w));
        if (esc)
            test::key(Qt::Key_Escape);
        else
            test::key(Qt::Key_C, Qt::AltModifier);
        QVERIFY(!w.isLoaded());
        // Both ways unload the window and show the segment menu, FRMSDB.
        QVERIFY(fx.shown(win::FRMSDB));
    }

private:
    BalancesWindowFixture fx;
};

QTEST_MAIN(StatementWindowsTest)
#include "statement_windows_qtest.moc"
