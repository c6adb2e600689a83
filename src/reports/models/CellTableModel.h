#pragma once
#include "platform/forms/TableModel.h"
#include "reports/grid/CellTable.h"

#include <memory>
#include <vector>

namespace vantora::reports {

// The table model of the report grids: shows a CellTable of the report logic (the ledger, a
// voucher, a bill's trades, ...). Each cell's text, colours and boldness are asked of the table
// when the view wants them; a new table replaces the old one with a model reset.
class CellTableModel : public forms::TableModel {
    Q_OBJECT

public:
    explicit CellTableModel(const std::vector<ColumnHead>& columns, QObject* parent = nullptr);

    // Shows `table` (nullptr: no rows).
    void setTable(std::shared_ptr<const CellTable> table);
    const CellTable* table() const { return table_.get(); }

protected:
    int rows() const override;
    QString text(int row, int col) const override;
    std::optional<QColor> foreground(int row, int col) const override;
    std::optional<QColor> background(int row, int col) const override;
    bool bold(int row, int col) const override;
    QString toolTip(int row, int col) const override;

private:
    std::shared_ptr<const CellTable> table_;
};

} // namespace vantora::reports
