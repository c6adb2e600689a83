/*
 * A flat, read-only table model. The columns are fixed at construction and give the header titles
 * and header alignment. data() dispatches each role to a per-cell member (text, alignment,
 * foreground, background, bold, toolTip), and rows() gives the row count.
 */
#include "platform/forms/TableModel.h"

#include <QBrush>
#include <QFont>

namespace vantora::forms {

TableModel::TableModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children, so views see a single flat table.
    return parent.isValid() ? 0 : rows();
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    // checkIndex rejects indexes that are out of range or belong to another model before any
    // per-cell member sees them.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int r = index.row(), c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return text(r, c);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(r, c));
    case Qt::ForegroundRole:
        // With no colour set, an empty QVariant is returned so the view's palette applies; the
        // background works the same way.
        if (auto colour = foreground(r, c))
            return QBrush(*colour);
        return {};
    case Qt::BackgroundRole:
        if (auto colour = background(r, c))
            return QBrush(*colour);
        return {};
    case Qt::FontRole:
        if (bold(r, c)) {
            // A default-constructed QFont is the application's current font, so bold cells differ
            // only in weight.
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ToolTipRole: {
        const QString tip = toolTip(r, c);
        // An empty tip gives no tool tip at all, rather than an empty one.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections return nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_[section].align);
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    // Cells can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString TableModel::cellText(int row, int col) const
{
    // Unlike the per-cell members, cellText checks its bounds, so any row and column may be
    // passed; out of range it returns empty text.
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return {};
    return text(row, col);
}

} // namespace vantora::forms
