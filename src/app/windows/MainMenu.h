#pragma once
#include "platform/forms/MenuForm.h"
#include "platform/forms/WindowNames.h"

namespace vantora::app {

// "WELCOME" (frmMain): the main menu, a child of the main window. It opens the download
// launchers and stays open behind them. Closing it in any way ends the program.
class MainMenu : public forms::MenuForm {
public:
    static constexpr const char* kName = win::frmMain;
    MainMenu();

    QPushButton* cmdDownload() { return button("cmdDownload"); } // HOLDING
    QPushButton* cmdFAS() { return button("cmdFAS"); }
    QPushButton* Command1() { return button("Command1"); }       // RECEIPT, hidden
    QPushButton* cmdExit() { return button("cmdExit"); }

    void cmdDownload_Click();
    void cmdFAS_Click();
    void Command1_Click();
    void cmdExit_Click();

protected:
    void formLoad() override;
    void formUnload() override;
};

} // namespace vantora::app
