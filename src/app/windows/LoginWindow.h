#pragma once
#include "app/core/LoginChecks.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QLineEdit>
#include <QPushButton>

namespace vantora::app {

// "LOGIN TO APPLICATION" (frmMainLogin): admits the branch user with the user name and
// password of Param.txt (the parameter window's ParamUser and ParamPassword). LOGIN opens the
// main menu; EXIT, Esc and its close box end the program; Ctrl+G reopens the parameter window
// for someone who has typed the stored user name and password.
class LoginWindow : public forms::Form {
public:
    static constexpr const char* kName = win::frmMainLogin;
    LoginWindow();

    forms::Ctl<QLineEdit> txtUserName{this, "txtUserName"};
    forms::Ctl<QLineEdit> txtPassword{this, "txtPassword"};
    forms::Ctl<QPushButton> cmdLogin{this, "cmdLogin"};         // hidden; its click is LOGIN
    forms::Ctl<QPushButton> cmdExit{this, "cmdExit"};           // hidden; its click is EXIT
    forms::Ctl<QPushButton> L1{this, "L1"};                     // the visible LOGIN
    forms::Ctl<QPushButton> GlintButton1{this, "GlintButton1"}; // the visible EXIT

    void cmdLogin_Click();
    void cmdExit_Click();

protected:
    void wire() override;
    void formLoad() override;
    bool formKeyPress(QKeyEvent* event) override;

private:
    StoredLogin stored() const;
    void reopenParameters();
};

} // namespace vantora::app
