// The transactions of a day: the date dialog, the six grids filled at the view's load, the
// segment buttons and keys, and the ways back to the segment menu.
#include "BalancesWindowFixture.h"

#include "balances/windows/DayDateWindow.h"
#include "balances/windows/DayViewWindow.h"

#include "platform/forms/MousePointer.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace vantora;
using namespace vantora::balances;
using test::BalancesWindowFixture;
using test::Line;

namespace {

DayDateWindow& dialog()
{
    return forms::form<DayDateWindow>();
}

DayViewWindow& view()
{
    return forms::form<DayViewWindow>();
}

// Opens the view on the date with VIEW.
bool viewDay(const QDate& day)
{
    // Returns false if the dialog cannot be shown, so callers can QVERIFY the whole step.
    if (!test::showForm(dialog()))
        return false;
    dialog().TXTDT1->setValue(day);
    // Alt+V presses VIEW. The view counts as open only when visible and its root takes activation.
    test::key(Qt::Key_V, Qt::AltModifier);
    return view().isVisible() && test::activate(view().root());
}

// Column 1 is ACNO, so this lists the account of every row in order.
QStringList accounts(forms::Grid* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rows(); ++r)
        out << grid->text(r, 1);
    return out;
}

} // namespace

class DayViewTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh fixture. It holds three CM lines on 2008-02-29 (two for B2,
    // one for A1 in branch 99), one FO line, one MCX line, and a CM line from the day before that
    // no grid may show.
    void init()
    {
        fx.setUp();
        test::BranchDb& b = *fx.branch;
        b.add(Line{"2008-02-29", "B2", "D", 1500, "CM", QString("FIRST OF B2"), std::nullopt, QString("X")});
        b.add(Line{"2008-02-29", "A1", "C", 1234.5, "CM", QString("OTHER BRANCH"), QString(), QString(), 99});
        b.add(Line{"2008-02-29", "B2", "C", 20, "CM", QString("SECOND OF B2")});
        b.add(Line{"2008-02-29", "F1", "D", 30, "FO"});
        b.add(Line{"2008-02-29", "M1", "D", 40, "MCX"});
        b.add(Line{"2008-02-28", "Z9", "D", 50, "CM"});
    }
    void cleanup() { fx.tearDown(); }

    void theDialogProposesYesterday()
    {
        QVERIFY(test::showForm(dialog()));
        QCOMPARE(dialog().TXTDT1->value(), QDate::currentDate().addDays(-1));
        QCOMPARE(dialog().caption(), QStringLiteral("ENTER PARAMETER"));
        QCOMPARE(dialog().checkControls(), QString());
    }

    void theViewFillsSixGridsFromTheDate()
    {
        QVERIFY(viewDay(QDate(2008, 2, 29)));
        QVERIFY(!dialog().isVisible());
        QVERIFY(dialog().isLoaded()); // hidden, keeping its date
        DayViewWindow& v = view();
        QCOMPARE(v.caption(), QStringLiteral("TRANSACTION VIEW BY DATE"));
        QCOMPARE(v.checkControls(), QString());
        forms::Grid* nse = v.grid(0);
        // Grid 0 is CM. A1 sorts before B2, and B2 keeps its stored order, so row 1 is the 1500
        // debit and row 2 the 20 credit.
        QCOMPARE(accounts(nse), (QStringList{"A1", "B2", "B2"}));
        QCOMPARE(nse->text(1, 0), QStringLiteral("29/2/2008"));
        QCOMPARE(nse->text(1, 2), QStringLiteral("D"));
        QCOMPARE(nse->text(1, 3), QStringLiteral("1500"));
        // 1234.5 keeps its one decimal, while 1500 has none.
        QCOMPARE(nse->text(0, 3), QStringLiteral("1234.5"));
        QCOMPARE(nse->text(1, 4), QStringLiteral("FIRST OF B2"));
        // B2's first line was given a null DESC2, shown as an empty cell.
        QCOMPARE(nse->text(1, 5), QString());
        QCOMPARE(nse->text(2, 4), QStringLiteral("SECOND OF B2"));
        QStringList heads;
        for (int c = 0; c < nse->cols(); ++c)
            heads << nse->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(heads, (QStringList{"DATE1", "ACNO", "SOU", "VAL", "DESC1", "DESC2", "DESC3"}));
        // DESC1's width is checked in twips, the unit the forms lay out in.
        QCOMPARE(nse->columnWidthTwips(4), 3000);
        // The FO line lands in grid 2 and the MCX line in grid 5. Grids 1, 3 and 4 have no line
        // that day.
        QCOMPARE(accounts(v.grid(2)), QStringList{"F1"}); // FO
        QCOMPARE(accounts(v.grid(5)), QStringList{"M1"}); // MCX
        for (int s : {1, 3, 4})
            QCOMPARE(v.grid(s)->rows(), 0);
        // NSE in view, its button marked.
        QCOMPARE(v.shown(), 0);
        QVERIFY(nse->isVisible());
        // The segment in view has a magenta button (255,0,255); every other button is purple
        // (128,0,128).
        QCOMPARE(v.button(0)->palette().color(QPalette::Button), QColor(255, 0, 255));
        QCOMPARE(v.button(1)->palette().color(QPalette::Button), QColor(128, 0, 128));
        QVERIFY(fx.seam->boxes().isEmpty());
    }

    void digitKeysOfBothKeyboardsAndTheButtonsBringASegmentToView_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("segment");
        // Digits do not map to grids in order: 2 brings grid 2 and 3 brings grid 1. Keypad rows
        // send KeypadModifier so both keyboards are covered.
        QTest::newRow("1") << int(Qt::Key_1) << false << 0;
        QTest::newRow("2 is NSE FO") << int(Qt::Key_2) << false << 2;
        QTest::newRow("3 is BSE") << int(Qt::Key_3) << false << 1;
        QTest::newRow("keypad 4") << int(Qt::Key_4) << true << 3;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << true << 4;
        QTest::newRow("6") << int(Qt::Key_6) << false << 5;
    }
    void digitKeysOfBothKeyboardsAndTheButtonsBringASegmentToView()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, segment);
        QVERIFY(viewDay(QDate(2008, 2, 29)));
        DayViewWindow& v = view();
        // A grid holds the focus, so the digit is pressed from inside a grid.
        QVERIFY(test::focus(v.grid(0)));
        test::key(Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(v.shown(), segment);
        for (int s = 0; s < 6; ++s) {
            QCOMPARE(v.grid(s)->isVisible(), s == segment);
            QCOMPARE(v.button(s)->palette().color(QPalette::Button), s == segment ? QColor(255, 0, 255) : QColor(128, 0, 128));
        }
        // Clicking button 0 then brings NSE back, covering the buttons as the other way in.
        test::click(v.button(0));
        QCOMPARE(v.shown(), 0);
        QVERIFY(v.grid(0)->isVisible());
    }

    void aDayWithoutTransactionsShowsEmptyGridsWithoutAMessage()
    {
        QVERIFY(viewDay(QDate(2001, 1, 1)));
        for (int s = 0; s < 6; ++s)
            QCOMPARE(view().grid(s)->rows(), 0);
        // A day with no lines fills six empty grids and raises no message.
        QVERIFY(fx.seam->boxes().isEmpty());
    }

    void escInTheViewClosesBothAndTheNextDialogProposesYesterdayAgain()
    {
        QVERIFY(viewDay(QDate(2008, 2, 29)));
        // Esc unloads both the view and the dialog, so the next dialog starts fresh and proposes
        // yesterday, not 2008-02-29.
        test::key(Qt::Key_Escape);
        QVERIFY(!view().isLoaded());
        QVERIFY(!dialog().isLoaded());
        QVERIFY(fx.shown(win::FRMSDB));
        QVERIFY(test::showForm(dialog()));
        QCOMPARE(dialog().TXTDT1->value(), QDate::currentDate().addDays(-1));
    }

    void closingTheViewKeepsTheDialogsDate()
    {
        QVERIFY(viewDay(QDate(2008, 2, 29)));
        // Closing the frame unloads only the view. The dialog stays loaded, hidden, with the date
        // that was typed.
        view().root()->window()->close();
        QVERIFY(!view().isLoaded());
        QVERIFY(fx.shown(win::FRMSDB));
        QVERIFY(dialog().isLoaded());
        QVERIFY(test::showForm(dialog()));
        QCOMPARE(dialog().TXTDT1->value(), QDate(2008, 2, 29));
    }

    void exitAndEscInTheDialogGoBackToTheSegmentMenu_data()
    {
        QTest::addColumn<bool>("esc");
        QTest::newRow("EXIT") << false;
        QTest::newRow("Esc") << true;
    }
    void exitAndEscInTheDialogGoBackToTheSegmentMenu()
    {
        QFETCH(bool, esc);
        QVERIFY(test::showForm(dialog()));
        // Alt+X presses EXIT.
        test::key(esc ? Qt::Key_Escape : Qt::Key_X, esc ? Qt::NoModifier : Qt::AltModifier);
        QVERIFY(!dialog().isLoaded());
        QVERIFY(fx.shown(win::FRMSDB));
    }

    void aFailingQueryIsSaid()
    {
        // Without TRANFAS the day query fails. The view still opens, one message carries the
        // database error, and the pointer is back to default.
        fx.branch->db().exec("DROP TABLE TRANFAS");
        QVERIFY(viewDay(QDate(2008, 2, 29)));
        QCOMPARE(fx.seam->boxes().size(), 1);
        QVERIFY(fx.seam->boxes()[0].text.contains("no such table"));
        QCOMPARE(forms::mousePointer(), forms::vbDefault);
    }

    void theModelPassesTheModelTester()
    {
        DayLinesModel model;
        // The tester checks the model's consistency on every change and fails the QtTest run if
        // any check breaks.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Loads the fixture's three CM lines straight from the branch connection. The empty list
        // after it must bring the row count back to zero.
        model.setLines(dayLines(workingState().BranchConn, QDate(2008, 2, 29), QStringLiteral("CM")));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 0, 255));
        model.setLines({});
        QCOMPARE(model.rowCount(), 0);
    }

private:
    BalancesWindowFixture fx;
};

QTEST_MAIN(DayViewTest)
#include "day_view_qtest.moc"
