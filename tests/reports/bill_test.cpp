#include "QStringPrint.h"
#include "ViewsCase.h"
#include "reports/bill/Bill.h"
#include "reports/bill/BillNumbers.h"
#include "reports/bill/BillTables.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::reports;

namespace {

struct BillFixture : test::ViewsDb {
    std::shared_ptr<const Bill> bill(const char* settlNo, const char* type = "N")
    {
        return std::make_shared<Bill>(
            readBill(db, {QStringLiteral("C001"), QLatin1String(settlNo), QLatin1String(type)}));
    }
};

// A bill's trade rows from the securities given; "*" before a symbol makes the row its tax line.
std::shared_ptr<const Bill> tradesOf(std::initializer_list<const char*> rows)
{
    auto bill = std::make_shared<Bill>();
    for (const char* r : rows) {
        BillRecord record(static_cast<size_t>(billTransColumns().size()));
        const bool stt = r[0] == '*';
        record[bTRADE] = stt ? QStringLiteral("STT:") : QStringLiteral("1");
        record[bSYMBOL] = QLatin1String(stt ? r + 1 : r);
        bill->trades.push_back(record);
    }
    return bill;
}

} // namespace

// The trades of a bill in storage order, the trade held twice shown once, the tax lines bold on
// white, blank amounts empty, zero quantities empty, rates with two integer digits; the delivered
// trade on its own grid with every column as stored.
TEST(Bill, TradesTaxLinesAndDeliveries)
{
    BillFixture f;
    const auto bill = f.bill("2025067");
    const TradeTable trades(bill);
    const QStringList expected = {
        "7001|09:30:59|5001|09:31:05|INFY|10||1500.50|04.50|15009.50|00.00",
        "7002|10:01:40|5002|10:02:00|INFY|5||1501.00|02.25|7507.25|00.00",
        "|10:02:00|STT:|10:02:00|INFY|15||00.00|22.51|22534.26|00.00",
        "7003|11:15:00|5003|11:15:30|TCS||2|3500.00|07.00|00.00|6993.00",
        "|11:15:30|STT:|11:15:30|TCS||2|00.00|07.00||6986.00",
    };
    EXPECT_EQ(test::cellRows(trades, 11), expected);
    for (int r = 0; r < trades.rowCount(); ++r) {
        const bool stt = r == 2 || r == 4;
        EXPECT_EQ(trades.isStt(r), stt) << r;
        EXPECT_EQ(trades.look(r, 0).bold, stt) << r;
        EXPECT_EQ(trades.look(r, 0).back, stt ? std::optional<uint32_t>(kWhite) : std::nullopt) << r;
    }
    const DeliveryTable deliveries(bill);
    EXPECT_EQ(test::cellRows(deliveries, 19),
              QStringList{"5004|12:00:00|7004|11:59:00|WIPRO|3|0|5.5|0.01|16.51|0|||2025067|C001|N|Y|CM|12"});
    EXPECT_EQ(DeliveryTable::columns().front().title, QStringLiteral("TRADE"));
    EXPECT_EQ(DeliveryTable::columns().front().widthTwips, 1500);
    EXPECT_EQ(TradeTable::headStrip().size(), 170);
}

// The client's first address row, the charges with the head office's wording, the tax sums and
// the two totals, added as numbers.
TEST(Bill, ClientChargesAndTotals)
{
    BillFixture f;
    const auto bill = f.bill("2025067");
    EXPECT_EQ(test::cellRows(ClientBox(bill), 2),
              (QStringList{"Name:|RAVI KUMAR", "Address:|12 MG ROAD,ANDHERI WEST", "|NEAR STATION,MUMBAI",
                           "Pin|400058", "Phone|9820000001"}));
    EXPECT_EQ(test::cellRows(ChargesBox(bill), 4),
              (QStringList{"0.00325|Turnover Charge On Rs.|29508.50|1.00", "|SEBI TURNOVER FEES||2.00",
                           "|STAMP DUTY||3.00", "18.00|GST ON BROKERAGE||4.00", "|DP CHARGES|1|5.00"}));
    EXPECT_EQ(bill->sttBuyText(), QStringLiteral("22534.26"));
    EXPECT_EQ(bill->sttSellText(), QStringLiteral("6986.00"));
    EXPECT_EQ(bill->creditTotalText(), QStringLiteral("6986.00"));
    EXPECT_EQ(bill->debitTotalText(), QStringLiteral("22549.26"));
    ASSERT_TRUE(bill->charges);
    EXPECT_EQ(bill::dateCell(bill->charges->billDate), QStringLiteral("02/04/2025"));
    EXPECT_EQ(bill::amountCell(bill->charges->miscChg), QStringLiteral("0.30"));
    EXPECT_EQ(bill::amountCell(bill->charges->billVal), QStringLiteral("15563.00"));
    EXPECT_TRUE(bill->badAmounts().isEmpty());
}

// A bill without tax lines totals 0; a settlement without summary has no charges; an unknown
// settlement has no trades.
TEST(Bill, MissingPartsAreEmptyNotStale)
{
    BillFixture f;
    const auto noTax = f.bill("2025071");
    EXPECT_EQ(noTax->trades.size(), 1u);
    EXPECT_EQ(noTax->sttBuyText(), QStringLiteral("0.00"));
    EXPECT_EQ(noTax->sttSellText(), QStringLiteral("0.00"));
    EXPECT_FALSE(noTax->charges);
    EXPECT_EQ(ChargesBox(noTax).rowCount(), 0);
    EXPECT_EQ(noTax->debitTotalText(), QString());
    EXPECT_EQ(ClientBox(noTax).rowCount(), 5);
    const auto unknown = f.bill("1999001");
    EXPECT_TRUE(unknown->trades.empty());
    EXPECT_TRUE(unknown->deliveries.empty());
    EXPECT_EQ(readBill(f.db, {QStringLiteral("NOBODY"), QStringLiteral("2025067"), QStringLiteral("N")}).client,
              std::nullopt);
}

// A tax amount that is no number leaves the totals that add it empty and is named.
TEST(Bill, AmountsThatAreNoNumbers)
{
    BillFixture f;
    f.db.exec("INSERT INTO BR_BILLTRANS (TRADE, SYMBOL, TPRATE, TSRATE, SETTLNO, CLIENT, SETTLTYPE, DELIVERY) "
              "VALUES ('STT:', 'INFY', '12,5', '3', '2025080', 'C001', 'N', 'N')");
    f.db.exec("INSERT INTO BR_BILLSUMMARY (TUN, TRANCHG, STAMPCHG, SERVCHG, DMATCHG, CLIENT, SETTL_NO, SETTL_TYPE) "
              "VALUES ('1', '2', '3', 'x', '5', 'C001', '2025080', 'N')");
    const auto bill = f.bill("2025080");
    EXPECT_EQ(bill->sttBuyText(), QString());
    EXPECT_EQ(bill->debitTotalText(), QString());
    EXPECT_EQ(bill->badAmounts(), (QStringList{"TPRATE 12,5", "SERVCHG x"}));
    EXPECT_EQ(test::cellRows(TradeTable(bill), 11).value(0).section('|', 9, 9), QStringLiteral("12,5"));
}

// The debit total adds the buy-side tax and the five charges as numbers.
TEST(Bill, DebitTotalAddsNumbers)
{
    Bill bill;
    bill.sttBuy = Money::fromDouble(12.5);
    bill.sttSell = Money();
    bill.charges = BillCharges{};
    bill.charges->tun = QStringLiteral("1");
    bill.charges->tranChg = QStringLiteral("2");
    bill.charges->stampChg = QStringLiteral("3");
    bill.charges->servChg = QStringLiteral("4");
    bill.charges->dmatChg = QStringLiteral(" 5 ");
    EXPECT_EQ(bill.debitTotalText(), QStringLiteral("27.50"));
    EXPECT_EQ(bill.creditTotalText(), QStringLiteral("0.00"));
}

// Enter on a tax line shows the trades of its security directly above it.
TEST(Bill, TradesShownByATaxLine)
{
    struct Case {
        std::shared_ptr<const Bill> bill;
        int row;
        int first;
    };
    const Case cases[] = {
        {tradesOf({"A", "A", "*A", "B", "*B"}), 2, 0},
        {tradesOf({"A", "A", "*A", "B", "*B"}), 4, 3},
        {tradesOf({"A", "A", "*A", "B", "*B"}), 1, -1}, // a trade row: nothing
        {tradesOf({"A", "B", "A", "*A"}), 3, 2},       // the A behind B stays hidden
        {tradesOf({"*A", "B", "*B"}), 0, 0},           // a tax line at the top shows nothing
        {tradesOf({"B", "*A"}), 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TradeTable(c.bill).firstTradeOf(c.row), c.first) << c.row;
}

TEST(BillNumbers, CellsOfStoredTexts)
{
    using namespace bill;
    const std::pair<QString, QString> amounts2[] = {
        {"5.5", "05.50"}, {"0", "00.00"}, {"1234.5", "1234.50"}, {"2.675", "02.68"}, {" ", ""}, {"", ""},
        {"abc", "abc"},   {"-3.456", "-03.46"}, {"-0.004", "00.00"}, {" 7.1 ", "07.10"}, {"+5", "05.00"},
        {"1e3", "1000.00"}, {".5", "00.50"}, {"5.", "05.00"}, {"1.2.3", "1.2.3"}, {"-", "-"}, {"1,000", "1,000"},
        {"123456789012.345", "123456789012.35"}, {"inf", "inf"}, {"0x10", "0x10"},
    };
    for (const auto& [in, out] : amounts2)
        EXPECT_EQ(amountCell(in, 2), out) << in.toStdString();
    EXPECT_EQ(amountCell(QStringLiteral("5.5")), QStringLiteral("5.50"));
    EXPECT_EQ(fixed2(Money::fromDouble(0.005)), QStringLiteral("0.01"));
    const std::pair<QString, QString> quantities[] = {{"0", ""}, {"0.00", ""}, {" ", ""}, {"15", "15"}, {"x", "x"}};
    for (const auto& [in, out] : quantities)
        EXPECT_EQ(quantityCell(in), out) << in.toStdString();
    const std::pair<QString, QString> times[] = {
        {"9:5:7", "09:05:07"}, {"10:02", "10:02:00"}, {"93015", "93015"}, {" ", " "}, {" 23:59:59 ", "23:59:59"},
        {"09:30:15", "09:30:15"}, {"24:00:00", "24:00:00"}, {"9:60", "9:60"}, {"9:5:7:1", "9:5:7:1"},
        {"9::7", "9::7"}, {"009:05", "009:05"}, {"9:05:", "9:05:"}, {"9", "9"}, {"09:30:15.5", "09:30:15.5"},
    };
    for (const auto& [in, out] : times)
        EXPECT_EQ(timeCell(in), out) << in.toStdString();
    const std::pair<QString, QString> dates[] = {
        {"2025-04-02", "02/04/2025"}, {"02/04/2025", "02/04/2025"}, {"2-4-2025", "2-4-2025"}, {"2/4/2025", "02/04/2025"},
        {"later", "later"}};
    for (const auto& [in, out] : dates)
        EXPECT_EQ(dateCell(in), out) << in.toStdString();
}
