#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace vantora::forms {

// The base of the program's grids: a read-only table whose rows a subclass reads once and
// keeps, and whose cells it formats only when the view asks. Colours, boldness, alignment and
// a tooltip per cell come through the data roles; nothing is editable.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString title;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        int widthTwips = 0; // the grid's column width (0: the view's own)
        // Free text (names, narrations) that the column shows up to its width and cuts there.
        // Every other column (figures, codes, dates) grows to its widest cell.
        bool cut = false;
    };

    explicit TableModel(std::vector<Column> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const std::vector<Column>& columns() const { return columns_; }
    // The text of a cell as shown ("" outside the table).
    QString cellText(int row, int col) const;
    // Calls visit(row, text, isBold) for each cell of column `col` in rows first..last that lie
    // in the table, isBold() telling whether the cell is bold (what its font role says, without
    // making a font): a grid sizing a column reads every row, and the bounds are checked once.
    template <class Visit>
    void visitCells(int col, int first, int last, Visit&& visit) const
    {
        if (col < 0 || col >= columnCount())
            return;
        last = std::min(last, rowCount() - 1);
        for (int r = std::max(first, 0); r <= last; ++r)
            visit(r, text(r, col), [this, r, col] { return bold(r, col); });
    }

protected:
    // The subclass's rows and cells; row and col are always inside the table.
    virtual int rows() const = 0;
    virtual QString text(int row, int col) const = 0;
    virtual std::optional<QColor> foreground(int /*row*/, int /*col*/) const { return std::nullopt; }
    virtual std::optional<QColor> background(int /*row*/, int /*col*/) const { return std::nullopt; }
    virtual bool bold(int /*row*/, int /*col*/) const { return false; }
    virtual Qt::Alignment alignment(int /*row*/, int col) const { return columns_[col].align; }
    virtual QString toolTip(int /*row*/, int /*col*/) const { return {}; }

    // Replaces the rows: `fill` changes the subclass's data between the model's reset signals.
    template <class Fill>
    void refill(Fill&& fill)
    {
        beginResetModel();
        fill();
        endResetModel();
    }

private:
    std::vector<Column> columns_;
};

} // namespace vantora::forms
