#pragma once
#include "platform/forms/ControlTable.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantora::clientinfo {

// "ENTER YOUR ACCOUNT NO." (FRMACNO): the account number typed here opens the client screen
// when the branch's account master or client master knows it. Leaving returns to the menu
// that opened it: the balance-report menu when its AcnoFlag is 1, else the segment menu.
class AccountEntryWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::FRMACNO;
    AccountEntryWindow();

    // What the last lookup found, read by the client screen; kept while the window is hidden.
    QString EnteredAcno; // the number as typed
    QString AcnoName;    // its account-master name; empty without one
    QString FoundAcno;   // its account-master number; empty without one

    forms::Ctl<QLineEdit> TXTACNO{this, "TXTACNO"};
    forms::Ctl<QPushButton> CMDOK{this, "CMDOK"};
    forms::Ctl<QPushButton> Command1{this, "Command1"};

    void CMDOK_Click();
    void Command1_Click() { unload(); }

protected:
    std::span<const forms::ControlSpec> controlTable() const override;
    void buildUi(QWidget* root) override;
    void wire() override;
    void formLoad() override;
    bool queryUnload(UnloadMode mode) override;
    void formUnload() override;

private:
    void returnToMenu();
    bool leaving_ = false;
};

} // namespace vantora::clientinfo
