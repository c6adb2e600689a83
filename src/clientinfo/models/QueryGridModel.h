#pragma once
#include "clientinfo/QueryRequest.h"
#include "clientinfo/QueryRun.h"
#include "platform/forms/TableModel.h"

namespace vantora::clientinfo {

// The grid of a query window: the rows of one run, the upper-cased field names as the header,
// the window's fixed column widths and right-aligned amount columns, each cell formatted when
// the view asks. In the holding window a Beneficiary row is blue and any other red.
class QueryGridModel : public forms::TableModel {
    Q_OBJECT

public:
    QueryGridModel(QueryResult result, QueryWindow window, QObject* parent = nullptr);

protected:
    int rows() const override;
    QString text(int row, int col) const override;
    std::optional<QColor> foreground(int row, int col) const override;

private:
    QueryResult result_;
    int accountTypeColumn_ = -1; // holding window: the account type's column, else -1
};

} // namespace vantora::clientinfo
