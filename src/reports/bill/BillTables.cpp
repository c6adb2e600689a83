/*
 * Lays out the bill view's four grids over one shared bill. Each table answers the grid's calls
 * for heads, row count, cell text and, for some, cell look by reading the bill's record at the
 * asked row. Stored texts become cells through the bill number helpers. The trade table also
 * builds a caption strip of eleven padded pieces to stand in for its head row, and finds the run
 * of trades above a tax line. The client and charges boxes are fixed five-row layouts read from
 * the bill's client and charges records.
 */
#include "reports/bill/BillTables.h"

#include "reports/bill/BillNumbers.h"

namespace vantora::reports {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Unchecked index: callers pass a row inside the table, as CellTable requires, or check the range
// first as isStt does.
const BillRecord& tradeAt(const Bill& bill, int row)
{
    return bill.trades[static_cast<size_t>(row)];
}

} // namespace

const std::vector<ColumnHead>& TradeTable::columns()
{
    // Built once on the first call; the order of the columns matches the cases in cell.
    static const std::vector<ColumnHead> heads = {
        {QStringLiteral("Order No"), kLeft, 950},
        {QStringLiteral("Order Time"), kLeft, 1000},
        {QStringLiteral("Trade No"), kLeft, 1000},
        {QStringLiteral("Trade Time"), kLeft, 1000},
        {QStringLiteral("Security"), kLeft, 1200},
        {QStringLiteral("Qty Buy"), kRight, 950},
        {QStringLiteral("Qty Sell"), kRight, 950},
        {QStringLiteral("Gross Rate Per Security"), kRight, 950},
        {QStringLiteral("Brokerage Total"), kRight, 950},
        {QStringLiteral("Buy Amt(Net)"), kRight, 950},
        {QStringLiteral("Sell Amt(Net)"), kRight, 950},
    };
    return heads;
}

namespace {
// Each piece keeps its blanks so that, once joined, each sits over its column.
const char* const kStripPieces[] = {
    " Order No        ", "Order Time    ", "Trade No    ", "  Trade Time", "       Securit&y     ",
    "         Qty Buy", "        Qty Sell    ", "     Gross Rate    ", "Total Brok ", "  Buy Amt-Net   ",
    "Sell Amt-Net",
};
} // namespace

QString TradeTable::headStrip()
{
    QString strip;
    for (const char* p : kStripPieces)
        strip += QLatin1String(p);
    return strip;
}

// The same pieces with their blanks trimmed, so "  Trade Time" gives "Trade Time"; the `&` in the
// security piece stays as it is.
QStringList TradeTable::stripHeads()
{
    QStringList heads;
    for (const char* p : kStripPieces)
        heads << QString::fromLatin1(p).trimmed();
    return heads;
}

// Times become HH:MM:SS and a zero or blank quantity becomes empty. Rate, brokerage and net
// amounts keep at least two integer digits, so 5.5 shows 05.50. Any column past 10 is empty.
QString TradeTable::cell(int row, int col) const
{
    const BillRecord& r = tradeAt(*bill_, row);
    switch (col) {
    case 0: return r[bORDER1];
    case 1: return bill::timeCell(r[bORDE_TIME]);
    case 2: return r[bTRADE];
    case 3: return bill::timeCell(r[bTRDE_TIME]);
    case 4: return r[bSYMBOL];
    case 5: return bill::quantityCell(r[bPQTY]);
    case 6: return bill::quantityCell(r[bSQTY]);
    case 7: return bill::amountCell(r[bRATE], 2);
    case 8: return bill::amountCell(r[bTBROK], 2);
    case 9: return bill::amountCell(r[bTPRATE], 2);
    case 10: return bill::amountCell(r[bTSRATE], 2);
    default: return {};
    }
}

// A tax line is bold on white in every column, with its text colour left to the grid; other rows
// take the grid's own look.
CellLook TradeTable::look(int row, int /*col*/) const
{
    if (isStt(row))
        return {std::nullopt, kWhite, true};
    return {};
}

bool TradeTable::isStt(int row) const
{
    // The range is checked first, so a row outside the table gives false rather than reading past
    // the trades.
    return row >= 0 && row < rowCount() && isSttLine(tradeAt(*bill_, row));
}

// Walks up while the record above has the same security, stopping at row 0. For example, trades of
// one security at rows 3 and 4 with its tax line at 5 give 3; when the row above is another
// security, the tax line's own row comes back.
int TradeTable::firstTradeOf(int sttRow) const
{
    if (!isStt(sttRow))
        return -1;
    int row = sttRow;
    while (row > 0 && tradeAt(*bill_, row - 1)[bSYMBOL] == tradeAt(*bill_, row)[bSYMBOL])
        --row;
    return row;
}

const std::vector<ColumnHead>& DeliveryTable::columns()
{
    // Built once from the bill table's column names in upper case, all left-aligned at 1500 twips,
    // so the column count follows billTransColumns.
    static const std::vector<ColumnHead> heads = [] {
        std::vector<ColumnHead> h;
        for (const QString& name : billTransColumns())
            h.push_back({name.toUpper(), kLeft, 1500});
        return h;
    }();
    return heads;
}

QString DeliveryTable::cell(int row, int col) const
{
    // The stored text as it is, with no check that the record has a text at col.
    return bill_->deliveries[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const std::vector<ColumnHead>& ClientBox::columns()
{
    static const std::vector<ColumnHead> heads = {
        {QString(), kLeft, 0},
        {QString(), Qt::AlignLeft | Qt::AlignTop, 8000, true}, // name and address
    };
    return heads;
}

// Only asked when the bill has a client, since rowCount is 0 otherwise. The row, 0 to 4, picks
// both the label and the value.
QString ClientBox::cell(int row, int col) const
{
    const BillClient& c = *bill_->client;
    if (col == 0) {
        static const char* const labels[] = {"Name:", "Address:", "", "Pin", "Phone"};
        return QLatin1String(labels[row]);
    }
    switch (row) {
    case 0: return c.name;
    // Each address line joins two trimmed parts with a comma, which stays even when a part is
    // empty: add1 "12 Main " and an empty add2 give "12 Main,".
    case 1: return c.add1.trimmed() + QLatin1Char(',') + c.add2.trimmed();
    case 2: return c.add3.trimmed() + QLatin1Char(',') + c.city.trimmed();
    case 3: return c.pin;
    default: return c.phone;
    }
}

CellLook ClientBox::look(int /*row*/, int col) const
{
    // The label column is drawn grey like a fixed column, not bold.
    if (col == 0)
        return {std::nullopt, kFixedCellGrey, false};
    return {};
}

const std::vector<ColumnHead>& ChargesBox::columns()
{
    static const std::vector<ColumnHead> heads = {
        {QString(), kLeft, 1000},
        {QString(), kLeft, 3000, true}, // the head office's wording
        {QString(), kRight, 1450},
        {QString(), kRight, 1450},
    };
    return heads;
}

QString ChargesBox::cell(int row, int col) const
{
    // All twenty cells are built on every call and then one is picked; charges is present whenever
    // rows are shown.
    const BillCharges& c = *bill_->charges;
    // Row by row: the charge's rate or count, the wording, the amount it is charged on, the charge.
    const QString cells[5][4] = {
        {c.turnPer, QStringLiteral("Turnover Charge On Rs."), bill::amountCell(c.turnGVal), bill::amountCell(c.tun)},
        {QString(), c.expr1, QString(), bill::amountCell(c.tranChg)},
        {QString(), c.expr2, QString(), bill::amountCell(c.stampChg)},
        {c.servPer, c.expr3, QString(), bill::amountCell(c.servChg)},
        {QString(), c.expr4, c.noEntries, bill::amountCell(c.dmatChg)},
    };
    return cells[row][col];
}

} // namespace vantora::reports
