// The four balance lists: their rows, totals and caption, the green current row, the search,
// the ways into the ledger, and the ways out.
#include "BalancesWindowFixture.h"

#include "ExpectedFile.h"
#include "balances/windows/BalanceListWindow.h"
#include "platform/Home.h"
#include "reports/windows/ReportsForms.h"
#include "platform/forms/Navigation.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTest>

using namespace vantora;
using namespace vantora::balances;
using test::Acct;
using test::BalancesWindowFixture;
using test::StandIn;

namespace {

BalanceListWindow& list(const char* name)
{
    // The reference is cast from whatever window has that name; these tests pass only the four
    // list names.
    return static_cast<BalanceListWindow&>(*forms::windowNamed(name));
}

QStringList column(forms::Grid* grid, int col)
{
    // Reads one grid column's display text from top to bottom, so whole lists of account numbers
    // can be compared at once.
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r)
        out << grid->text(r, col);
    return out;
}

void doubleClickRow(forms::Grid* grid, int row)
{
    // The point used is the centre of the row's column-0 cell. The single click makes the row
    // current before the double-click lands on the same point.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

} // namespace

class BalanceListsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        fx.setUp();
        test::BranchDb& b = *fx.branch;
        // AB20 is the only debit of branch 12; AB10, ab30 and C100 are credits; B100 is zero; D100
        // belongs to branch 14, so no list shows it. The expected order puts ab30 between AB20 and
        // B100.
        b.add(Acct{"AB20", "ABHAY DESAI", -1234567.891, "CM", 12, "2025-03-07", "022-1"});
        b.add(Acct{"AB10", "ABHA SHAH", 250.5, "CM", 12, "2025-03-31", "022-2"});
        b.add(Acct{"ab30", "SMALL LETTERS", 0.1, "CM", 12, "2025-03-31", "022-3"});
        b.add(Acct{"B100", "ZERO", 0.0, "CM", 12, "2025-03-31", "022-4"});
        b.add(Acct{"C100", "CREDIT TWO", 0.2, "CM", 12, "2025-03-31", "022-5"});
        b.add(Acct{"D100", "OTHER BRANCH", -9.0, "CM", 14, "2025-03-31", "022-6"});
    }
    void cleanup() { fx.tearDown(); }

    void eachListShowsItsAccountsTotalsAndCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QString>("totalDr");
        QTest::addColumn<QString>("totalCr");
        QTest::addColumn<QString>("caption");
        // A "-" means the list has no total label on that side. The debit total is 12,34,567.89
        // here because AB20 is the only debit.
        QTest::newRow("A4CB") << "A4CB" << QStringList{"AB10", "ab30", "C100"} << "-" << "         250.80"
                              << "NSE - ACCOUNT NUMBER OF CREDIT BALANCE ONLY";
        QTest::newRow("A4DB") << "A4DB" << QStringList{"AB20"} << "   12,34,567.89" << "-"
                              << "NSE - ACCOUNT NUMBER OF DEBIT BALANCE ONLY";
        QTest::newRow("A4WNB") << "A4WNB" << QStringList{"AB10", "AB20", "ab30", "C100"} << "   12,34,567.89"
                               << "         250.80" << "NSE - ACCOUNT NUMBER OF WITHOUT NILL BALANCE ONLY";
        QTest::newRow("ACNO") << "ACNO" << QStringList{"AB10", "AB20", "ab30", "B100", "C100"}
                              << "        12,34,567.89" << "              250.80"
                              << "NSE - ACCOUNT NUMBER OF ALL BALANCE ";
    }
    void eachListShowsItsAccountsTotalsAndCaption()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, accounts);
        QFETCH(QString, totalDr);
        QFETCH(QString, totalCr);
        QFETCH(QString, caption);
        BalanceListWindow& w = list(name.toLatin1().constData());
        QVERIFY(test::showForm(w));
        QCOMPARE(w.caption(), caption);
        QCOMPARE(column(w.MSFlexGrid1, 0), accounts);
        // A list without a label on that side returns null, and the null is compared as "-".
        QCOMPARE(w.TOTALDR() ? w.TOTALDR()->text() : QStringLiteral("-"), totalDr);
        QCOMPARE(w.TOTALCR() ? w.TOTALCR()->text() : QStringLiteral("-"), totalCr);
        QVERIFY(fx.seam->boxes().isEmpty());
        // The first row is current and green.
        QCOMPARE(w.MSFlexGrid1->row(), 0);
        QCOMPARE(w.model()->highlight(), 0);
        // The highlight is read from column 3's background role, which must be pure green
        // (0,255,0) on row 0.
        QCOMPARE(w.MSFlexGrid1->model()->index(0, 3).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(0, 255, 0));
        QCOMPARE(w.MSFlexGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ACNO"));
        // Only A4CB and A4DB have a CMDDBS control.
        QCOMPARE(w.CMDDBS() != nullptr, name == "A4CB" || name == "A4DB");
        QCOMPARE(w.checkControls(), QString());
    }

    void cellsOfTheListOfAllAccounts()
    {
        BalanceListWindow& w = list(win::ACNO);
        QVERIFY(test::showForm(w));
        forms::Grid* g = w.MSFlexGrid1;
        // B100 has a zero balance: 0.00 on both sides; AB20 is in debit without its sign.
        QCOMPARE(g->text(3, 2), QString(18, ' ') + "0.00");
        QCOMPARE(g->text(3, 3), QString(18, ' ') + "0.00");
        // In ACNO's order, row 1 is AB20 and row 3 is B100; column 2 is DR, column 4 the branch
        // and column 5 the as-on date.
        QCOMPARE(g->text(1, 2), QStringLiteral("          12,34,567.89"));
        QCOMPARE(g->text(1, 3), QString());
        QCOMPARE(g->text(1, 4), QStringLiteral("12"));
        QCOMPARE(g->text(1, 5), QStringLiteral("07/03/2025"));
        QCOMPARE(g->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("DR"));
        // Amount cells are aligned right and top.
        QCOMPARE(g->model()->index(1, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignTop);
    }

    void arrowKeysMoveTheGreenRow()
    {
        BalanceListWindow& w = list(win::A4WNB);
        QVERIFY(test::showForm(w));
        // The grid needs the focus for the arrow keys. Two Downs from row 0 reach row 2, and row 0
        // loses its colour: no background value at all.
        QVERIFY(test::focus(w.MSFlexGrid1));
        test::key(Qt::Key_Down);
        test::key(Qt::Key_Down);
        QCOMPARE(w.MSFlexGrid1->row(), 2);
        QCOMPARE(w.model()->highlight(), 2);
        QVERIFY(!w.MSFlexGrid1->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        test::key(Qt::Key_Up);
        QCOMPARE(w.model()->highlight(), 1);
    }

    void searchFindsTheFirstAccountStartingWithTheTextInCapitals()
    {
        BalanceListWindow& w = list(win::A4WNB);
        QVERIFY(test::showForm(w));
        test::click(w.CMDSRCH);
        QCOMPARE(test::focusedName(), QStringLiteral("Text3"));
        QCOMPARE(w.model()->highlight(), -1); // the search field clears the green row
        // The search runs on each change of the text: "a" finds AB10, and "ab2", taken as AB2,
        // moves to AB20 on row 1.
        test::type("ab2");
        QCOMPARE(w.MSFlexGrid1->row(), 1);
        QCOMPARE(w.model()->highlight(), 1);
        QVERIFY(fx.seam->boxes().isEmpty());
        // ab3 is stored in small letters: not found, and the current row stays.
        test::key(Qt::Key_Backspace);
        test::type("3");
        // Only the text of the message box is compared here.
        QCOMPARE(fx.seam->texts(), QStringList{" NOT FOUND "});
        QCOMPARE(w.MSFlexGrid1->row(), 0); // "ab" found AB10 again before "ab3"
        // Emptying the field goes to the first row, without a message.
        fx.seam->clear();
        // clear() changes the text without any key press, so the search reacts to the change
        // itself; the cursor ends on row 0, column 1.
        w.Text3->clear();
        QCOMPARE(w.MSFlexGrid1->row(), 0);
        QCOMPARE(w.MSFlexGrid1->col(), 1);
        QVERIFY(fx.seam->boxes().isEmpty());
    }

    void enterInTheSearchFieldRunsTheLedgerOfTheTypedText()
    {
        BalanceListWindow& w = list(win::A4CB);
        QVERIFY(test::showForm(w));
        QVERIFY(test::focus(w.Text3));
        // A4CB has no account c1. Enter passes the typed text unchanged, still in small letters,
        // to the ledger's account field.
        test::type("c1");
        test::key(Qt::Key_Return);
        QCOMPARE(StandIn::ledgerRuns(), QStringList{"c1"});
        QVERIFY(w.isVisible()); // the list stays open behind the ledger
    }

    void eachWayIntoTheLedger_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<bool>("ledgerShown");
        QTest::newRow("A4DB Enter") << "A4DB" << "enter" << QStringList{"AB20"} << false;
        QTest::newRow("A4DB double-click") << "A4DB" << "double" << QStringList{"AB20"} << false;
        QTest::newRow("A4DB CLICK") << "A4DB" << "click" << QStringList{} << true;
        QTest::newRow("A4WNB CLICK") << "A4WNB" << "click" << QStringList{"AB20"} << true;
        QTest::newRow("ACNO Enter") << "ACNO" << "enter" << QStringList{"AB20"} << false;
        // ACNO's double-click opens nothing and records nothing.
        QTest::newRow("ACNO double-click") << "ACNO" << "double" << QStringList{} << false;
        QTest::newRow("ACNO CLICK") << "ACNO" << "click" << QStringList{"AB20"} << true;
        QTest::newRow("ACNO Enter in search") << "ACNO" << "search" << QStringList{"AB20"} << true;
    }
    void eachWayIntoTheLedger()
    {
        QFETCH(QString, name);
        QFETCH(QString, way);
        QFETCH(QStringList, runs);
        QFETCH(bool, ledgerShown);
        BalanceListWindow& w = list(name.toLatin1().constData());
        QVERIFY(test::showForm(w));
        // A4DB starts with AB20, while A4WNB and ACNO list AB10 first, so the conditional picks
        // row 0 or row 1.
        const int row = w.model()->accounts().front().acno == "AB20" ? 0 : 1; // AB20's row
        w.MSFlexGrid1->setCurrent(row, 0);
        QVERIFY(test::focus(w.MSFlexGrid1));
        if (way == "enter") {
            test::key(Qt::Key_Return);
        } else if (way == "double") {
            doubleClickRow(w.MSFlexGrid1, row);
        } else if (way == "click") {
            // Alt+C triggers the list's CLICK button.
            test::key(Qt::Key_C, Qt::AltModifier);
        } else {
            // ACNO empties its search field when it takes the focus; Enter there acts as CLICK.
            test::click(w.Text3);
            // Clicking the field empties it, which moves the list to the first row, so AB20's row
            // is made current again before Enter.
            w.MSFlexGrid1->setCurrent(row, 0);
            QVERIFY(test::focus(w.Text3));
            test::key(Qt::Key_Return);
        }
        QCOMPARE(StandIn::ledgerRuns(), runs);
        forms::Form* ledger = forms::loadedWindow(win::FORM44);
        // loadedWindow may return null when the ledger was never loaded; the && makes null count
        // as not shown.
        QCOMPARE(ledger && ledger->isVisible(), ledgerShown);
        if (ledgerShown)
            QCOMPARE(ledger->ctl<QLineEdit>("Text1")->text(), QStringLiteral("AB20"));
    }

    void aSegmentWithoutAccountsShowsNoRowAndOpensNothing_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"A4CB", "A4DB", "A4WNB", "ACNO"})
            QTest::newRow(n) << n;
    }
    void aSegmentWithoutAccountsShowsNoRowAndOpensNothing()
    {
        QFETCH(QString, name);
        // Set after the fixture's setUp so the list fills for MCX, which has no accounts; the
        // caption's segment word is then empty.
        workingState().SegCode = QStringLiteral("MCX");
        BalanceListWindow& w = list(name.toLatin1().constData());
        QVERIFY(test::showForm(w));
        QCOMPARE(w.caption().left(3), QStringLiteral(" - "));
        QCOMPARE(w.MSFlexGrid1->rows(), 0);
        if (QLabel* dr = w.TOTALDR())
            QCOMPARE(dr->text(), QString());
        QVERIFY(test::focus(w.MSFlexGrid1));
        // On an empty grid, neither Enter nor Alt+C may record a run, nor even load FORM44.
        test::key(Qt::Key_Return);
        test::key(Qt::Key_C, Qt::AltModifier);
        QVERIFY(StandIn::ledgerRuns().isEmpty());
        QVERIFY(!fx.loaded(win::FORM44));
    }

    void aFailingFillSaysWhy()
    {
        // With ACMFAS dropped, the fill fails while the list is being shown.
        fx.branch->db().exec("DROP TABLE ACMFAS");
        BalanceListWindow& w = list(win::A4DB);
        QVERIFY(test::showForm(w));
        QCOMPARE(fx.seam->boxes().size(), 1);
        QVERIFY(fx.seam->boxes()[0].text.startsWith("Unexpected error in procedure: DISPLAY \nError #1: "));
        // The box style is compared as the number the list passes.
        QCOMPARE(fx.seam->boxes()[0].style, 16);
        QCOMPARE(w.MSFlexGrid1->rows(), 0);
    }

    void theWaysOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("next");
        // RETURN, pressed as Alt+R, goes to FRMSDB; Esc from either the grid or the search field
        // goes to FRMSAB. In each case the list is unloaded.
        QTest::newRow("RETURN") << "return" << "FRMSDB";
        QTest::newRow("Esc in the grid") << "esc-grid" << "FRMSAB";
        QTest::newRow("Esc in the search field") << "esc-search" << "FRMSAB";
    }
    void theWaysOut()
    {
        QFETCH(QString, way);
        QFETCH(QString, next);
        BalanceListWindow& w = list(win::A4CB);
        QVERIFY(test::showForm(w));
        if (way == "return") {
            test::key(Qt::Key_R, Qt::AltModifier);
        } else {
            // The cast gives both branches of the conditional one pointer type.
            QVERIFY(test::focus(way == "esc-grid" ? static_cast<QWidget*>(w.MSFlexGrid1) : w.Text3));
            test::key(Qt::Key_Escape);
        }
        QVERIFY(!w.isLoaded());
        QVERIFY(fx.shown(next.toLatin1().constData()));
    }

    void printOpensTheStatementOfItsSide_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("statement");
        QTest::newRow("A4CB") << "A4CB" << "FRM4RORCOC";
        QTest::newRow("A4DB") << "A4DB" << "FRM4RORCO";
    }
    void printOpensTheStatementOfItsSide()
    {
        QFETCH(QString, name);
        QFETCH(QString, statement);
        BalanceListWindow& w = list(name.toLatin1().constData());
        QVERIFY(test::showForm(w));
        // Alt+P opens the statement of the list's side, FRM4RORCOC for credit and FRM4RORCO for
        // debit, while the list stays loaded.
        test::key(Qt::Key_P, Qt::AltModifier);
        QVERIFY(fx.shown(statement.toLatin1().constData()));
        QVERIFY(w.isLoaded()); // the list stays open
    }

    void theLedgerWindowRunsTheRequestOfTheRow()
    {
        reports::registerReportsForms(); // the real ledger window in place of the stand-in
        // An AB20 transaction whose first description must reach the ledger file.
        fx.branch->add(test::Line{"2025-03-07", "AB20", "D", 1234567.891, "CM", QString("SHARES BOUGHT")});
        BalanceListWindow& w = list(win::A4DB);
        QVERIFY(test::showForm(w));
        QVERIFY(test::focus(w.MSFlexGrid1));
        // AB20 is row 0 of A4DB. Enter there runs the ledger, which writes CMLEDGER.TXT in the
        // home.
        test::key(Qt::Key_Return);
        const QByteArray ledger = test::fileBytes(Home::file(QStringLiteral("CMLEDGER.TXT")));
        QVERIFY(ledger.contains("AB20"));
        QVERIFY(ledger.contains("SHARES BOUGHT"));
        QCOMPARE(forms::windowNamed(win::FORM44)->ctl<QLineEdit>("Text1")->text(), QStringLiteral("AB20"));
    }

    void theModelsPassTheModelTester()
    {
        for (BalanceList l : {BalanceList::Credit, BalanceList::Debit, BalanceList::NonZero, BalanceList::All}) {
            BalanceListModel model(l);
            // The tester checks the model's signals and data while rows are set, the highlight is
            // moved, and the rows are emptied.
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            // The rows come through the fixture's shared connection, which setUp opened on the
            // branch database.
            model.setRows(fillBalanceList(workingState().BranchConn, l, 12, QStringLiteral("CM")).rows);
            model.setHighlight(1);
            model.setHighlight(0);
            // 99 is beyond the rows, and highlight() then reports -1.
            model.setHighlight(99);
            QCOMPARE(model.highlight(), -1);
            model.setRows({});
            QCOMPARE(model.rowCount(), 0);
        }
    }

private:
    // QTest calls init and cleanup around each test function, so each function starts with a fresh
    // home, fresh windows and a refilled database.
    BalancesWindowFixture fx;
};

QTEST_MAIN(BalanceListsTest)
#include "balance_lists_qtest.moc"
