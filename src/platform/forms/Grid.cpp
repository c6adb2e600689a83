#include "platform/forms/Grid.h"

#include "platform/forms/TableModel.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WidestCells.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

#include <QtMath>

#include <algorithm>

namespace vantora::forms {

namespace {
// The described width of a column that takes the grid's own: as wide as its contents.
constexpr int kContents = 0;
} // namespace

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone); // free text is cut at the edge: no ellipsis takes letters that fit
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // whole rows at the top, never half of one
    verticalHeader()->setVisible(false);
    verticalHeader()->setMinimumSectionSize(1); // rows as high as the window sets them, not as the style would
    verticalHeader()->setDefaultSectionSize(twips(255));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed); // rows of one height: fast scrolling
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit cellClicked(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
}

void Grid::setTableModel(TableModel* model)
{
    if (QAbstractItemModel* old = this->model()) {
        disconnect(old, &QAbstractItemModel::modelReset, this, &Grid::rowsReset);
        disconnect(old, &QAbstractItemModel::rowsInserted, this, &Grid::rowsAdded);
        disconnect(old, &QAbstractItemModel::dataChanged, this, &Grid::cellsChanged);
    }
    setModel(model);
    described_.clear();
    minimum_.clear();
    cells_.clear();
    fitDue_ = false;
    if (!model)
        return;
    const auto& columns = model->columns();
    described_.resize(columns.size());
    minimum_.resize(columns.size());
    cells_.assign(columns.size(), -1);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        described_[c] = columns[c].widthTwips > 0 ? twips(columns[c].widthTwips) : kContents;
    connect(model, &QAbstractItemModel::modelReset, this, &Grid::rowsReset);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Grid::rowsAdded);
    connect(model, &QAbstractItemModel::dataChanged, this, &Grid::cellsChanged);
    fitColumns();
}

void Grid::rowsReset()
{
    std::fill(cells_.begin(), cells_.end(), -1);
    fitDue_ = false;
    fitColumns();
}

// Rows added can only widen a column: the new ones are measured, the others are known.
void Grid::rowsAdded(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    for (int c = 0; c < static_cast<int>(cells_.size()); ++c) {
        if (cells_[c] >= 0 && measuresCells(c))
            cells_[c] = std::max(cells_[c], cellsWidth(c, first, last));
        fitColumn(c);
    }
}

// A window that colours or marks cells one at a time must not have the grid measure its
// columns each time: the changed columns are measured again once, when the batch is over.
void Grid::cellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // Only a cell's text and its boldness change the room it needs (not its colours).
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(Qt::FontRole))
        return;
    measureAgainLater(topLeft.column(), bottomRight.column());
}

void Grid::measureAgainLater(int firstCol, int lastCol)
{
    lastCol = std::min(lastCol, static_cast<int>(cells_.size()) - 1);
    for (int c = std::max(firstCol, 0); c <= lastCol; ++c)
        cells_[c] = -1;
    if (!fitDue_) {
        fitDue_ = true;
        QMetaObject::invokeMethod(this, &Grid::fitChanged, Qt::QueuedConnection);
    }
}

void Grid::fitChanged()
{
    if (!fitDue_)
        return;
    fitDue_ = false;
    fitColumns();
}

void Grid::fitColumns()
{
    for (int c = 0; c < static_cast<int>(described_.size()); ++c)
        fitColumn(c);
}

void Grid::fitColumn(int col)
{
    const TableModel* m = tableModel();
    if (!m || col < 0 || col >= static_cast<int>(described_.size()))
        return;
    // Every column shows its head and, unless it is free text, its widest cell whole. A column of
    // the grid's own width is as wide as its contents (the default width when it has none).
    int width = std::max({described_[col], headWidth(col), minimum_[col]});
    if (measuresCells(col)) {
        if (cells_[col] < 0)
            cells_[col] = cellsWidth(col, 0, m->rowCount() - 1);
        width = std::max(width, cells_[col]);
    }
    if (width <= 0)
        width = horizontalHeader()->defaultSectionSize();
    if (width != columnWidth(col))
        setColumnWidth(col, width);
}

bool Grid::measuresCells(int col) const
{
    return !tableModel()->columns()[col].cut || described_[col] == kContents;
}

// The width the rows' cells need to be shown whole, as the grid itself measures a cell when it
// sizes a column to its contents (text, margins, grid line). Only the few that may be the widest
// are measured so (WidestCells): measuring every cell of a year's ledger would keep the clerk
// waiting.
int Grid::cellsWidth(int col, int first, int last) const
{
    const TableModel* m = tableModel();
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    int needed = 0;
    for (int r : widestCells(*m, col, first, last, font())) {
        const QModelIndex index = m->index(r, col);
        needed = qMax(needed, itemDelegateForIndex(index)->sizeHint(opt, index).width());
    }
    return needed > 0 ? needed + (showGrid() ? 1 : 0) : 0;
}

// The width the column's head needs, as the header measures it when it sizes to contents.
int Grid::headWidth(int col) const
{
    const QHeaderView* header = horizontalHeader();
    const TableModel* m = tableModel();
    const QString text = m->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    if (header->isHidden() || text.trimmed().isEmpty())
        return 0;
    QStyleOptionHeader opt;
    opt.initFrom(header);
    opt.section = col;
    opt.text = text;
    opt.orientation = Qt::Horizontal;
    const QVariant f = m->headerData(col, Qt::Horizontal, Qt::FontRole);
    opt.fontMetrics = QFontMetrics(f.isValid() ? qvariant_cast<QFont>(f).resolve(header->font()) : header->font());
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header).width();
}

TableModel* Grid::tableModel() const
{
    return qobject_cast<TableModel*>(model());
}

int Grid::rows() const
{
    return model() ? model()->rowCount() : 0;
}

int Grid::cols() const
{
    return model() ? model()->columnCount() : 0;
}

int Grid::row() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int Grid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void Grid::setCurrent(int row, int col)
{
    if (!model())
        return;
    const QModelIndex index = model()->index(row, col);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    scrollTo(index);
}

QString Grid::text(int row, int col) const
{
    if (TableModel* m = tableModel())
        return m->cellText(row, col);
    return model() ? model()->index(row, col).data().toString() : QString();
}

QString Grid::currentText() const
{
    return text(row(), col());
}

QString Grid::rowToolTip(int row) const
{
    if (!model() || row < 0 || row >= rows())
        return {};
    return model()->index(row, 0).data(Qt::ToolTipRole).toString();
}

int Grid::topRow() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

void Grid::setTopRow(int row)
{
    if (!model() || row < 0 || row >= rows())
        return;
    scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

void Grid::setColumnWidthTwips(int col, int width)
{
    if (col >= 0 && col < static_cast<int>(described_.size())) {
        described_[col] = twips(width);
        fitColumn(col);
        return;
    }
    setColumnWidth(col, twips(width));
}

void Grid::setMinimumColumnWidth(int col, int pixels)
{
    if (col < 0 || col >= static_cast<int>(minimum_.size()))
        return;
    minimum_[col] = pixels;
    fitColumn(col);
}

int Grid::widthForColumns()
{
    fitChanged(); // the widths as they are about to be shown
    int width = 2 * frameWidth();
    for (int c = 0; c < cols(); ++c) {
        if (!isColumnHidden(c))
            width += columnWidth(c);
    }
    if (verticalHeader()->isVisible())
        width += verticalHeader()->width();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return width;
}

int Grid::columnWidthTwips(int col)
{
    fitChanged();
    return toTwips(columnWidth(col));
}

void Grid::setRowSelect(bool on)
{
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void Grid::keyboardSearch(const QString&)
{
    // Letters belong to the window (its key handlers search their own way).
}

void Grid::showEvent(QShowEvent* event)
{
    fitChanged();
    QTableView::showEvent(event);
}

void Grid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // The cells were measured in the font and style they had: measured again in the new ones.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureAgainLater(0, static_cast<int>(cells_.size()) - 1);
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        emit cellEntered(current.row(), current.column());
}

} // namespace vantora::forms
