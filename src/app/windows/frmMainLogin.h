#pragma once
#include "app/core/LoginChecks.h"
#include "platform/forms/Form.h"

class QLineEdit;
class QPushButton;

namespace vantora::app {

// "LOGIN TO APPLICATION": admits the branch user with the user name and password of Param.txt
// (the parameter window's ParamUser and ParamPassword). LOGIN opens the main menu; EXIT and Esc
// end the program; Ctrl+G reopens the parameter window for someone who has typed the stored
// user name and password.
class frmMainLogin : public forms::Form {
public:
    static constexpr const char* kName = "frmMainLogin";
    frmMainLogin();

    QLineEdit* txtUserName();
    QLineEdit* txtPassword();
    QPushButton* cmdLogin();      // hidden; its click is LOGIN
    QPushButton* cmdExit();       // hidden; its click is EXIT
    QPushButton* L1();            // the visible LOGIN
    QPushButton* GlintButton1();  // the visible EXIT

    void cmdLogin_Click();
    void cmdExit_Click();

protected:
    void buildUi(QWidget* root) override;
    void formLoad() override;
    bool formKeyPress(QKeyEvent* event) override;

private:
    StoredLogin stored() const;
    // Shows the check's box and moves the focus; returns whether a pending click or Tab goes on.
    bool apply(const LoginOutcome& outcome);
    void reopenParameters();
};

} // namespace vantora::app
