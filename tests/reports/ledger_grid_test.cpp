#include "QStringPrint.h"
#include "ViewsCase.h"
#include "reports/bill/BillKey.h"
#include "reports/grid/LedgerGrid.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::reports;

namespace {

struct ViewsFixture : test::ViewsDb {
    // The ledger request, then the grid of the same request.
    LedgerGrid grid(const LedgerRequest& request)
    {
        const LedgerResult r = runLedgerRequest(db, request);
        EXPECT_EQ(r.outcome, LedgerResult::Written) << r.message.toStdString();
        return readLedgerGrid(db, request);
    }
};

LedgerLine line(Side side, double value, const QString& desc1 = QString())
{
    LedgerLine l;
    l.side = side;
    l.value = Money::fromDouble(value);
    l.date = QStringLiteral("2025-04-10");
    l.desc[0] = desc1;
    return l;
}

constexpr int kCols = 9;

} // namespace

// The whole grid of the fixture's request: only the lines of the request's segment (voucher 101
// of the BSE segment stays out), counter accounts by name, "BILL" rows named by their narration,
// a lower-case "bill" and an unknown account left empty, "d" and "c" read as sides, a side of
// neither kind moving nothing, a balance back at zero without a marker, and the summary rows.
TEST(LedgerGrid, RowsOfARequestInOneSegment)
{
    ViewsFixture f;
    const LedgerGrid g = f.grid(test::aprilRequest(f.home));
    const QStringList expected = {
        "01/04/2025||Opening Balance:|||1,000.00|1,000.00|Cr|",
        "02/04/2025|101|BILL  2025067 N         NSE BILL 02-04-2025|BILL|2,500.50||1,500.50|Dr|BILL",
        "05/04/2025|102|HDFC BANK|BANK01||3,000.00|1,499.50|Cr|RCPT",
        "07/04/2025|103||JV99|500.00||999.50|Cr|JV",
        "08/04/2025|104|HDFC BANK|BANK01|||999.50|Cr|JV",
        "09/04/2025|105||bill||0.50|1,000.00|Cr|JV",
        "20/04/2025|107|HDFC BANK|BANK01|1,000.00||0.00||PYMT",
        "25/04/2025|108|BILL  2025071 N         NSE BILL 25-04-2025|BILL|250.25||250.25|Dr|BILL",
        "||Cr   OPENING BALANCE||0.00|1,000.00|||",
        "||||4,250.75|3,000.50|||",
        "||Dr   CLOSING BALANCE||0.00  Cr|250.25  Dr|||",
        "||||4,250.75|4,250.75|||",
        "||||||||",
    };
    EXPECT_EQ(test::cellRows(g, kCols), expected);
    EXPECT_EQ(g.heading(), QStringLiteral("LEDGER ACCOUNT : C001   RAVI KUMAR    PERIOD FROM   01/04/2025   TO   30/04/2025"));
    // Amounts keep the formatter's width: right-justified in 15 characters.
    EXPECT_EQ(g.cell(2, LedgerGrid::CrAmount), QStringLiteral("       3,000.00"));
    EXPECT_EQ(g.voucherNumber(2), QStringLiteral("102"));
    EXPECT_EQ(g.voucherNumber(0), QString());
    EXPECT_EQ(g.voucherNumber(9), QString());
}

// The grid and the statement file come from the same request: same account, same lines.
TEST(LedgerGrid, AnotherSegmentShowsOnlyItsOwnLines)
{
    ViewsFixture f;
    const LedgerGrid g = f.grid(test::aprilRequest(f.home, QStringLiteral("c001"), QStringLiteral("BM")));
    ASSERT_EQ(g.lineCount(), 1);
    EXPECT_EQ(test::cellRows(g, kCols).value(1), QStringLiteral("02/04/2025|101|HDFC BANK|BANK01|77.00||77.00|Dr|JV"));
    EXPECT_EQ(g.opening(), Money());
    // The heading shows the account as the request typed it.
    EXPECT_TRUE(g.heading().startsWith(QStringLiteral("LEDGER ACCOUNT : c001   RAVI KUMAR")));
}

TEST(LedgerGrid, ShadingStartingCellAndNarration)
{
    ViewsFixture f;
    const LedgerGrid g = f.grid(test::aprilRequest(f.home));
    ASSERT_EQ(g.rowCount(), 13);
    for (int r = 0; r < g.rowCount(); ++r) {
        EXPECT_EQ(g.look(r, 3).back, r % 2 ? kLightGrey : kWhite) << r; // the opening row white
        EXPECT_EQ(g.look(r, 3).fore, kBlack) << r;
    }
    EXPECT_EQ(g.startRow(), 12);
    EXPECT_FALSE(g.startsScrolled());
    EXPECT_EQ(g.toolTip(1), QStringLiteral("2025067 N         NSE BILL 02-04-2025  CONTRACT NO 25000001"));
    EXPECT_EQ(g.toolTip(2), QString()); // blank narrations
    EXPECT_EQ(g.toolTip(0), QString());
    EXPECT_EQ(g.toolTip(8), QString());
    ASSERT_NE(g.lineAt(1), nullptr);
    EXPECT_EQ(g.lineAt(1)->counter, QStringLiteral("BILL"));
    EXPECT_EQ(g.lineAt(0), nullptr);
    EXPECT_EQ(g.lineAt(8), nullptr);
}

// 18 lines fill 24 rows, what the old grid showed at once; 19 make the grid start scrolled.
TEST(LedgerGrid, ScrollsToTheEndBeyondOneScreen)
{
    for (const auto& [lines, scrolled] : {std::pair{18, false}, std::pair{19, true}}) {
        LedgerGrid g(QStringLiteral("A1"), QStringLiteral("N"), QDate(2025, 4, 1), QDate(2025, 4, 30), Money());
        for (int i = 0; i < lines; ++i)
            g.add(line(Side::Credit, 1));
        EXPECT_EQ(g.rowCount(), lines + 6);
        EXPECT_EQ(g.startsScrolled(), scrolled) << lines;
    }
}

// The opening and closing balances on either side and at zero: captions, texts, colours, which
// closing box shows, and grand totals that agree.
TEST(LedgerGrid, SidesOfOpeningAndClosing)
{
    struct Case {
        double opening;
        Side side;
        double value;
        const char* openingCaption;
        const char* openingRow;     // cells 4 to 7 of the opening row, trimmed, "|"-joined
        const char* openingAgain;   // cells 4 and 5 of the restated opening row
        const char* closingCaption;
        uint32_t colour;
        bool debitShown, creditShown;
        const char* closingRow;     // cells 4 and 5 of the closing row
        const char* grand;          // cells 4 and 5 of the grand totals
    };
    const Case cases[] = {
        {0, Side::Credit, 100, "Dr   OPENING BALANCE", "0.00||0.00|Dr", "0.00|0.00", "Cr   CLOSING BALANCE", 0x000080,
         false, true, "100.00  Cr|0.00  Dr", "100.00|100.00"},
        {-500, Side::Debit, 200, "Dr   OPENING BALANCE", "500.00||500.00|Dr", "500.00|0.00", "Dr   CLOSING BALANCE",
         0xFF0000, true, false, "0.00  Cr|700.00  Dr", "700.00|700.00"},
        {250, Side::Debit, 250, "Cr   OPENING BALANCE", "|250.00|250.00|Cr", "0.00|250.00", "Closing Balance:", kBlack,
         true, true, "0.00  Cr|0.00  Dr", "250.00|250.00"},
    };
    for (const Case& c : cases) {
        LedgerGrid g(QStringLiteral("A1"), QStringLiteral("N"), QDate(2025, 4, 1), QDate(2025, 4, 30),
                     Money::fromDouble(c.opening));
        g.add(line(c.side, c.value));
        auto cells = [&](int row, int from, int to) {
            QStringList l;
            for (int col = from; col <= to; ++col)
                l << g.cell(row, col).trimmed();
            return l.join(QLatin1Char('|'));
        };
        const std::string what = std::to_string(c.opening);
        EXPECT_EQ(g.openingCaption(), QLatin1String(c.openingCaption)) << what;
        EXPECT_EQ(cells(0, 4, 7), QLatin1String(c.openingRow)) << what;
        EXPECT_EQ(cells(2, 4, 5), QLatin1String(c.openingAgain)) << what;
        EXPECT_EQ(g.cell(2, LedgerGrid::Particulars), QLatin1String(c.openingCaption)) << what;
        EXPECT_EQ(g.closingCaption(), QLatin1String(c.closingCaption)) << what;
        EXPECT_EQ(g.cell(4, LedgerGrid::Particulars), QLatin1String(c.closingCaption)) << what;
        EXPECT_EQ(g.closingColour(), c.colour) << what;
        EXPECT_EQ(g.closingDebitShown(), c.debitShown) << what;
        EXPECT_EQ(g.closingCreditShown(), c.creditShown) << what;
        EXPECT_EQ(cells(4, 4, 5), QLatin1String(c.closingRow)) << what;
        EXPECT_EQ(cells(5, 4, 5), QLatin1String(c.grand)) << what;
    }
}

// No rows and no failure when the request's account has no line in the period, or when the
// work table does not hold the account at all.
TEST(LedgerGrid, EmptyResultGivesNoRows)
{
    ViewsFixture f;
    LedgerRequest may = test::aprilRequest(f.home);
    may.from = QDate(2025, 6, 1);
    may.to = QDate(2025, 6, 30);
    EXPECT_EQ(runLedgerRequest(f.db, may).outcome, LedgerResult::NoData);
    EXPECT_EQ(readLedgerGrid(f.db, may).rowCount(), 0);
    f.db.exec("DELETE FROM OB");
    const LedgerGrid none = readLedgerGrid(f.db, test::aprilRequest(f.home));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.rowCount(), 0);
}

// The settlement comes from the row's own narration: number from characters 1-7, type from 9-18.
TEST(BillKey, SettlementFromTheNarration)
{
    struct Case {
        const char* narration;
        const char* settlNo;
        const char* settlType;
    };
    const Case cases[] = {
        {"2025067 N         NSE BILL 02-04-2025", "2025067", "N"},
        {"20250671WXYZ12345678901", "2025067", "WXYZ123456"}, // number cut at 7, type at 10
        {"1234567 ", "1234567", ""},                           // 8 characters: no type
        {"12 T", "12 T", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const BillKey k = billKeyOf(QStringLiteral("C001"), QLatin1String(c.narration));
        EXPECT_EQ(k, (BillKey{QStringLiteral("C001"), QLatin1String(c.settlNo), QLatin1String(c.settlType)}))
            << c.narration;
    }
    EXPECT_TRUE(opensBill(QStringLiteral("CM"), QStringLiteral("BILL")));
    EXPECT_TRUE(opensBill(QStringLiteral("BM"), QStringLiteral("BILL")));
    EXPECT_FALSE(opensBill(QStringLiteral("FO"), QStringLiteral("BILL")));
    EXPECT_FALSE(opensBill(QStringLiteral("CM"), QStringLiteral("bill")));
    EXPECT_FALSE(opensBill(QStringLiteral("CM"), QStringLiteral("BILL ")));
}
