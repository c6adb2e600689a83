#include "app/windows/LoginWindow.h"

#include "app/windows/MainMenu.h"
#include "app/windows/ParameterWindow.h"
#include "app/windows/Program.h"
#include "platform/forms/FormRegistry.h"

#include <QComboBox>
#include <QKeyEvent>

namespace vantora::app {

namespace {

using forms::Kind;
// The styled buttons: white bold captions on navy; a click takes the focus like any other.
const forms::ControlOptions kGlint{.face = QColor(0, 0, 128), .fore = QColor(Qt::white)};

const forms::ControlSpec kControls[] = {
    {Kind::Label, "lblUserName", "USER ID", {360, 390, 1215, 285}},
    {Kind::TextBox, "txtUserName", nullptr, {1680, 360, 2475, 315}},
    {Kind::Label, "lblPassword", "PASSWORD", {360, 930, 1215, 285}},
    {Kind::TextBox, "txtPassword", nullptr, {1680, 900, 2475, 315}, {.password = true}},
    {Kind::Button, "L1", "&LOGIN", {960, 1560, 1215, 420}, kGlint},
    {Kind::Button, "GlintButton1", "E&XIT", {2520, 1560, 1215, 420}, kGlint},
    // The standard buttons stay hidden; their click procedures are LOGIN and EXIT.
    {Kind::Button, "cmdLogin", "&LOGIN", {}, {.hidden = true}},
    {Kind::Button, "cmdExit", "E&XIT", {}, {.hidden = true}},
};

} // namespace

LoginWindow::LoginWindow() : Form(kName, kControls)
{
    setKeyPreview(true);
    setEscape([this] { cmdExit_Click(); });
}

void LoginWindow::wire()
{
    root()->setWindowTitle(QStringLiteral("LOGIN TO APPLICATION"));
    root()->resize(forms::twips(4560), forms::twips(2520));
    onClick(cmdLogin, [this] { cmdLogin_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
    onClick(L1, [this] { cmdLogin_Click(); });
    onClick(GlintButton1, [this] { cmdExit_Click(); });

    onEnter(txtUserName, [this] { apply(loginUserNameCheck(txtUserName->text(), stored())); });
    onLeaving(txtUserName, [this] { return apply(loginUserNameCheck(txtUserName->text(), stored())); });
    onEnter(txtPassword, [this] { apply(loginPasswordCheck(txtUserName->text(), txtPassword->text(), stored())); });
    onLeaving(txtPassword, [this] {
        return apply(loginPasswordLeavingCheck(txtUserName->text(), txtPassword->text(), stored()));
    });
}

void LoginWindow::formLoad()
{
    centre();
}

StoredLogin LoginWindow::stored() const
{
    const ParameterWindow& p = forms::form<ParameterWindow>();
    return StoredLogin{p.ParamUser, p.ParamPassword};
}

bool LoginWindow::formKeyPress(QKeyEvent* event)
{
    if (!isReopenParamsKey(event->key(), event->modifiers()))
        return false;
    reopenParameters();
    return true;
}

void LoginWindow::cmdLogin_Click()
{
    const LoginOutcome out = loginAttempt(txtUserName->text(), txtPassword->text(), stored());
    apply(out);
    if (!out.admitted)
        return;
    forms::form<MainMenu>().show();
    unload();
}

void LoginWindow::cmdExit_Click()
{
    unload();
    endProgram();
}

void LoginWindow::reopenParameters()
{
    // The parameter window shows the stored password: only for whoever has typed it here.
    if (!mayReopenParams(txtUserName->text(), txtPassword->text(), stored()))
        return;
    ParameterWindow& p = forms::form<ParameterWindow>();
    // Touching its controls loads it first when a save had unloaded it; only then are the
    // members what the file says.
    const QString branchName = p.txtBranchName->text();
    const BranchParams f = p.refillFields(branchName);
    p.txtUserName->setText(f.user);
    p.txtPassword->setText(f.password);
    p.txtBranchCode->setText(f.branch);
    p.txtFTPFolder->setText(f.ftpFolder);
    p.cboIP->setEditText(f.server);
    p.show();
}

} // namespace vantora::app
