#pragma once
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantora::app {

// "ENTER YOUR BRANCH CODE" (FRMBCODE): takes a branch code, opens that branch's accounts
// database as the shared connection and goes on to the segment menu. No menu leads here.
class BranchCodeWindow : public forms::Form {
public:
    static constexpr const char* kName = win::FRMBCODE;
    BranchCodeWindow();

    forms::Ctl<QLineEdit> TXTBCODE{this, "TXTBCODE"};
    forms::Ctl<QPushButton> CMDOK{this, "CMDOK"};
    forms::Ctl<QPushButton> Command1{this, "Command1"}; // CANCEL

    void CMDOK_Click();
    void Command1_Click();

protected:
    void wire() override;
    void formLoad() override;
};

} // namespace vantora::app
