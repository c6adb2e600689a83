/*
 * Feeds the viewer's grid from a vector of holding lines. The constructor fixes four columns with
 * their alignments and widths, setLines swaps a new vector in inside refill, and rows, text and
 * foreground read that vector by row index.
 */
#include "holdings/models/HoldingGridModel.h"

namespace vantora::holdings {

const QColor HoldingGridModel::kBeneficiary(0, 0, 255);
const QColor HoldingGridModel::kOther(255, 0, 0);

HoldingGridModel::HoldingGridModel(QObject* parent)
    : TableModel({{QStringLiteral("ISIN"), Qt::AlignLeft | Qt::AlignVCenter, 1800},
                  {QStringLiteral("SCRIPT"), Qt::AlignLeft | Qt::AlignVCenter, 5000},
                  {QStringLiteral("Status"), Qt::AlignLeft | Qt::AlignVCenter, 2200},
                  {QStringLiteral("QTY"), Qt::AlignRight | Qt::AlignVCenter, 1000}},
                 parent)
{
}

void HoldingGridModel::setLines(std::vector<HoldingLine> lines)
{
    refill([&] { lines_ = std::move(lines); });
}

int HoldingGridModel::rows() const
{
    return static_cast<int>(lines_.size());
}

QString HoldingGridModel::text(int row, int col) const
{
    const HoldingLine& l = lines_[static_cast<size_t>(row)];
    switch (col) {
    case 0:
        return l.isin;
    case 1:
        return l.script;
    case 2:
        return l.status;
    default:
        // Any column past 2 returns the quantity; the constructor defines four columns, so only
        // column 3 reaches this branch.
        return l.qty;
    }
}

std::optional<QColor> HoldingGridModel::foreground(int row, int /*col*/) const
{
    // The colour depends on the row alone: every cell of a row gets the same colour.
    return lines_[static_cast<size_t>(row)].beneficiary ? kBeneficiary : kOther;
}

} // namespace vantora::holdings
