#pragma once
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace vantora::reports {

// "VIEW AND PRINT REPORT" (frmReportViewer): the text reports in a read-only fixed-pitch view
// (plain text, never markup), the report list beside it (newest selected and shown at load),
// Find (Ctrl+F), Open Report, Clear Recent, Print, Calc, the panel's fold button, Exit and Esc.
// Print prints the entry selected in the list with the print command of Settings.ini.
class ReportViewerWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::frmReportViewer;
    ReportViewerWindow();

    forms::Ctl<QPlainTextEdit> wb1{this, "wb1"};     // the report shown
    forms::Ctl<QWidget> Frame1{this, "Frame1"};      // the panel below it
    forms::Ctl<QPushButton> Command2{this, "Command2"}; // << and >>: folds the panel
    forms::Ctl<QLabel> Label1{this, "Label1"};
    forms::Ctl<QListWidget> List2{this, "List2"};    // file names of the entries
    forms::Ctl<QPushButton> cmdOpen{this, "cmdOpen"};
    forms::Ctl<QPushButton> Command1{this, "Command1"}; // Clear Recent
    forms::Ctl<QPushButton> CmdPrint{this, "CmdPrint"};
    forms::Ctl<QPushButton> cmdExit{this, "cmdExit"};
    forms::Ctl<QPushButton> CMDFIND{this, "CMDFIND"};
    forms::Ctl<QPushButton> CMDCALC{this, "CMDCALC"};
    forms::Ctl<QListWidget> List1{this, "List1"};    // hidden: the entries as listed

    void List2_Click();
    void List1_DblClick();
    void cmdOpen_Click();
    void CmdPrint_Click();
    void Command1_Click();
    void Command2_Click();
    void CMDFIND_Click();
    void CMDCALC_Click();
    void cmdExit_Click();

    // Whether the report shown last has been scrolled to its end (once, by the timer).
    bool scrolledToEnd() const { return scrolledToEnd_; }

protected:
    void wire() override;
    void formLoad() override;
    bool formKeyPress(QKeyEvent* event) override;

private:
    bool showFile(const QString& localPath);
    void timerTick();

    bool scrolledToEnd_ = false;
    QString lastFind_;
};

// Shows the shared viewer on the newest entry of the report list: an open one is loaded afresh,
// since the viewer reads the list when it loads.
void showReportViewerAfresh();

} // namespace vantora::reports
