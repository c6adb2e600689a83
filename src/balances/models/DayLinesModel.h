#pragma once
#include "balances/DayTransactions.h"
#include "platform/forms/TableModel.h"

#include <vector>

namespace vantora::balances {

// One segment's lines of the day, in purple text, each cell formatted when the grid shows it.
class DayLinesModel : public forms::TableModel {
    Q_OBJECT

public:
    explicit DayLinesModel(QObject* parent = nullptr);

    void setLines(std::vector<DayLine> lines);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    int rows() const override { return static_cast<int>(lines_.size()); }
    QString text(int row, int col) const override;
    std::optional<QColor> foreground(int, int) const override;

private:
    std::vector<DayLine> lines_;
};

} // namespace vantora::balances
