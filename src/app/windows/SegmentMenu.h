#pragma once
#include "platform/forms/MenuForm.h"
#include "platform/forms/WindowNames.h"

namespace vantora::app {

// "VANTORA STOCKS PVT LTD" (FRMSDB): the segment menu. Each load sets up the working state
// from Param.txt (BranchCode, the shared connection to DATA/VANT<branch>.MDB) and writes the
// main window's caption; when that cannot be done it says why and does not open. The six
// segment buttons choose SegCode and open the balance-report menu; four more open the
// whole-branch reports or go back to the main menu. Esc closes it.
class SegmentMenu : public forms::MenuForm {
public:
    static constexpr const char* kName = win::FRMSDB;
    SegmentMenu();

    // A segment button: stores the code, hides this menu and opens the balance-report menu.
    void chooseSegment(const char* code);
    void CMDALL_Click();
    void CMDDBAL_Click();
    void Command1_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;
};

} // namespace vantora::app
