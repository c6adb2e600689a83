// The query windows: the guard, empty results, their grid model, the holding colours and the
// gradient behind them.
#include "ClientWindowFixture.h"
#include "DrillDownNamed.h"

#include "clientinfo/DrillDowns.h"
#include "clientinfo/models/QueryGridModel.h"
#include "clientinfo/windows/QueryWindows.h"

#include <QAbstractItemModelTester>
#include <QImage>

using namespace vantora;
using namespace vantora::clientinfo;
using test::ClientWindowFixture;

namespace {

// This is the exact text expected for a write, whether it is plain or behind a WITH.
const QString kDoesMore =
    QStringLiteral("This statement does more than read the database: only a statement that reads it can be run here.");

// Fills the window with the request and runs it, as the margin summary does.
void run(QueryGridWindow& w, QueryRequest request)
{
    w.Request = std::move(request);
    w.CmdShow_Click();
    // Showing after the run means the window appears with its grid already filled, or already
    // refused.
    w.show();
}

} // namespace

class QueryWindowsTest : public QObject {
    Q_OBJECT

    ClientWindowFixture fx;

private slots:
    void init()
    {
        fx.setUp();
        QVERIFY(fx.openAccountEntry()); // the branch database is open
        // Boxes raised while opening the account entry are dropped, so each slot counts only its
        // own.
        fx.seam->clear();
    }
    void cleanup() { fx.tearDown(); }

    void refusedStatementsLeaveTheGridAsItWas_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // Each row gives the statement, its bound values, the expected box text and its title; an
        // empty text is not compared, since the engine writes it.
        QTest::newRow("login in the statement")
            << "SELECT * FROM DN_MAIN_POSITION WHERE CLIENT = ?1 AND SYMBOL <> 'Login'" << QStringList{"A100"}
            << "Invalid Login" << "VANTORA";
        QTest::newRow("login in a value") << "SELECT * FROM DN_MAIN_POSITION WHERE CLIENT = ?1" << QStringList{"XLOGIN"}
                                          << "Invalid Login" << "VANTORA";
        QTest::newRow("a write") << "DELETE FROM DN_MAIN_POSITION" << QStringList{} << kDoesMore << "Error 23";
        QTest::newRow("a write behind a WITH") << "WITH x AS (SELECT 1) DELETE FROM DN_MAIN_POSITION" << QStringList{}
                                               << kDoesMore << "Error 23";
        QTest::newRow("a second statement") << "SELECT 1; DELETE FROM DN_MAIN_POSITION" << QStringList{}
                                            << "Only a single statement can be run here." << "Error 23";
        QTest::newRow("a failing select") << "SELECT * FROM DN_MAIN_POSITION WHERE NO_SUCH_COLUMN = 1" << QStringList{}
                                          << "" << "Error 1";
    }
    void refusedStatementsLeaveTheGridAsItWas()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        QFETCH(QString, title);
        auto& w = forms::form<PositionWindow>();
        // A good first run fills two rows, so the refused second run can be shown to leave them in
        // place.
        run(w, drillDownRequest(test::drillDownNamed("cmdPosition"), "A100"));
        QCOMPARE(w.msflexView->rows(), 2);
        run(w, QueryRequest{statement, values, {}, {}});
        // Exactly one box is raised for a refusal.
        QCOMPARE(fx.seam->boxes().size(), 1);
        if (!message.isEmpty())
            QCOMPARE(fx.seam->boxes()[0].text, message);
        QCOMPARE(fx.seam->boxes()[0].title, title);
        QCOMPARE(w.msflexView->rows(), 2);
        QCOMPARE(w.msflexView->text(0, 1), QStringLiteral("INDX50"));
        auto count = fx.db->db().prepare("SELECT count(*) FROM DN_MAIN_POSITION");
        QVERIFY(count.step());
        QCOMPARE(count.getInt(0), 2); // nothing was deleted
    }

    void anEmptyResultKeepsTheRowsAndShowsAZeroTotal()
    {
        auto& w = forms::form<StockValueWindow>();
        // The first run fills one row, BETA, with a total of 2455.00.
        run(w, drillDownRequest(test::drillDownNamed("GlintButton8"), "A100"));
        QCOMPARE(w.msflexView->rows(), 1);
        QCOMPARE(w.Label1->text(), QStringLiteral("2455.00"));
        // A run with no rows resets the total to 0.00 and shows the no-data box, but it does not
        // clear the grid.
        run(w, drillDownRequest(test::drillDownNamed("cmdBalFo"), "A100"));
        QCOMPARE(w.Label1->text(), QStringLiteral("0.00"));
        QCOMPARE(fx.boxes(), (QList<Message>{{" Not any data selected for you for this Data", vbOKOnly, "No Data Found"}}));
        QCOMPARE(w.msflexView->rows(), 1); // the earlier rows stay
        QCOMPARE(w.msflexView->text(0, 1), QStringLiteral("BETA"));
    }

    void aSecondRunShowsOnlyItsRows()
    {
        // B200's MC row gives the second run exactly one row, which must replace A100's two rows.
        fx.db->insert("DN_MAIN_POSITION", {{"CLIENT", "B200"}, {"SEG", "MC"}, {"INSTR", "FUTCOM"}, {"SYMBOL", "GOLD"}});
        auto& w = forms::form<PositionWindow>();
        run(w, drillDownRequest(test::drillDownNamed("cmdPosition"), "A100"));
        run(w, drillDownRequest(test::drillDownNamed("cmdMcx"), "B200"));
        QCOMPARE(w.msflexView->rows(), 1);
        QCOMPARE(w.msflexView->text(0, 1), QStringLiteral("GOLD"));
        QVERIFY(fx.boxes().isEmpty());
    }

    void theGridModelUnderTheModelTester()
    {
        QueryResult r;
        // Eight headers, one more than the Holding layout covers, with NULL, blank, double and
        // integer cells mixed in.
        r.headers = {"ISIN", "SCRIP", "SEC_TYPE", "QTY", "AC_TYPE", "MKTTYP", "SETTLMENT", "EXTRA"};
        r.rows = {{"INE1", "BETA", "EQ", 5.0, "Beneficiary", QVariant(), " ", qlonglong(7)},
                  {"INE2", "ALPHA", "EQ", 2.5, "Pledge", " ", " ", QVariant()},
                  {"INE3", "GAMMA", "EQ", 1.0, QVariant(), " ", " ", QVariant()}};
        QueryGridModel model(r, QueryWindow::Holding);
        // The tester checks the model's structure as it is used and reports any breach as a QtTest
        // failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 8);
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("AC_TYPE"));
        QCOMPARE(model.columns()[0].widthTwips, 1200);
        // Column 7 has no layout entry, so it takes a width of 1500 and left alignment.
        QCOMPARE(model.columns()[7].widthTwips, 1500); // beyond the layout
        QVERIFY(model.columns()[3].align & Qt::AlignRight);
        QVERIFY(model.columns()[7].align & Qt::AlignLeft);
        // 2.5 is shown without fixed decimals; a blank stays a space, while NULL becomes an empty
        // QString.
        QCOMPARE(model.cellText(1, 3), QStringLiteral("2.5"));
        QCOMPARE(model.cellText(1, 5), QStringLiteral(" "));
        QCOMPARE(model.cellText(0, 5), QString()); // Null
        auto colour = [&](int row, int col) { return model.data(model.index(row, col), Qt::ForegroundRole); };
        // Beneficiary colours its row blue and Pledge colours its row red; a row with no account
        // type, and any column past the seventh, return no colour.
        QCOMPARE(colour(0, 6).value<QColor>(), QColor(0, 0, 255));
        QCOMPARE(colour(1, 0).value<QColor>(), QColor(255, 0, 0));
        QVERIFY(!colour(2, 0).isValid()); // no account type: the grid's own colour
        QVERIFY(!colour(0, 7).isValid()); // only the first seven columns
    }

    void theBlendBehindThePositions()
    {
        auto& w = forms::form<PositionWindow>();
        run(w, drillDownRequest(test::drillDownNamed("cmdPosition"), "A100"));
        QVERIFY(test::activate(w.root()));
        const QImage image = w.root()->grab().toImage();
        // The gradient starts at (200,230,255) at the top and ends near (70,150,250) at the
        // bottom, with one step of slack on red and green.
        QCOMPARE(image.pixelColor(1, 0), QColor(200, 230, 255));
        const QColor bottom = image.pixelColor(1, image.height() - 1);
        QVERIFY2(qAbs(bottom.red() - 70) <= 1 && qAbs(bottom.green() - 150) <= 1 && bottom.blue() == 250,
                 qPrintable(bottom.name()));
    }

    void escapeClosesAQueryWindow()
    {
        auto& w = forms::form<PositionWindow>();
        run(w, drillDownRequest(test::drillDownNamed("cmdPosition"), "A100"));
        QVERIFY(test::activate(w.root()));
        // Focus is on the grid, so Escape must close the window even from there.
        QVERIFY(test::focus(w.msflexView));
        test::key(Qt::Key_Escape);
        QVERIFY(!w.isLoaded());
    }
};

QTEST_MAIN(QueryWindowsTest)
#include "query_windows_qtest.moc"
