#pragma once
#include "app/core/ParamEntryChecks.h"
#include "app/core/ParamState.h"
#include "app/core/VersionRecord.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vantora::app {

// "ENTER PARAMETER" (frmParam): the program's first window. Its load is the start-up: it checks
// the version, reads Param.txt and either stays hidden and opens the login, or shows itself so
// the branch parameters can be entered and saved. The public members (ParamUser, ParamPassword,
// ParamServer, ParamFtpFolder, ParamBranch, VersionChanged, VerMajor, VerMinor, VerRevision)
// are the shared start-up state; they outlive the window's controls.
class ParameterWindow : public forms::Form, public ParamState {
public:
    static constexpr const char* kName = win::frmParam;
    ParameterWindow();

    forms::Ctl<QLineEdit> txtUserName{this, "txtUserName"};
    forms::Ctl<QLineEdit> txtPassword{this, "txtPassword"};
    forms::Ctl<QComboBox> cboIP{this, "cboIP"};
    forms::Ctl<QLineEdit> txtBranchCode{this, "txtBranchCode"};
    forms::Ctl<QLineEdit> txtFTPFolder{this, "txtFTPFolder"};
    forms::Ctl<QLineEdit> txtBranchName{this, "txtBranchName"};
    forms::Ctl<QPushButton> cmdSave{this, "cmdSave"};
    forms::Ctl<QPushButton> cmdExit{this, "cmdExit"};

    void cmdSave_Click();
    // EXIT and Esc: unload. The program ends when no other window is left shown.
    void cmdExit_Click();

protected:
    void wire() override;
    void formLoad() override;

private:
    QString fieldText(ParamField field);

    // The version record as last read (kept for the run).
    VersionRecordValues record_;
    // The first load of the run has made the version check.
    bool versionChecked_ = false;
};

} // namespace vantora::app
