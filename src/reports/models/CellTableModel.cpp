/*
 * Adapts a shared CellTable to forms::TableModel. The column heads become the model's columns
 * once, at construction. Each query for text, colour, boldness or tooltip then reads whichever
 * table is current. With no table rows() is 0, while the cell queries read table_ directly.
 */
#include "reports/models/CellTableModel.h"

namespace vantora::reports {

namespace {

std::vector<forms::TableModel::Column> modelColumns(const std::vector<ColumnHead>& heads)
{
    std::vector<forms::TableModel::Column> columns;
    columns.reserve(heads.size());
    for (const ColumnHead& h : heads)
        columns.push_back({h.title, h.align, h.widthTwips, h.cut});
    return columns;
}

std::optional<QColor> colour(std::optional<uint32_t> rgb)
{
    // An absent colour stays nullopt. A present value is read as a QRgb, so 0x00FF0000 gives red.
    return rgb ? std::optional<QColor>(QColor::fromRgb(static_cast<QRgb>(*rgb))) : std::nullopt;
}

} // namespace

CellTableModel::CellTableModel(const std::vector<ColumnHead>& columns, QObject* parent)
    : TableModel(modelColumns(columns), parent)
{
}

void CellTableModel::setTable(std::shared_ptr<const CellTable> table)
{
    // The table is swapped inside refill, so the model reset brackets the change of table.
    refill([&] { table_ = std::move(table); });
}

int CellTableModel::rows() const
{
    return table_ ? table_->rowCount() : 0;
}

QString CellTableModel::text(int row, int col) const
{
    return table_->cell(row, col);
}

std::optional<QColor> CellTableModel::foreground(int row, int col) const
{
    return colour(table_->look(row, col).fore);
}

std::optional<QColor> CellTableModel::background(int row, int col) const
{
    return colour(table_->look(row, col).back);
}

bool CellTableModel::bold(int row, int col) const
{
    return table_->look(row, col).bold;
}

QString CellTableModel::toolTip(int row, int /*col*/) const
{
    // Tooltips are per row, so every cell of a row shows the same text.
    return table_->toolTip(row);
}

} // namespace vantora::reports
