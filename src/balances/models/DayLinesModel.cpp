/*
 * Formats one segment's day lines for a grid. setLines replaces the whole vector through refill,
 * and the TableModel base then asks text and foreground for each cell it shows, so values are
 * formatted only when needed. Every cell and every column head uses the one colour kText.
 */
#include "balances/models/DayLinesModel.h"

#include "balances/PlainNumber.h"

#include <QBrush>

namespace vantora::balances {

namespace {

const QColor kText(128, 0, 255);

std::vector<forms::TableModel::Column> dayColumns()
{
    // Column widths in twips, taken by position in kDayColumns, so that list must not hold more
    // than these seven entries.
    constexpr int widths[] = {1000, 600, 400, 1000, 3000, 3000, 3000};
    std::vector<forms::TableModel::Column> out;
    for (std::size_t i = 0; i < kDayColumns.size(); ++i)
        out.push_back({QLatin1String(kDayColumns[i]), Qt::AlignLeft | Qt::AlignVCenter, widths[i],
                       i >= 4}); // the narrations are cut at their columns' width
    return out;
}

} // namespace

DayLinesModel::DayLinesModel(QObject* parent) : TableModel(dayColumns(), parent) {}

void DayLinesModel::setLines(std::vector<DayLine> lines)
{
    refill([&] { lines_ = std::move(lines); });
}

QString DayLinesModel::text(int row, int col) const
{
    const DayLine& l = lines_[static_cast<std::size_t>(row)];
    switch (col) {
    case 0:
        return l.date;
    case 1:
        return l.acno;
    case 2:
        return l.sou;
    case 3:
        // A line without a value shows an empty cell rather than a zero.
        return l.val ? plainNumber(*l.val) : QString();
    case 4:
        return l.desc1;
    case 5:
        return l.desc2;
    // Column 6, and any column past it, shows the third narration.
    default:
        return l.desc3;
    }
}

std::optional<QColor> DayLinesModel::foreground(int, int) const
{
    return kText;
}

QVariant DayLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal heads inside the column range take the brush. Every other role, orientation
    // or section goes to the base class unchanged.
    if (role == Qt::ForegroundRole && orientation == Qt::Horizontal && section >= 0 && section < columnCount())
        return QBrush(kText);
    return TableModel::headerData(section, orientation, role);
}

} // namespace vantora::balances
