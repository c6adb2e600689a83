#pragma once
#include "platform/forms/Form.h"

class QPushButton;

namespace vantora::app {

// "WELCOME": the main menu, a child of the main window. It opens the download launchers and
// stays open behind them. Closing it in any way ends the program.
class frmMain : public forms::Form {
public:
    static constexpr const char* kName = "frmMain";
    frmMain();

    QPushButton* cmdDownload(); // HOLDING
    QPushButton* cmdFAS();
    QPushButton* Command1();    // RECEIPT, hidden
    QPushButton* cmdExit();

    void cmdDownload_Click();
    void cmdFAS_Click();
    void Command1_Click();
    void cmdExit_Click();

protected:
    void buildUi(QWidget* root) override;
    void formLoad() override;
    void formUnload() override;
    bool formKeyPress(QKeyEvent* event) override;
};

} // namespace vantora::app
