#pragma once
#include "app/core/ParamEntryChecks.h"
#include "app/core/ParamState.h"
#include "app/core/VersionRecord.h"
#include "platform/forms/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantora::app {

// "ENTER PARAMETER": the program's first window. Its load is the start-up: it checks the
// version, reads Param.txt and either stays hidden and opens the login, or shows itself so the
// branch parameters can be entered and saved. The public members (ParamUser, ParamPassword,
// ParamServer, ParamFtpFolder, ParamBranch, VersionChanged, VerMajor, VerMinor, VerRevision)
// are the shared start-up state; they outlive the window's controls.
class frmParam : public forms::Form, public ParamState {
public:
    static constexpr const char* kName = "frmParam";
    frmParam();

    QLineEdit* txtUserName();
    QLineEdit* txtPassword();
    QComboBox* cboIP();
    QLineEdit* txtBranchCode();
    QLineEdit* txtFTPFolder();
    QLineEdit* txtBranchName();
    QPushButton* cmdSave();
    QPushButton* cmdExit();

    void cmdSave_Click();
    // EXIT and Esc: unload. The program ends when no other window is left.
    void cmdExit_Click();

protected:
    void buildUi(QWidget* root) override;
    void formLoad() override;
    bool formKeyPress(QKeyEvent* event) override;

private:
    QWidget* fieldWidget(ParamField field);
    QString fieldText(ParamField field);
    // Shows the check's box, clears the field and moves the focus as asked; returns whether the
    // focus may go on.
    bool apply(ParamField field, const FieldOutcome& outcome);
    void registerFieldChecks();

    // The version record as last read (kept for the run).
    VersionRecordValues record_;
    // The first load of the run has made the version check.
    bool versionChecked_ = false;
};

} // namespace vantora::app
