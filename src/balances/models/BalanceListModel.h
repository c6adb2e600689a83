#pragma once
#include "balances/BalanceListFill.h"
#include "platform/forms/TableModel.h"

#include <vector>

namespace vantora::balances {

// The rows of one balance list: read once at the window's load, each cell formatted when the
// grid shows it. The current row is painted green; the heads are centred, bold and blue.
class BalanceListModel : public forms::TableModel {
    Q_OBJECT

public:
    // The grid's width in twips, from which the columns take their shares.
    static constexpr int kGridWidthTwips = 11535;
    // What a column's cells show.
    enum class Content { Acno, Name, Debit, Credit, Branch, AsOn, Phone };

    explicit BalanceListModel(BalanceList list, QObject* parent = nullptr);

    void setRows(std::vector<BalanceRow> rows);
    const std::vector<BalanceRow>& accounts() const { return rows_; }

    // The row painted green (-1: none).
    void setHighlight(int row);
    int highlight() const { return highlight_; }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    int rows() const override { return static_cast<int>(rows_.size()); }
    QString text(int row, int col) const override;
    std::optional<QColor> background(int row, int col) const override;

private:
    const BalanceListKind& kind_;
    std::vector<Content> contents_;
    std::vector<BalanceRow> rows_;
    int highlight_ = -1;
};

} // namespace vantora::balances
