#include "platform/forms/Grid.h"

#include "platform/forms/TableModel.h"
#include "platform/forms/Twips.h"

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
// How many of a column's widest texts are measured again as its cells lay them out.
constexpr std::size_t kMeasuredAgain = 32;
} // namespace

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone); // free text is cut at the edge, as the old grid did
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // whole rows at the top, as the old grid
    verticalHeader()->setVisible(false);
    verticalHeader()->setMinimumSectionSize(1); // rows as high as described, not as the style would have them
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
        disconnect(old, &QAbstractItemModel::modelReset, this, &Grid::fitColumns);
        disconnect(old, &QAbstractItemModel::rowsInserted, this, &Grid::fitColumns);
        disconnect(old, &QAbstractItemModel::dataChanged, this, &Grid::fitColumns);
    }
    setModel(model);
    described_.clear();
    minimum_.clear();
    if (!model)
        return;
    const auto& columns = model->columns();
    described_.resize(columns.size());
    minimum_.resize(columns.size());
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        described_[c] = columns[c].widthTwips > 0 ? twips(columns[c].widthTwips) : kContents;
    connect(model, &QAbstractItemModel::modelReset, this, &Grid::fitColumns);
    connect(model, &QAbstractItemModel::rowsInserted, this, &Grid::fitColumns);
    connect(model, &QAbstractItemModel::dataChanged, this, &Grid::fitColumns);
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
    const int described = described_[col];
    int width = std::max({described, headWidth(col), minimum_[col]});
    if (!m->columns()[col].cut || described == kContents)
        width = qMax(width, cellsWidth(col));
    if (width <= 0)
        width = horizontalHeader()->defaultSectionSize();
    setColumnWidth(col, width);
}

// The width the column's cells need to be shown whole, as the grid itself measures a cell when
// it sizes a column to its contents (text, margins, grid line). Every text is measured quickly;
// the widest few are measured again as the cells lay them out.
int Grid::cellsWidth(int col) const
{
    const TableModel* m = tableModel();
    const QFontMetricsF plain(font());
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetricsF bold(boldFont);
    qreal widest = 0;
    std::vector<std::pair<int, qreal>> wide; // rows within a pixel of the widest so far
    const int rows = m->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QString text = m->cellText(r, col);
        if (text.isEmpty())
            continue;
        const QVariant f = m->index(r, col).data(Qt::FontRole);
        const bool isBold = f.isValid() && qvariant_cast<QFont>(f).bold();
        const qreal w = (isBold ? bold : plain).horizontalAdvance(text);
        if (w > widest + 1)
            wide.clear();
        if (w >= widest - 1 && wide.size() < kMeasuredAgain)
            wide.emplace_back(r, w);
        widest = qMax(widest, w);
    }
    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    int needed = 0;
    for (const auto& [r, w] : wide) {
        if (w < widest - 1)
            continue;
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

int Grid::widthForColumns() const
{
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

int Grid::columnWidthTwips(int col) const
{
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

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        emit cellEntered(current.row(), current.column());
}

} // namespace vantora::forms
