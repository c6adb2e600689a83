#include "platform/forms/Grid.h"

#include "platform/forms/TableModel.h"
#include "platform/forms/Twips.h"

#include <QHeaderView>

namespace vantora::forms {

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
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
    setModel(model);
    if (!model)
        return;
    const auto& columns = model->columns();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (columns[c].widthTwips > 0)
            setColumnWidthTwips(c, columns[c].widthTwips);
    }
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
    setColumnWidth(col, twips(width));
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
