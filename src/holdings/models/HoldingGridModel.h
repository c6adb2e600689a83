#pragma once
#include "holdings/HoldingBook.h"
#include "platform/forms/TableModel.h"

#include <vector>

namespace vantora::holdings {

// The client holding viewer's grid: ISIN, SCRIPT, Status and QTY of one client, one row a
// security in script order. A holding whose status is exactly "Beneficiary" reads in blue,
// any other in red; SCRIPT and Status are aligned left, QTY right.
class HoldingGridModel : public forms::TableModel {
    Q_OBJECT

public:
    explicit HoldingGridModel(QObject* parent = nullptr);

    // The rows of one client (none: the grid shows its header alone).
    void setLines(std::vector<HoldingLine> lines);

    static const QColor kBeneficiary; // blue
    static const QColor kOther;       // red

protected:
    int rows() const override;
    QString text(int row, int col) const override;
    std::optional<QColor> foreground(int row, int col) const override;

private:
    std::vector<HoldingLine> lines_;
};

} // namespace vantora::holdings
