#pragma once
#include "platform/forms/MenuForm.h"
#include "platform/forms/WindowNames.h"

#include <cstdint>

namespace vantora::app {

// "<segment word> - VANTORA " (FRMSAB): the balance-report menu of the chosen segment. It
// opens the four balance lists and the ledger form, and goes back to the segment menu on EXIT
// and Esc.
class BalanceReportMenu : public forms::MenuForm {
public:
    static constexpr const char* kName = win::FRMSAB;
    BalanceReportMenu();

    // Account-number entry was opened from here (through the hidden Command6).
    int16_t AcnoFlag = 0;
    // The ledger form was opened from here; stays 1 for the rest of the run.
    int16_t LedgerFlag = 0;

    void CMDWNB_Click();
    void CMDCB_Click();
    void CMDDB_Click();
    void CMDAA_Click();
    void CMDIA_Click();
    void Command3_Click();
    void Command6_Click();

protected:
    void formLoad() override;
};

} // namespace vantora::app
