// The report grids' table model over each table of the report logic: it passes
// QAbstractItemModelTester through fills and refills, and hands out texts, colours, boldness,
// alignment and tooltips through the roles.
#include "ViewsCase.h"

#include "reports/bill/BillTables.h"
#include "reports/grid/LedgerGrid.h"
#include "reports/models/CellTableModel.h"
#include "reports/voucher/Voucher.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QtTest>

using namespace vantora;
using namespace vantora::reports;

namespace {

// Each slot gets a fresh temporary home and views database from init, and cleanup removes them, so
// no slot sees rows another slot wrote.
class ReportGridsTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so init can make a new home for each slot and cleanup can drop it after the
    // database that lives inside it is closed.
    std::unique_ptr<test::TempHome> home;
    db::Database db;

private slots:
    // Qt Test calls this before every slot; the database path is built from home->data(), so the
    // home has to exist first.
    void init()
    {
        home = std::make_unique<test::TempHome>();
        db = test::makeViewsDatabase(home->data() + QStringLiteral("/VANT012.mdb"));
    }
    void cleanup()
    {
        // Closing comes before the reset because the database file lies inside the temporary home
        // that the reset removes.
        db.close();
        home.reset();
    }

    // Follows one model through empty, filled, refilled and emptied states while the tester checks
    // every signal the model sends.
    void ledgerModelThroughRefills()
    {
        CellTableModel model(LedgerGrid::columns());
        // The tester is attached before the first setTable, so every reset the model signals
        // afterwards is checked, and a broken rule fails this slot as an ordinary Qt Test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        const LedgerRequest april = test::aprilRequest(*home);
        // readLedgerGrid reads what runLedgerRequest wrote, so the request must come back Written
        // before any grid is built.
        QCOMPARE(runLedgerRequest(db, april).outcome, LedgerResult::Written);
        model.setTable(std::make_shared<LedgerGrid>(readLedgerGrid(db, april)));
        QCOMPARE(model.rowCount(), 13);
        QCOMPARE(model.columnCount(), 9);
        // The header keeps its padding blanks; comparing the trimmed text would not catch a change
        // in them.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("  DOCNO "));
        QCOMPARE(model.columns()[2].widthTwips, 2350);

        const QModelIndex bill = model.index(1, LedgerGrid::Particulars);
        // Row 1 is the bill row of the April request; its particulars come back as plain display
        // text.
        QCOMPARE(bill.data().toString(), QStringLiteral("BILL  2025067 N         NSE BILL 02-04-2025"));
        // The bill row is shaded grey while row 0 stays white, so the background follows the row
        // and is not set for the whole grid.
        QCOMPARE(bill.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(model.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        QCOMPARE(bill.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
        // The tooltip adds the contract number to the particulars, and a row with nothing extra
        // returns an invalid QVariant rather than an empty string.
        QCOMPARE(bill.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("2025067 N         NSE BILL 02-04-2025  CONTRACT NO 25000001"));
        QVERIFY(!model.index(0, 0).data(Qt::ToolTipRole).isValid());
        QCOMPARE(model.index(1, LedgerGrid::DrAmount).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignTop);

        // Another request replaces every row; an empty one leaves none.
        const LedgerRequest bse = test::aprilRequest(*home, QStringLiteral("C001"), QStringLiteral("BM"));
        QCOMPARE(runLedgerRequest(db, bse).outcome, LedgerResult::Written);
        // The second grid replaces the first completely: 13 rows become 7, with none of them
        // carried over.
        model.setTable(std::make_shared<LedgerGrid>(readLedgerGrid(db, bse)));
        QCOMPARE(model.rowCount(), 7);
        // A default-constructed LedgerGrid has no rows, and setting it is how the model is emptied
        // without a null table.
        model.setTable(std::make_shared<LedgerGrid>());
        QCOMPARE(model.rowCount(), 0);
    }

    void voucherAndBillModels()
    {
        CellTableModel voucher(VoucherTable::columns());
        QAbstractItemModelTester voucherTester(&voucher, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Voucher 102 of segment CM reads as five rows; its column 2 holds the bank name.
        voucher.setTable(std::make_shared<VoucherTable>(readVoucher(db, 102, QStringLiteral("CM"))));
        QCOMPARE(voucher.rowCount(), 5);
        QCOMPARE(voucher.index(3, 2).data().toString(), QStringLiteral("HDFC ANDHERI"));
        // A voucher number with no rows gives an empty table, not a failure, and the model drops
        // back to zero rows.
        voucher.setTable(std::make_shared<VoucherTable>(readVoucher(db, 999, QStringLiteral("CM"))));
        QCOMPARE(voucher.rowCount(), 0);

        // The bill is read once and the same shared pointer goes to all four tables, so each of
        // them views one Bill.
        auto bill = std::make_shared<Bill>(readBill(db, {QStringLiteral("C001"), QStringLiteral("2025067"), QStringLiteral("N")}));
        CellTableModel trades(TradeTable::columns());
        CellTableModel deliveries(DeliveryTable::columns());
        CellTableModel client(ClientBox::columns());
        CellTableModel charges(ChargesBox::columns());
        QAbstractItemModelTester t1(&trades, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(&deliveries, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t3(&client, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t4(&charges, QAbstractItemModelTester::FailureReportingMode::QtTest);
        trades.setTable(std::make_shared<TradeTable>(bill));
        deliveries.setTable(std::make_shared<DeliveryTable>(bill));
        client.setTable(std::make_shared<ClientBox>(bill));
        charges.setTable(std::make_shared<ChargesBox>(bill));
        QCOMPARE(trades.rowCount(), 5);
        // Only some trade rows carry a font: row 2 is bold, and row 1 returns no font value, so
        // the view keeps its default font.
        QVERIFY(trades.index(2, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!trades.index(1, 0).data(Qt::FontRole).isValid());
        QCOMPARE(deliveries.columnCount(), 19);
        QCOMPARE(client.index(0, 1).data().toString(), QStringLiteral("RAVI KUMAR"));
        QCOMPARE(charges.index(4, 3).data().toString(), QStringLiteral("5.00"));
        // setTable accepts nullptr, and each model then reports zero rows; the tester checks that
        // this reset is signalled properly too.
        for (CellTableModel* m : {&trades, &deliveries, &client, &charges})
            m->setTable(nullptr);
        QCOMPARE(trades.rowCount() + deliveries.rowCount() + client.rowCount() + charges.rowCount(), 0);
    }
};

} // namespace

QTEST_MAIN(ReportGridsTest)
#include "report_grids_qtest.moc"
