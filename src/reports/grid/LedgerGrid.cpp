/*
 * Builds the on-screen ledger table of one account. add() takes each line in order, moving a
 * running balance that starts at the opening, rises with credits and falls with debits, and keeps
 * the period's debit and credit totals. cell() sends row 0 to the opening, rows 1..lineCount to
 * the lines with the balance after each, and later rows to the summary rows; text is formatted
 * only when a cell is asked for. readLedgerGrid fills a grid from the OB work table and the
 * streamed lines.
 */
#include "reports/grid/LedgerGrid.h"

#include "platform/DateText.h"
#include "reports/Formatters.h"

namespace vantora::reports {

namespace {

constexpr Qt::Alignment kRightTop = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kLeftCentre = Qt::AlignLeft | Qt::AlignVCenter;

// Every amount cell shows the magnitude only; the side is told by the column it sits in or by a
// Dr/Cr marker.
QString amount(Money m)
{
    return FormatAmount(m.abs(), 15, 1, 2);
}

// The rows after the lines.
enum Summary { OpeningAgain, Totals, Closing, GrandTotals, Empty, SummaryRows };

} // namespace

// Built once on the first call and shared by every grid; entry i heads the column numbered i in
// the Col enum.
const std::vector<ColumnHead>& LedgerGrid::columns()
{
    static const std::vector<ColumnHead> heads = {
        {QStringLiteral("DATE "), kLeftCentre, 0},          {QStringLiteral("  DOCNO "), kRightTop, 900},
        {QStringLiteral("PARTICULARS"), kLeftCentre, 2350, true}, {QStringLiteral("REFACNO"), kLeftCentre, 1000},
        {QStringLiteral("DR AMOUNT"), kRightTop, 1500},     {QStringLiteral("CR AMOUNT"), kRightTop, 1500},
        {QStringLiteral("  BALANCE"), kRightTop, 1500},     {QStringLiteral(" "), kRightTop, 300},
        {QStringLiteral("SOUDES"), kLeftCentre, 600},
    };
    return heads;
}

// The running balance starts at the opening, so a grid without lines closes at its opening.
LedgerGrid::LedgerGrid(QString account, QString name, QDate from, QDate to, Money opening)
    : account_(std::move(account)), name_(std::move(name)), from_(from), to_(to), opening_(opening), running_(opening)
{
}

// Positive means credit: credits raise the balance and debits lower it. Example: an opening of
// -100 (100 Dr) and a credit of 30 leave -70 (70 Dr). A line of neither side still gets a row, but
// the balance and both totals stay as they were.
void LedgerGrid::add(LedgerLine line)
{
    if (line.side == Side::Debit) {
        running_ -= line.value;
        debits_ += line.value;
    } else if (line.side == Side::Credit) {
        running_ += line.value;
        credits_ += line.value;
    }
    // Each row stores the balance after its line, so a cell never has to add up earlier lines.
    lines_.push_back({std::move(line), running_});
}

int LedgerGrid::rowCount() const
{
    // Row 0 is the opening, then one row per line, then the five summary rows; three lines give 9
    // rows, the last being the empty row at 8.
    return lines_.empty() ? 0 : lineCount() + 1 + SummaryRows;
}

const LedgerLine* LedgerGrid::lineAt(int row) const
{
    // Rows are shifted by one for the opening row; rows outside 1..lineCount give nullptr.
    return row >= 1 && row <= lineCount() ? &lines_[static_cast<size_t>(row - 1)].line : nullptr;
}

QString LedgerGrid::voucherNumber(int row) const
{
    // Reuses the DOCNO cell text, so the number matches what the grid shows.
    return lineAt(row) ? cell(row, DocNo) : QString();
}

QString LedgerGrid::cell(int row, int col) const
{
    if (row == 0) { // the opening balance
        // Only a positive opening counts as credit, so a zero opening shows in the DR column with
        // Dr.
        const bool credit = openingIsCredit();
        switch (col) {
        case Date: return dayMonthYear(from_);
        case Particulars: return QStringLiteral("Opening Balance: ");
        case DrAmount: return credit ? QString() : amount(opening_);
        case CrAmount: return credit ? amount(opening_) : QString();
        case Balance: return amount(opening_);
        case Marker: return credit ? QStringLiteral("Cr") : QStringLiteral("Dr");
        default: return {};
        }
    }
    // Rows past the lines are summary rows counted from 0; with three lines, row 4 is OpeningAgain
    // and row 8 is Empty.
    if (row <= lineCount())
        return lineCell(lines_[static_cast<size_t>(row - 1)], col);
    return summaryCell(row - lineCount() - 1, col);
}

QString LedgerGrid::lineCell(const Row& r, int col) const
{
    const LedgerLine& l = r.line;
    switch (col) {
    case Date: return dayMonthYearOfIso(l.date);
    case DocNo: return NumberText(l.docno);
    // The counter account's name when one was found; otherwise only a BILL counter shows anything,
    // and any other unnamed counter leaves the cell empty.
    case Particulars:
        if (!l.counterName.isEmpty())
            return l.counterName;
        // A bill has no account of its own: its narration says which one.
        return l.counter == QLatin1String("BILL") ? QStringLiteral("BILL  ") + l.desc[0] : QString();
    case RefAcNo: return l.counter;
    case DrAmount: return l.side == Side::Debit ? amount(l.value) : QString();
    case CrAmount: return l.side == Side::Credit ? amount(l.value) : QString();
    case Balance: return amount(r.balance);
    // A zero balance has no marker; positive reads Cr and negative Dr, as in add().
    case Marker: return r.balance.isZero() ? QString() : r.balance.isPositive() ? QStringLiteral("Cr") : QStringLiteral("Dr");
    case SouDes: return l.soudes.trimmed();
    default: return {};
    }
}

QString LedgerGrid::summaryCell(int index, int col) const
{
    switch (index) {
    case OpeningAgain: return openingAgainCell(col);
    // The period's totals only; the opening and the closing join them in the grand totals row.
    case Totals: return col == DrAmount ? amount(debits_) : col == CrAmount ? amount(credits_) : QString();
    case Closing: return closingCell(col);
    case GrandTotals: return grandTotalCell(col);
    // The Empty row, and any index past it, gives empty cells.
    default: return {};
    }
}

QString LedgerGrid::openingAgainCell(int col) const
{
    if (col == Particulars)
        return openingCaption();
    if (col == DrAmount)
        return openingIsCredit() ? QStringLiteral("0.00") : amount(opening_);
    if (col == CrAmount)
        return openingIsCredit() ? amount(opening_) : QStringLiteral("0.00");
    return {};
}

QString LedgerGrid::closingCell(int col) const
{
    // The closing balance stands on the side opposite to its sign, so the columns add up.
    if (col == Particulars)
        return closingCaption();
    // A closing of -70 (70 Dr) puts "70.00  Dr" in the CR column and a zero amount with "  Cr" in
    // the DR column.
    return col == DrAmount ? closingCreditText() : col == CrAmount ? closingDebitText() : QString();
}

QString LedgerGrid::grandTotalCell(int col) const
{
    // Each balance goes to one side only, as a magnitude. With an opening of -100, one credit of
    // 30 and a closing of -70: DR = 0 + 0 + 100 = 100 and CR = 30 + 70 + 0 = 100, so both columns
    // agree.
    const Money openingDr = openingIsCredit() ? Money() : opening_.abs();
    const Money openingCr = openingIsCredit() ? opening_ : Money();
    const Money closingDr = closing().isNegative() ? closing().abs() : Money();
    const Money closingCr = closing().isPositive() ? closing() : Money();
    if (col == DrAmount)
        return amount(debits_ + closingCr + openingDr);
    return col == CrAmount ? amount(credits_ + closingDr + openingCr) : QString();
}

CellLook LedgerGrid::look(int row, int /*col*/) const
{
    // Odd rows grey, even rows white; the column is not considered.
    return {kBlack, row % 2 ? kLightGrey : kWhite, false};
}

QString LedgerGrid::toolTip(int row) const
{
    const LedgerLine* l = lineAt(row);
    if (!l)
        return {};
    // An empty part still adds its separators, and trimming cuts only the ends, so an empty middle
    // part leaves four blanks inside.
    return QString(l->desc[0] + QStringLiteral("  ") + l->desc[1] + QStringLiteral("  ") + l->desc[2]).trimmed();
}

QString LedgerGrid::heading() const
{
    return QStringLiteral("LEDGER ACCOUNT : ") + account_ + QStringLiteral("   ") + name_ +
           QStringLiteral("    PERIOD FROM   ") + dayMonthYear(from_) + QStringLiteral("   TO   ") + dayMonthYear(to_);
}

QString LedgerGrid::openingCaption() const
{
    // A zero opening counts as debit.
    return openingIsCredit() ? QStringLiteral("Cr   OPENING BALANCE") : QStringLiteral("Dr   OPENING BALANCE");
}

QString LedgerGrid::openingText() const
{
    return amount(opening_) + (openingIsCredit() ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

QString LedgerGrid::closingCaption() const
{
    if (closing().isNegative())
        return QStringLiteral("Dr   CLOSING BALANCE");
    if (closing().isPositive())
        return QStringLiteral("Cr   CLOSING BALANCE");
    // Only an exact zero closing gets this caption, without a side.
    return QStringLiteral("Closing Balance:");
}

uint32_t LedgerGrid::closingColour() const
{
    // Uses the same three-way split as closingCaption, so the colour and the caption agree on the
    // side.
    if (closing().isNegative())
        return 0xFF0000;
    return closing().isPositive() ? 0x000080 : kBlack;
}

QString LedgerGrid::closingDebitText() const
{
    // The amount helper drops the sign, so -70 gives 70.00 with Dr; a credit or zero closing gives
    // a zero amount with Dr.
    return amount(closing().isNegative() ? closing() : Money()) + QStringLiteral("  Dr");
}

QString LedgerGrid::closingCreditText() const
{
    return amount(closing().isPositive() ? closing() : Money()) + QStringLiteral("  Cr");
}

LedgerGrid readLedgerGrid(db::Database& db, const LedgerRequest& request)
{
    // Only the first OB row for the account, by storage order, supplies the opening.
    auto ob = db.prepare("SELECT ACNO, OPBAL FROM OB WHERE ACNO = ?1 ORDER BY rowid LIMIT 1");
    ob.bind(1, request.account);
    // A default grid has no lines, so rowCount() is 0.
    if (!ob.step())
        return {};
    // Lines are read by the account text as OB stores it, while the heading keeps the request's
    // text.
    const QString account = ob.getText(0);
    const Money opening = Money::fromDouble(ob.getDouble(1));
    const std::optional<QString> name = accountName(db, account, request.segCode);
    // An account without a name in the request's segment also gives an empty grid, before any line
    // is read.
    if (!name)
        return {};
    LedgerGrid grid(request.account, *name, request.from, request.to, opening);
    LedgerLineReader reader(db, account, request.segCode, request.from, request.to);
    LedgerLine line;
    // The reader yields lines ordered by date, voucher, line number and storage, the order add()
    // needs for the running balances.
    while (reader.next(&line))
        grid.add(std::move(line));
    return grid;
}

} // namespace vantora::reports
