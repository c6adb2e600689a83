#pragma once
#include "platform/forms/Grid.h"
#include "platform/forms/HeadStrip.h"
#include "platform/forms/WindowNames.h"
#include "reports/bill/Bill.h"
#include "reports/bill/BillKey.h"
#include "reports/bill/BillTables.h"
#include "reports/windows/FreshView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

namespace vantora::reports {

class CellTableModel;

// "Bill View" (FrmBill): one client's bill for one settlement of a cash segment as the head
// office computed it: the trades collapsed to their tax lines (Enter or a click on a tax line
// shows the trades of its security above it, any other key hides them again), the delivered
// trades on the second tab, the client's address, the charges and the totals. View builds the
// bill again from the ledger's current row; Backspace closes the window.
class BillWindow : public FreshView {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FrmBill;
    BillWindow();

    // Shows the bill, read afresh each time (also when the window is already open).
    void showBill(const BillKey& key);
    const Bill& bill() const { return *bill_; }

    // View: the bill of the ledger's current row when it is a bill row, else this bill again.
    void CmdShow_Click();
    // Hides every row of the trade grid but the tax lines.
    void SetStt();
    // Enter or a click on a row of the trade grid.
    void expandAt(int row);

    forms::Ctl<forms::Grid> msfClient{this, "msfClient"};
    forms::Ctl<QLineEdit> txtClient{this, "txtClient"};
    forms::Ctl<QPushButton> CmdShow{this, "CmdShow"};
    forms::Ctl<QLineEdit> txtContNo{this, "txtContNo"};
    forms::Ctl<QLineEdit> txtDate{this, "txtDate"};
    forms::Ctl<QLineEdit> txtSettlType{this, "txtSettlType"};
    forms::Ctl<QLineEdit> txtSettlno{this, "txtSettlno"};
    forms::Ctl<QTabWidget> SSTab1{this, "SSTab1"};
    forms::Ctl<forms::HeadStrip> LB{this, "LB"};
    forms::Ctl<forms::Grid> msflexView{this, "msflexView"};
    forms::Ctl<forms::Grid> MSFlexGrid1{this, "MSFlexGrid1"};
    forms::Ctl<QLabel> lblcrrs{this, "lblcrrs"};
    forms::Ctl<QLabel> lbldrrs{this, "lbldrrs"};
    forms::Ctl<forms::Grid> msfBillsum{this, "msfBillsum"};
    forms::Ctl<QLabel> lblcrrs1{this, "lblcrrs1"};
    forms::Ctl<QLabel> lbldrrs1{this, "lbldrrs1"};
    forms::Ctl<QLabel> lblRound{this, "lblRound"};
    forms::Ctl<QLabel> lblRounrs{this, "lblRounrs"};
    forms::Ctl<QLabel> lbldue{this, "lbldue"};
    forms::Ctl<QLabel> lblduers{this, "lblduers"};

protected:
    void wire() override;
    void formLoad() override;
    void formResize() override;
    bool formKeyPress(QKeyEvent* event) override;

private:
    void fill() override;
    void clear();
    void showCharges();
    void showEveryTradeColumn();
    bool tradeKey(QKeyEvent* event);

    BillKey key_;
    std::shared_ptr<const Bill> bill_ = std::make_shared<Bill>();
    std::shared_ptr<const TradeTable> trades_;
    // The models belong to their grids' widgets.
    QPointer<CellTableModel> clientModel_, tradeModel_, deliveryModel_, chargesModel_;
};

} // namespace vantora::reports
