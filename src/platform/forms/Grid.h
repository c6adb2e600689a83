#pragma once
#include <QString>
#include <QTableView>

namespace vantora::forms {

class TableModel;

// The program's grid: a QTableView over a TableModel, with the old grid's handling. Rows and
// columns count from 0 over the data (the column titles are the header, not a row). The
// current cell is the one the keyboard is on; cellEntered() follows it, clicked() and
// doubleClicked() report mouse use on a cell. Enter and Esc go to the window (onEnter,
// setEscape); nothing is edited in place and typing does not search the rows.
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

    void setColumnWidthTwips(int col, int twips);
    int columnWidthTwips(int col) const;
    // Whole rows are selected and shown as current (the lists), rather than single cells.
    void setRowSelect(bool on);

signals:
    void cellEntered(int row, int col);
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);

protected:
    void keyboardSearch(const QString& search) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace vantora::forms
