/*
 * Presents a balance list's rows as a table model whose columns depend on the list. designOf gives
 * each list its titles, width divisors, alignment and cell contents. columnsOf turns these into
 * the base TableModel's columns, and contentsOf keeps the content per column so that text can map
 * a cell to a row field. setRows replaces the rows and clears the highlight, setHighlight paints
 * one current row green and repaints only the rows that change, and headerData draws horizontal
 * heads bold, blue and centred.
 */
#include "balances/models/BalanceListModel.h"

#include <QBrush>
#include <QFont>

#include <cmath>

namespace vantora::balances {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
const QColor kCurrentRow(0, 255, 0);
const QColor kHeadText(0, 0, 255);

using Content = BalanceListModel::Content;

struct ColumnDesign {
    const char* title;
    double divisor; // the column's width is the grid's width less 320 twips, divided by this
    bool right;
    Content content;
};

std::vector<ColumnDesign> designOf(BalanceList list)
{
    switch (list) {
    // Only the Credit and Debit lists show PHONE, beside a single amount column.
    case BalanceList::Credit:
        return {{"ACNO", 10, false, Content::Acno},      {"NAME", 3, false, Content::Name},
                {"CR", 6, true, Content::Credit},        {"BRANCHCODE", 8, true, Content::Branch},
                {"AS ON", 11, true, Content::AsOn},      {"PHONE", 6, true, Content::Phone}};
    case BalanceList::Debit:
        return {{"ACNO", 10, false, Content::Acno},      {"NAME", 3, false, Content::Name},
                {"DR", 6, true, Content::Debit},         {"BRANCHCODE", 8, true, Content::Branch},
                {"AS ON", 11, true, Content::AsOn},      {"PHONE", 6, true, Content::Phone}};
    case BalanceList::NonZero:
        // NonZero and All both show DR and CR and drop PHONE. All differs only in ACNO's divisor
        // (10 against 9) and NAME's (2.9 against 3).
        return {{"ACNO", 9, false, Content::Acno},       {"NAME", 3, false, Content::Name},
                {"DR", 6, true, Content::Debit},         {"CR", 6, true, Content::Credit},
                {"BRANCHCODE", 8, true, Content::Branch}, {"AS ON", 11, true, Content::AsOn}};
    case BalanceList::All:
        break;
    }
    // A value outside the switch gets the All layout.
    return {{"ACNO", 10, false, Content::Acno},       {"NAME", 2.9, false, Content::Name},
            {"DR", 6, true, Content::Debit},          {"CR", 6, true, Content::Credit},
            {"BRANCHCODE", 8, true, Content::Branch}, {"AS ON", 11, true, Content::AsOn}};
}

std::vector<forms::TableModel::Column> columnsOf(BalanceList list)
{
    const double w = BalanceListModel::kGridWidthTwips - 320;
    std::vector<forms::TableModel::Column> out;
    for (const ColumnDesign& d : designOf(list))
        out.push_back({QLatin1String(d.title), d.right ? kRight : kLeft, static_cast<int>(std::lround(w / d.divisor)),
                       d.content == Content::Name}); // names are cut at the column's width
    return out;
}

std::vector<Content> contentsOf(BalanceList list)
{
    std::vector<Content> out;
    for (const ColumnDesign& d : designOf(list))
        out.push_back(d.content);
    return out;
}

} // namespace

BalanceListModel::BalanceListModel(BalanceList list, QObject* parent)
    : TableModel(columnsOf(list), parent), kind_(balanceListKind(list)), contents_(contentsOf(list))
{
}

void BalanceListModel::setRows(std::vector<BalanceRow> rows)
{
    refill([&] {
        rows_ = std::move(rows);
        // The highlight is cleared with the rows, since an old index could point past the new rows
        // or at another account.
        highlight_ = -1;
    });
}

void BalanceListModel::setHighlight(int row)
{
    // An index out of range clears the highlight instead of being refused, and an unchanged index
    // emits nothing.
    if (row < 0 || row >= rows())
        row = -1;
    if (row == highlight_)
        return;
    const int before = highlight_;
    highlight_ = row;
    const int last = columnCount() - 1;
    // The row losing the highlight and the row gaining it are both repainted, for BackgroundRole
    // only. A -1 on either side is skipped.
    for (int r : {before, row})
        if (r >= 0)
            emit dataChanged(index(r, 0), index(r, last), {Qt::BackgroundRole});
}

QString BalanceListModel::text(int row, int col) const
{
    // Neither index is checked, so callers must pass a row below rows() and a column of this
    // list's layout.
    const BalanceRow& r = rows_[static_cast<std::size_t>(row)];
    switch (contents_[static_cast<std::size_t>(col)]) {
    case Content::Acno:
        return r.acno;
    case Content::Name:
        return r.name;
    case Content::Debit:
        return debitCell(kind_, r);
    case Content::Credit:
        return creditCell(kind_, r);
    case Content::Branch:
        return r.branchCode;
    case Content::AsOn:
        return r.asOn;
    case Content::Phone:
        return r.phone;
    }
    // This is reached only for a Content value outside the switch.
    return {};
}

std::optional<QColor> BalanceListModel::background(int row, int) const
{
    // The column is ignored, so the whole highlighted row turns green.
    if (row == highlight_)
        return kCurrentRow;
    return std::nullopt;
}

QVariant BalanceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal heads in range get the bold, blue, centred style. Everything else, including
    // other roles of those heads, goes to TableModel.
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        switch (role) {
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        case Qt::ForegroundRole:
            return QBrush(kHeadText);
        case Qt::FontRole: {
            QFont font;
            font.setBold(true);
            return font;
        }
        default:
            break;
        }
    }
    return TableModel::headerData(section, orientation, role);
}

} // namespace vantora::balances
