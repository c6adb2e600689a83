#pragma once
#include "reports/bill/Bill.h"
#include "reports/grid/CellTable.h"

#include <QStringList>

#include <memory>

namespace vantora::reports {

// The grids of the bill view over one bill read once.

// The trades and their tax lines (DELIVERY 'N'), one row per record: order, times, trade,
// security, quantities (empty at 0), rate, brokerage and net amounts (at least two integer
// digits). Tax lines are bold on white.
class TradeTable : public CellTable {
public:
    static const std::vector<ColumnHead>& columns();
    // The strip above the grid that carries its heads while the grid's own head row is hidden:
    // eleven pieces, one over each column, joined into one caption.
    static QString headStrip();
    // The pieces without their blanks, one per column.
    static QStringList stripHeads();

    explicit TradeTable(std::shared_ptr<const Bill> bill) : bill_(std::move(bill)) {}
    int rowCount() const override { return static_cast<int>(bill_->trades.size()); }
    QString cell(int row, int col) const override;
    CellLook look(int row, int col) const override;

    bool isStt(int row) const;
    // Enter on a tax line shows the trades of its security that lie directly above it: the
    // first of them, or the row itself when there is none; -1 when the row is no tax line.
    int firstTradeOf(int sttRow) const;

private:
    std::shared_ptr<const Bill> bill_;
};

// The delivered trades (DELIVERY 'Y'), every column of the bill table as stored.
class DeliveryTable : public CellTable {
public:
    static const std::vector<ColumnHead>& columns();
    explicit DeliveryTable(std::shared_ptr<const Bill> bill) : bill_(std::move(bill)) {}
    int rowCount() const override { return static_cast<int>(bill_->deliveries.size()); }
    QString cell(int row, int col) const override;

private:
    std::shared_ptr<const Bill> bill_;
};

// The client box: "Name:", "Address:" (two lines), "Pin" and "Phone" beside their values; no
// rows when the client has no record. The first column is drawn as a fixed column.
class ClientBox : public CellTable {
public:
    static const std::vector<ColumnHead>& columns();
    explicit ClientBox(std::shared_ptr<const Bill> bill) : bill_(std::move(bill)) {}
    int rowCount() const override { return bill_->client ? 5 : 0; }
    QString cell(int row, int col) const override;
    CellLook look(int row, int col) const override;

private:
    std::shared_ptr<const Bill> bill_;
};

// The charges box: turnover charge, the regulator's fee, stamp duty, service tax and the
// depository charges with the head office's wording; no rows when the bill has no summary.
class ChargesBox : public CellTable {
public:
    static const std::vector<ColumnHead>& columns();
    explicit ChargesBox(std::shared_ptr<const Bill> bill) : bill_(std::move(bill)) {}
    int rowCount() const override { return bill_->charges ? 5 : 0; }
    QString cell(int row, int col) const override;

private:
    std::shared_ptr<const Bill> bill_;
};

inline constexpr uint32_t kFixedCellGrey = 0xC0C0C0;

} // namespace vantora::reports
