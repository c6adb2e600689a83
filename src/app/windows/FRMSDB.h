#pragma once
#include "platform/forms/Form.h"

class QPushButton;

namespace vantora::app {

// "VANTORA STOCKS PVT LTD": the segment menu. Each load sets up the working state from
// Param.txt (BranchCode, the shared connection to DATA/VANT<branch>.MDB) and writes the main
// window's caption; when that cannot be done it says why and does not open. The six segment
// buttons choose SegCode and open the balance-report menu; four more open the whole-branch
// reports or go back to the main menu. Esc on any of its buttons closes it.
class FRMSDB : public forms::Form {
public:
    static constexpr const char* kName = "FRMSDB";
    FRMSDB();

    QPushButton* button(const char* name);

    // A segment button: stores the code, hides this menu and opens the balance-report menu.
    void chooseSegment(const char* code);
    void CMDALL_Click();
    void CMDDBAL_Click();
    void Command1_Click();
    void cmdExit_Click();

protected:
    void buildUi(QWidget* root) override;
    void formLoad() override;
};

} // namespace vantora::app
