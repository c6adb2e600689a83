#pragma once
#include <QString>
#include <QTableView>

#include <vector>

namespace vantora::forms {

class TableModel;

// The program's grid: a QTableView over a TableModel, read-only and led by keys. Rows and
// columns count from 0 over the data (the column titles are the header, not a row). The
// current cell is the one the keyboard is on; cellEntered() follows it, clicked() and
// doubleClicked() report mouse use on a cell. Enter and Esc go to the window (onEnter,
// setEscape); nothing is edited in place and typing does not search the rows.
//
// A column has the width its window describes, but a figure (an amount, a code, a date) is
// never cut: a column that is not free text grows to its widest cell whenever the rows change,
// and every column to its head. Free text (TableModel::Column::cut) is cut at the column's edge,
// never shortened with "...". New rows are measured as they come; changed cells (and every cell
// when the grid's font or style changes) are measured again once for a whole batch of changes
// (before the grid is next shown, its widths asked for, or control returns to the event loop),
// and only in the columns that changed.
class Grid : public QTableView {
    Q_OBJECT

public:
    explicit Grid(QWidget* parent = nullptr);

    // Sets the model and its columns' widths (TableModel::Column::widthTwips).
    void setTableModel(TableModel* model);
    TableModel* tableModel() const;

    int rows() const;
    int cols() const;
    // The current cell (-1 when there is none).
    int row() const;
    int col() const;
    void setCurrent(int row, int col);
    // The text of a cell of the model ("" outside it), and of the current cell.
    QString text(int row, int col) const;
    QString currentText() const;
    // The tooltip the model gives the current row ("" when none).
    QString rowToolTip(int row) const;

    // The first row in view; setTopRow scrolls so that the row is the first shown.
    int topRow() const;
    void setTopRow(int row);

    // The column's described width (a figure column stays as wide as its widest cell).
    void setColumnWidthTwips(int col, int twips);
    // The column is never narrower than this (pixels): room for a head drawn outside the grid.
    void setMinimumColumnWidth(int col, int pixels);
    // The width (pixels) the grid needs to show every column without scrolling across, room for
    // a scroll bar down included.
    int widthForColumns();
    int columnWidthTwips(int col);
    // Whole rows are selected and shown as current (the lists), rather than single cells.
    void setRowSelect(bool on);

signals:
    void cellEntered(int row, int col);
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);

protected:
    void keyboardSearch(const QString& search) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rowsReset();
    void rowsAdded(const QModelIndex& parent, int first, int last);
    void cellsChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
    void measureAgainLater(int firstCol, int lastCol);
    void fitChanged();
    void fitColumns();
    void fitColumn(int col);
    bool measuresCells(int col) const;
    int cellsWidth(int col, int first, int last) const;
    int headWidth(int col) const;

    std::vector<int> described_; // each column's described width, in pixels
    std::vector<int> minimum_;   // each column's least width, in pixels
    std::vector<int> cells_;     // the width its cells need, in pixels (-1: to be measured)
    bool fitDue_ = false;        // cells changed since the columns were last fitted
};

} // namespace vantora::forms
