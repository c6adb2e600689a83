#pragma once
#include "holdings/HoldingBook.h"
#include "platform/forms/Form.h"
#include "platform/forms/Grid.h"
#include "platform/forms/WindowNames.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include <optional>
#include <vector>

class QKeyEvent;

namespace vantora::holdings {

class HoldingGridModel;

// "Client Holding Detail" (frmClientSearch): one client of the holding database, picked by
// client id (Combo1) or by first name (Combo2). The two lists are always filled together from
// one query, so position i of both is one pair of id and name; picking in either list selects
// the same position in the other, and a pick in the id list shows the client: the balance and
// its side, the as-on stamp, the joint holders with their PANs, the client's status and the
// grid of securities. Opened modeless by VIEW HOLDING and VIEW RECEIPT; Esc closes it.
//
// The window opens the holding database read-only at its load and keeps it until it unloads.
// A missing Param.txt or database is a message, and the window does not open.
class ClientSearchWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::frmClientSearch;
    ClientSearchWindow();

    forms::Ctl<QLabel> Label1{this, "Label1"};
    forms::Ctl<QComboBox> Combo1{this, "Combo1"};
    forms::Ctl<QLabel> Label2{this, "Label2"};
    forms::Ctl<QComboBox> Combo2{this, "Combo2"};
    forms::Ctl<QLabel> PAN1{this, "PAN1"};
    forms::Ctl<QLabel> CSTATUS{this, "CSTATUS"};
    forms::Ctl<QLabel> Label4{this, "Label4"};
    forms::Ctl<QLabel> lblSecondName{this, "lblSecondName"};
    forms::Ctl<QLabel> PAN2{this, "PAN2"};
    forms::Ctl<QLabel> Label5{this, "Label5"};
    forms::Ctl<QLabel> lblThirdName{this, "lblThirdName"};
    forms::Ctl<QLabel> PAN3{this, "PAN3"};
    forms::Ctl<QFrame> Shape1{this, "Shape1"};
    forms::Ctl<QLabel> lblBalanceLine{this, "lblBalanceLine"};
    forms::Ctl<QLabel> lblFasBal{this, "lblFasBal"};
    forms::Ctl<QLabel> lblDrCr{this, "lblDrCr"};
    forms::Ctl<QLabel> Label3{this, "Label3"};
    forms::Ctl<QLabel> lblDate{this, "lblDate"};
    forms::Ctl<QLabel> lblTime{this, "lblTime"};
    forms::Ctl<forms::Grid> ClientGrid{this, "ClientGrid"};

    // The handlers, by control and event.
    void Combo1_GotFocus();
    void Combo1_Click();
    bool Combo1_KeyDown(QKeyEvent* event);
    void Combo2_GotFocus();
    void Combo2_Click();
    void Combo_LostFocus();
    bool Focus_KeyDown(QKeyEvent* event);

    // The branch code that the load read from Param.txt.
    QString BranchCode;
    // The order the lists are in: that of the box that last took the focus.
    ListOrder order() const { return order_; }
    HoldingGridModel* gridModel() const { return model_; }

    static const QColor kBlue;
    static const QColor kRed;
    static const QColor kPurple;

protected:
    void wire() override;
    void formLoad() override;
    void formUnload() override;

private:
    void fillLists(ListOrder order);
    void quickRefresh();
    void lookUpTypedId();
    void showClient(const ClientView& view);
    void showBalanceLine(const BalanceLine& line);
    void colourBalanceLine(const QColor& colour);

    std::optional<HoldingBook> book_;
    std::vector<ClientEntry> entries_; // the pairs behind the lists' positions
    ListOrder order_ = ListOrder::ById;
    HoldingGridModel* model_ = nullptr;
    bool filling_ = false;
    // The box that had the focus last: the focus coming back to it (from a message box, the
    // list's popup or another window) is no new visit and does not fill the lists again.
    QWidget* lastFocus_ = nullptr;
    QColor defaultText_;
};

} // namespace vantora::holdings
