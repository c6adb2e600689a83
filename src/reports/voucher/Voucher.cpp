/*
 * Reads one voucher's lines from TRANFAS and lays them out as a grid table. readVoucher builds a
 * Line per row, naming accounts through an AccountNames cache and keeping only narrations that are
 * not blank. VoucherTable::add expands each Line into its own row plus one row per narration,
 * recorded in rows_, so cell and look can map any grid row back to its line.
 */
#include "reports/voucher/Voucher.h"

#include "platform/DateText.h"
#include "reports/Formatters.h"
#include "reports/ledger/AccountNames.h"

namespace vantora::reports {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// "<number>   <name>" (the name trimmed) when an account has the trimmed number, else the
// number alone.
QString withName(AccountNames& names, const QString& number)
{
    // The lookup uses the trimmed number, but the number is shown as stored, padding included.
    const std::optional<QString> name = names.find(number.trimmed());
    return name ? number + QStringLiteral("   ") + name->trimmed() : number;
}

} // namespace

const std::vector<ColumnHead>& VoucherTable::columns()
{
    static const std::vector<ColumnHead> heads = {
        {QStringLiteral("DATE "), kLeft, 850},           {QStringLiteral("  DOCNO "), kRight, 0},
        {QStringLiteral("ACNO  - NAME"), kLeft, 3500, true}, {QStringLiteral("REFACNO  - NAME"), kLeft, 3500, true},
        {QStringLiteral("SOUDES"), kLeft, 800},          {QStringLiteral("SOU"), kLeft, 350},
        {QStringLiteral("  VAL"), kRight, 0},
    };
    return heads;
}

void VoucherTable::add(Line line)
{
    // The index is taken before the push_back below, so it names the line about to be added. A
    // third line with two narrations gives rows {2,-1}, {2,0} and {2,1}.
    const int index = lineCount();
    rows_.push_back({index, -1});
    for (int n = 0; n < static_cast<int>(line.narrations.size()); ++n)
        rows_.push_back({index, n});
    lines_.push_back(std::move(line));
}

QString VoucherTable::cell(int row, int col) const
{
    const RowRef& ref = rows_[static_cast<size_t>(row)];
    const Line& l = lines_[static_cast<size_t>(ref.line)];
    if (ref.narration >= 0)
        return col == Account ? l.narrations[static_cast<size_t>(ref.narration)] : QString();
    switch (col) {
    case Date: return l.date;
    case DocNo: return l.docno;
    case Account: return l.account;
    case Counter: return l.counter;
    case SouDes: return l.soudes;
    case Sou: return l.sou;
    case Val: return l.val;
    default: return {};
    }
}

CellLook VoucherTable::look(int row, int /*col*/) const
{
    return {std::nullopt, rows_[static_cast<size_t>(row)].line % 2 ? kWhite : kLightGrey, false};
}

VoucherTable readVoucher(db::Database& db, double docno, const QString& segCode)
{
    auto q = db.prepare("SELECT DATE1, DOCNO, ACNO, REFACNO, SOUDES, SOU, VAL, DESC1, DESC2, DESC3 FROM TRANFAS "
                        "WHERE DOCNO = ?1 AND SEGCODE = ?2 ORDER BY SRNO, rowid");
    q.bind(1, docno).bind(2, segCode);
    AccountNames names(db);
    auto numberText = [&q](int col) { return q.isNull(col) ? QString() : NumberText(q.getDouble(col)); };
    auto account = [&](int col, bool blankIsZero) {
        if (q.isNull(col))
            return QString();
        QString number = q.getText(col);
        // Only the counter account (blankIsZero true) turns a single stored space into "0" before
        // the name lookup.
        if (blankIsZero && number == QLatin1String(" "))
            number = QStringLiteral("0");
        return withName(names, number);
    };
    VoucherTable table;
    while (q.step()) {
        VoucherTable::Line line;
        line.date = unpaddedDayMonthYearOfIso(q.getText(0));
        line.docno = numberText(1);
        line.account = account(2, false);
        line.counter = account(3, true);
        line.soudes = q.getText(4);
        line.sou = q.getText(5);
        line.val = numberText(6);
        // Columns 7 to 9 are DESC1 to DESC3; a kept narration stays untrimmed.
        for (int d = 7; d <= 9; ++d) {
            const QString narration = q.getText(d);
            if (!narration.trimmed().isEmpty())
                line.narrations.push_back(narration);
        }
        table.add(std::move(line));
    }
    return table;
}

} // namespace vantora::reports
