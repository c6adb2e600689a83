#pragma once
#include "platform/forms/Grid.h"
#include "platform/forms/HeadStrip.h"
#include "platform/forms/WindowNames.h"
#include "reports/bill/Bill.h"
#include "reports/bill/BillKey.h"
#include "reports/bill/BillTables.h"
#include "reports/export/QueryExport.h"
#include "reports/windows/FreshView.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <memory>

namespace vantora::reports {

class CellTableModel;

// "Bill View" (FrmBill): one client's bill for one settlement of a cash segment as the head
// office computed it: the trades collapsed to their tax lines (Enter or a click on a tax line
// shows the trades of its security above it, any other key hides them again), the delivered
// trades on the second tab, the client's address, the charges and the totals. View builds the
// bill again from the ledger's current row; Backspace closes the window from anywhere but the
// query field.
//
// Its query mode lies almost wholly beyond the window's left edge, where its table puts it, and is
// reached with Tab: a SELECT typed in the query field (which holds the bill's trade query after
// each bill) goes with View to an HTML table (Html) or to a text file that the report viewer
// shows (Result Save In File) instead of building the bill. The statement runs in the query
// worker while the window goes on answering; one that runs long shows a box with Stop
// (forms::StopBox); closing the window meanwhile stops it.
class BillWindow : public FreshView {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FrmBill;
    BillWindow();

    // Shows the bill, read afresh each time (also when the window is already open).
    void showBill(const BillKey& key);
    const Bill& bill() const { return *bill_; }

    // View: refuses a query text that mentions LOGIN, runs the export of the mode chosen, or
    // builds the bill of the ledger's current row when it is a bill row, else this bill again.
    void CmdShow_Click();
    // The query field's statement as an HTML table in OpenQuery1.html in the home.
    void gotohtmlview();
    // The query field's statement in 20-character columns, in a file the user names; the
    // report viewer shows it.
    void gotoNotepad();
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
    forms::Ctl<QGroupBox> Frame1{this, "Frame1"};
    forms::Ctl<QLineEdit> Text1{this, "Text1"}; // the query: the bill's trades, or one typed
    forms::Ctl<QGroupBox> Frame2{this, "Frame2"};
    forms::Ctl<QRadioButton> Option2{this, "Option2"}; // Grid: the bill
    forms::Ctl<QRadioButton> Option3{this, "Option3"}; // Html
    forms::Ctl<QRadioButton> Option4{this, "Option4"}; // Result Save In File
    forms::Ctl<QLineEdit> Text10{this, "Text10"};      // hidden: the delivered trades' query

protected:
    void wire() override;
    void formLoad() override;
    void formResize() override;
    bool formKeyPress(QKeyEvent* event) override;
    void unloadRequestedWhileBusy() override;

private:
    // Serves the window until the typed statement, started, has its answer; the Stop box
    // shows when it runs long, and a close meanwhile stops it.
    void awaitTypedStatement(db::TypedQuery& query);
    void fill() override;
    void clear();
    QList<QLabel*> runTimeLabels();
    void showCharges();
    void showEveryTradeColumn();
    bool tradeKey(QKeyEvent* event);

    BillKey key_;
    bool querying_ = false; // a typed statement runs
    std::shared_ptr<const Bill> bill_ = std::make_shared<Bill>();
    std::shared_ptr<const TradeTable> trades_;
    // The models belong to their grids' widgets.
    QPointer<CellTableModel> clientModel_, tradeModel_, deliveryModel_, chargesModel_;
};

} // namespace vantora::reports
