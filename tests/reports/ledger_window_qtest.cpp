// The ledger window (FORM44) driven by keys: the request from the window and from other
// windows, its defaults, its refusals and its ways back.
#include "ReportsWindowFixture.h"

#include "app/windows/BalanceReportMenu.h"
#include "platform/forms/Navigation.h"
#include "reports/windows/LedgerRequestWindow.h"

#include <QtTest>

using namespace vantora;
using reports::LedgerRequestWindow;

namespace {

// The window instance that forms::form hands out; every call here reaches that same window, so a
// test's steps act on one window's fields and state.
LedgerRequestWindow& ledger()
{
    return forms::form<LedgerRequestWindow>();
}

// Maps a case name to its expected statement under the test data path, e.g. "mcx_credit_opening"
// gives reports/ledger/mcx_credit_opening/expected.txt.
QString expectedOf(const char* name)
{
    return test::testDataPath(QStringLiteral("reports/ledger/%1/expected.txt").arg(QLatin1String(name)));
}

// Types the account into the focused account field and presses Enter.
void typeAccountAndEnter(const QString& account)
{
    // QVERIFY returns from this helper alone when focus fails, so the typing and Enter are skipped
    // while the calling test goes on with the failure recorded.
    QVERIFY(test::focus(ledger().Text1()));
    test::type(account);
    test::key(Qt::Key_Return);
}

} // namespace

// Each slot gets a fresh ReportsWindows fixture in init and loses it in cleanup, so the opened
// case, the home folder and the recorded boxes of one slot never reach the next.
class LedgerWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ReportsWindows> fx;

private slots:
    void init() { fx = std::make_unique<test::ReportsWindows>(); }
    void cleanup() { fx.reset(); }

    // Opening the FOC case: the caption and the file name FOCOMLEDGER.TXT both follow the segment,
    // and focus starts in the account field.
    void loadsWithThePeriodOfAllTransactionsAndTheSegmentsPathAndCaption()
    {
        fx->openCase("cm_narrations_and_zero_balance", "FOC");
        QVERIFY(test::showForm(ledger()));
        QCOMPARE(ledger().caption(), QStringLiteral("FOCOM - VANTORA COMMODITIES BROKERS PVT LTD"));
        QCOMPARE(ledger().FILEPATH->text(), fx->home->path("FOCOMLEDGER.TXT"));
        // The period defaults to the span of the case's transactions, 30/03/2024 to 01/05/2024,
        // and the field shows it as dd/mm/yyyy.
        QCOMPARE(ledger().PERIODFROM->value(), QDate(2024, 3, 30));
        QCOMPARE(ledger().date2->value(), QDate(2024, 5, 1));
        QCOMPARE(ledger().PERIODFROM->text(), QStringLiteral("30/03/2024"));
        QCOMPARE(test::focusedName(), QStringLiteral("Text1"));
    }

    // Alt with a letter that is no access key of the window types nothing into the account.
    void anAltLetterThatNamesNothingTypesNothing()
    {
        fx->openCase("cm_narrations_and_zero_balance", "CM");
        QVERIFY(test::showForm(ledger()));
        QVERIFY(test::focus(ledger().Text1()));
        test::type(QStringLiteral("S1"));
        // Alt+Z names no control of this window, so Text1 keeps "S1", focus stays there and no box
        // appears.
        test::key(Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(ledger().Text1->text(), QStringLiteral("S1"));
        QCOMPARE(test::focusedName(), QStringLiteral("Text1"));
        QVERIFY(fx->boxes().isEmpty());
    }

    void anEmptyTransactionTableLeavesThePeriodAtToday()
    {
        // With no transactions there is no span to take, so both ends of the period fall back to
        // today and no box is raised.
        fx->openEmpty("CM");
        QVERIFY(test::showForm(ledger()));
        QCOMPARE(ledger().PERIODFROM->value(), QDate::currentDate());
        QCOMPARE(ledger().date2->value(), QDate::currentDate());
        QVERIFY(fx->boxes().isEmpty());
    }

    void typedAccountWritesTheStatementAndHandsItToTheGrid()
    {
        // Registering GridProbe gives the request a grid to hand the statement to; without it the
        // request stops at the written file, as the test after the next one shows.
        forms::registerForm<test::GridProbe>();
        fx->openCase("cm_narrations_and_zero_balance", "CM");
        QVERIFY(test::showForm(ledger()));
        QVERIFY(test::focus(ledger().PERIODFROM()));
        ledger().PERIODFROM->setValue(QDate(2024, 4, 1));
        ledger().date2->setValue(QDate(2024, 4, 30));
        // The account is typed in lower case with a quote; the grid receives it exactly as typed,
        // and the file matches the case's expected statement.
        typeAccountAndEnter("ab'12");
        QCOMPARE(fx->boxes(), QStringList());
        QCOMPARE(test::compareWithExpected(fx->home->path("CMLEDGER.TXT"), expectedOf("cm_narrations_and_zero_balance")),
                 QString());
        auto& grid = forms::form<test::GridProbe>();
        QCOMPARE(grid.shown.size(), 1);
        QCOMPARE(grid.shown[0].account, QStringLiteral("ab'12"));
        QCOMPARE(grid.shown[0].path, fx->home->path("CMLEDGER.TXT"));
        QVERIFY(grid.isVisible());
        // After the hand-off the ledger stays loaded but hidden behind the grid, and Text3 is left
        // holding -1500.15 for this case.
        QVERIFY(ledger().isLoaded());
        QVERIFY(!ledger().isVisible());
        QCOMPARE(ledger().Text3->text(), QStringLiteral("-1500.15"));
    }

    // Typed as the fields show them, reached by Tab: the period is what was typed. A day that
    // does not exist is refused in its field, and Enter writes nothing.
    void thePeriodTypedAsShownIsThePeriodOfTheLedger()
    {
        forms::registerForm<test::GridProbe>();
        fx->openCase("cm_narrations_and_zero_balance", "CM");
        QVERIFY(test::showForm(ledger()));
        QCOMPARE(test::focusedName(), QStringLiteral("Text1"));
        test::type(QStringLiteral("ab'12"));
        // Tab moves from Text1 to PERIODFROM and then to date2, so each typed date lands in its
        // own field.
        test::key(Qt::Key_Tab);
        test::type(QStringLiteral("01/04/2024"));
        test::key(Qt::Key_Tab);
        QCOMPARE(test::focusedName(), QStringLiteral("date2"));
        // April has 30 days, so 31/04/2024 is refused: the box quotes the text, focus stays in
        // date2 and no ledger file is written.
        test::type(QStringLiteral("31/04/2024"));
        test::key(Qt::Key_Return);
        QCOMPARE(fx->boxes(), QStringList{QStringLiteral("\"31/04/2024\" is not a date. Type the date as dd/mm/yyyy.")});
        QCOMPARE(test::focusedName(), QStringLiteral("date2"));
        QVERIFY(!QFile::exists(fx->home->path("CMLEDGER.TXT")));

        // Dropping the recorded boxes lets the next check see only what the second Enter raises.
        fx->seam->clear();
        test::type(QStringLiteral("30/04/2024"));
        test::key(Qt::Key_Return);
        QCOMPARE(fx->boxes(), QStringList());
        auto& grid = forms::form<test::GridProbe>();
        QCOMPARE(grid.shown.size(), 1);
        // The grid receives the period exactly as typed, 01/04/2024 to 30/04/2024.
        QCOMPARE(grid.shown[0].from, QDate(2024, 4, 1));
        QCOMPARE(grid.shown[0].to, QDate(2024, 4, 30));
        QCOMPARE(test::compareWithExpected(fx->home->path("CMLEDGER.TXT"), expectedOf("cm_narrations_and_zero_balance")),
                 QString());
    }

    // This test registers no grid, so the request ends with MCXLEDGER.TXT written and the window
    // still visible.
    void withoutAGridTheRequestEndsAtTheWrittenFile()
    {
        fx->openCase("mcx_credit_opening", "MCX");
        QVERIFY(test::showForm(ledger()));
        ledger().PERIODFROM->setValue(QDate(2024, 10, 1));
        ledger().date2->setValue(QDate(2024, 10, 31));
        typeAccountAndEnter("MX77");
        QCOMPARE(test::compareWithExpected(fx->home->path("MCXLEDGER.TXT"), expectedOf("mcx_credit_opening")), QString());
        QVERIFY(ledger().isVisible());
    }

    void otherWindowsRunItHiddenAndItFollowsTheSegment()
    {
        fx->openCase("cm_narrations_and_zero_balance", "FO");
        // load() without showing the window, as another window would do it; the path is set for
        // the FO segment at that moment.
        ledger().load(); // loaded for another segment earlier
        QCOMPARE(ledger().FILEPATH->text(), fx->home->path("FOLEDGER.TXT"));
        workingState().SegCode = QStringLiteral("CM");
        ledger().PERIODFROM->setValue(QDate(2024, 4, 1));
        ledger().date2->setValue(QDate(2024, 4, 30));
        // After the segment changes to CM, a hidden request moves the path and the caption to CM,
        // writes CMLEDGER.TXT and never writes the FO file.
        reports::requestLedger(QStringLiteral("AB'12"));
        QVERIFY(!ledger().isVisible());
        QCOMPARE(ledger().FILEPATH->text(), fx->home->path("CMLEDGER.TXT"));
        QCOMPARE(ledger().caption(), QStringLiteral("NSE - VANTORA STOCKS PVT LTD"));
        QVERIFY(!QFile::exists(fx->home->path("FOLEDGER.TXT")));
        QCOMPARE(test::compareWithExpected(fx->home->path("CMLEDGER.TXT"), expectedOf("cm_narrations_and_zero_balance")),
                 QString());

        // A path the user typed stays.
        ledger().FILEPATH->setText(fx->home->path("MINE.TXT"));
        workingState().SegCode = QStringLiteral("BM");
        // A path the user set survives a change of segment to BM: the click writes that file, and
        // its text names the BSE capital market.
        ledger().Command1->click(); // as the balance lists do
        QCOMPARE(fx->boxes(), QStringList());
        QCOMPARE(ledger().FILEPATH->text(), fx->home->path("MINE.TXT"));
        QVERIFY(test::fileBytes(fx->home->path("MINE.TXT")).contains("CAPITAL MARKET - BSE"));
    }

    void noRecordFoundStaysForAnotherEntryOnlyAfterIndividualAccount_data()
    {
        // Flag 1 stands for the request coming from INDIVIDUAL ACCOUNT, flag 0 for one coming from
        // a list.
        QTest::addColumn<int>("flag");
        QTest::newRow("from INDIVIDUAL ACCOUNT") << 1;
        QTest::newRow("from a list") << 0;
    }
    void noRecordFoundStaysForAnotherEntryOnlyAfterIndividualAccount()
    {
        QFETCH(int, flag);
        fx->openCase("cm_narrations_and_zero_balance", "CM");
        fx->setLedgerFlag(flag);
        QVERIFY(test::showForm(ledger()));
        ledger().PERIODFROM->setValue(QDate(2024, 4, 10));
        // The account contains quotes and matches no record, so the window answers NO RECORD
        // FOUND, stays loaded only when flag is 1, clears the account, resets the period to its
        // default start and writes no file.
        typeAccountAndEnter("X' OR '1'='1");
        QCOMPARE(fx->boxes(), QStringList{"NO RECORD FOUND"});
        QCOMPARE(ledger().isLoaded(), flag == 1);
        QCOMPARE(ledger().Text1->text(), QString());
        QCOMPARE(ledger().PERIODFROM->value(), QDate(2024, 3, 30)); // back to the defaults
        QVERIFY(!QFile::exists(fx->home->path("CMLEDGER.TXT")));
    }

    void dataNotFoundLeavesTheFileEmpty()
    {
        fx->openCase("cm_narrations_and_zero_balance", "CM");
        fx->setLedgerFlag(1);
        // An older ledger file is put in place first, so the test can show that a period with no
        // data empties it.
        fx->home->write("CMLEDGER.TXT", "older ledger\r\n");
        QVERIFY(test::showForm(ledger()));
        // The period falls in 2025, outside the case's transactions, so the answer is DATA NOT
        // FOUND; the window stays, and the old file is left at zero bytes.
        ledger().PERIODFROM->setValue(QDate(2025, 1, 1));
        ledger().date2->setValue(QDate(2025, 1, 31));
        typeAccountAndEnter("AB'12");
        QCOMPARE(fx->boxes(), QStringList{"DATA NOT FOUND"});
        QVERIFY(ledger().isVisible());
        QCOMPARE(test::fileBytes(fx->home->path("CMLEDGER.TXT")), QByteArray());
    }

    void programFilesAreRefusedAndOtherFilesNeedAYes()
    {
        fx->openCase("mcx_credit_opening", "MCX");
        fx->home->write("notes.txt", "my notes");
        QVERIFY(test::showForm(ledger()));
        ledger().PERIODFROM->setValue(QDate(2024, 10, 1));
        ledger().date2->setValue(QDate(2024, 10, 31));
        ledger().Text1->setText("MX77");

        // A leading blank does not get Settings.ini past the refusal: Enter on the path field
        // raises one box of style 16 and asks nothing.
        ledger().FILEPATH->setText(" " + fx->home->path("Settings.ini"));
        QVERIFY(test::focus(ledger().FILEPATH()));
        test::key(Qt::Key_Return);
        QCOMPARE(fx->seam->boxes().size(), 1);
        QCOMPARE(fx->seam->boxes()[0].style, 16);

        ledger().FILEPATH->setText(fx->home->path("notes.txt"));
        // For an existing file that is not refused, the window asks first: No keeps "my notes",
        // Yes overwrites it with the ledger, and each question adds a box, three in total.
        fx->seam->answer(7); // No
        test::key(Qt::Key_Return);
        QCOMPARE(test::fileBytes(fx->home->path("notes.txt")), QByteArray("my notes"));
        fx->seam->answer(6); // Yes
        test::key(Qt::Key_Return);
        QCOMPARE(test::compareWithExpected(fx->home->path("notes.txt"), expectedOf("mcx_credit_opening")), QString());
        QCOMPARE(fx->seam->boxes().size(), 3);
    }

    void aPeriodPickerLeftEmptyIsAskedFor()
    {
        fx->openCase("mcx_credit_opening", "MCX");
        QVERIFY(test::showForm(ledger()));
        // date2 is left empty so that leaving the path field for OK finds no period end.
        ledger().date2->clearValue();
        QVERIFY(test::focus(ledger().FILEPATH()));
        test::key(Qt::Key_Tab); // to OK: no period end yet
        // The box asks for the period and sends focus back to date2; Enter with an account typed
        // asks again and writes nothing.
        QCOMPARE(fx->boxes(), QStringList{"PLEASE ENTER PERIOD"});
        QCOMPARE(test::focusedName(), QStringLiteral("date2"));
        ledger().Text1->setText("MX77");
        test::key(Qt::Key_Return);
        QCOMPARE(fx->boxes(), (QStringList{"PLEASE ENTER PERIOD", "PLEASE ENTER PERIOD"}));
        QVERIFY(!QFile::exists(fx->home->path("MCXLEDGER.TXT")));
    }

    void escFromEveryFieldGoesBackToTheBalanceMenu_data()
    {
        QTest::addColumn<QString>("field");
        // One row for each of the six controls, so Escape is tried from every place the focus can
        // be.
        for (const char* f : {"Text1", "PERIODFROM", "date2", "FILEPATH", "Command1", "Command2"})
            QTest::newRow(f) << f;
    }
    void escFromEveryFieldGoesBackToTheBalanceMenu()
    {
        QFETCH(QString, field);
        fx->openCase("mcx_credit_opening", "MCX");
        QVERIFY(test::showForm(ledger()));
        // ctl looks the control up by its name, which is how a row's text becomes a widget to
        // focus.
        QVERIFY(test::focus(ledger().ctl<QWidget>(field.toLatin1().constData())));
        fx->seam->clear();
        test::key(Qt::Key_Escape);
        // Escape unloads the ledger and shows the balance menu, whichever control had focus.
        QVERIFY(!ledger().isLoaded());
        QVERIFY(forms::form<app::BalanceReportMenu>().isVisible());
    }

    void individualAccountOpensTheWindowWithKeys()
    {
        fx->openCase("mcx_credit_opening", "MCX");
        auto& menu = forms::form<app::BalanceReportMenu>();
        QVERIFY(test::showForm(menu));
        QVERIFY(test::focus(menu.ctl<QWidget>("CMDWNB")));
        test::key(Qt::Key_I, Qt::AltModifier);
        QCOMPARE(menu.LedgerFlag, 1);
        QVERIFY(ledger().isVisible());
        // The ledger is activated before typing so that the keys reach its account field rather
        // than the menu.
        QVERIFY(test::activate(ledger().root()));
        QVERIFY(test::focus(ledger().Text1()));
        test::type("MX77");
        test::key(Qt::Key_Return);
        QVERIFY(QFile::exists(fx->home->path("MCXLEDGER.TXT")));
    }
};

// QTEST_MAIN runs every private slot with init and cleanup around each; the moc include is needed
// because this Q_OBJECT class is declared in the .cpp.
QTEST_MAIN(LedgerWindowTest)
#include "ledger_window_qtest.moc"
