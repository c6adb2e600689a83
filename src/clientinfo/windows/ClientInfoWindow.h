#pragma once
#include "clientinfo/Brokerage.h"
#include "clientinfo/ClientInfoLoad.h"
#include "platform/forms/ControlTable.h"
#include "platform/forms/DateField.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace vantora::clientinfo {

struct SegmentFrame;

// "CLIENT INFORMATION" (FRMCINFO): one client on three tabs, the balance and last transaction
// in each segment, the client master (depository accounts, bank, PAN, branch) and the brokerage
// rates. Letters open the ledgers, digits turn the depository tabs and the brokerage panels,
// G the margin summary, F2 and F3 the demat holdings, R and Esc go back to the account entry.
// Each visit loads afresh: leaving unloads the screen.
class ClientInfoWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FRMCINFO;
    ClientInfoWindow();

    QString ClientAcno;      // the account on the screen, as typed at the entry
    bool PanMissing = false; // the PAN label blinks while true

    forms::Ctl<QTabWidget> SSTab{this, "SSTab"};
    forms::Ctl<QTabWidget> SSTab1{this, "SSTab1"};
    forms::Ctl<QLabel> LACNO{this, "LACNO"};
    forms::Ctl<QLabel> LPAN{this, "LPAN"};
    forms::Ctl<QLabel> LBRK{this, "LBRK"};
    forms::Ctl<QLineEdit> Text2{this, "Text2"};
    forms::Ctl<forms::DateField> DT{this, "DT"};

    // The demat holdings of a client id at a depository participant, in the holding window.
    void showHolding(const QString& varpr_Clientid, const QString& VarPr_Dpid);
    // A ledger link: the ledger of the account on the screen in that segment.
    void ledgerLink(const char* segCode);
    // A brokerage button (by kBrokerageSegments).
    void brokerageButton(std::size_t segment);
    void CMDM_Click();
    void CMDRETURN_Click();
    void leaveByEscape();

protected:
    void buildUi(QWidget* root) override;
    std::span<const forms::ControlSpec> controlTable() const override;
    void wire() override;
    void formLoad() override;
    void formUnload() override;
    bool queryUnload(UnloadMode mode) override;
    bool formKeyPress(QKeyEvent* event) override;

private:
    void clearScreen();
    void present(const ClientInfo& info);
    void presentMaster(const ClientMaster& master);
    void spanNoDataCaption(const SegmentFrame& frame);
    void applyBrokerage();
    void blink();
    void backToEntry(bool emptyField);

    BrokeragePanel brokerage_;
    bool returnOnUnload_ = false;
};

} // namespace vantora::clientinfo
