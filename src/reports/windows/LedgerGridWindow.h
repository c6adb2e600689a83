#pragma once
#include "platform/forms/Grid.h"
#include "platform/forms/WindowNames.h"
#include "reports/bill/BillKey.h"
#include "reports/grid/LedgerGrid.h"
#include "reports/ledger/LedgerRequest.h"
#include "reports/windows/FreshView.h"
#include "reports/windows/LedgerView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <optional>

namespace vantora::reports {

class CellTableModel;

// "VIEW LEDGER" (FRMLEDGRID): the ledger of the account that a ledger request has just written,
// as a grid of its segment and period, with the opening and closing balances beside it. Enter
// on a row opens its voucher, or its bill in the NSE and BSE cash segments; PRINT FILE prints
// the request's text file and PRINT FILE VIEW hands it to the report viewer. Esc closes it.
class LedgerGridWindow : public FreshView, public LedgerView {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FRMLEDGRID;
    LedgerGridWindow();

    // Shows the ledger of a completed request, read afresh each time (also when the window is
    // already open with another account).
    void showLedger(const LedgerRequest& request) override;
    const LedgerRequest& request() const { return request_; }
    // What the grid shows (no rows before the first request).
    const LedgerGrid& ledger() const { return *ledger_; }

    // The bill of the current row when it is a bill row of a cash segment.
    std::optional<BillKey> currentBill();

    forms::Ctl<forms::Grid> MSFlexGrid1{this, "MSFlexGrid1"};
    forms::Ctl<QLabel> Label1{this, "Label1"};
    forms::Ctl<QLabel> OC{this, "OC"};
    forms::Ctl<QLabel> OD{this, "OD"};
    forms::Ctl<QLabel> cb{this, "cb"};
    forms::Ctl<QLineEdit> TXTCBD{this, "TXTCBD"};
    forms::Ctl<QLineEdit> TXTCBC{this, "TXTCBC"};
    forms::Ctl<QPushButton> CmdPrint{this, "CmdPrint"};
    forms::Ctl<QPushButton> CMDBPV{this, "CMDBPV"};

    // Enter on the grid: the voucher or the bill of the current row.
    void openCurrentRow();
    void CmdPrint_Click();
    void CMDBPV_Click();

protected:
    void wire() override;
    void formLoad() override;

private:
    void fill() override;
    void showBoxes();
    void cellEntered(int row);

    LedgerRequest request_;
    std::shared_ptr<LedgerGrid> ledger_ = std::make_shared<LedgerGrid>();
    QPointer<CellTableModel> model_; // belongs to the grid's widgets
};

} // namespace vantora::reports
