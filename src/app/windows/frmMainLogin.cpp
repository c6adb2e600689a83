/*
 * Builds the login window and checks the typed user name and password against the values the
 * parameter window holds, which stored() reads afresh at every check. Checks run on entering and
 * leaving each box. Their outcomes go through apply, which shows a box, moves the focus and says
 * whether the pending move goes on. A successful LOGIN shows the main menu and unloads this
 * window; EXIT or Esc unloads it and ends the run; the reopen key goes to reopenParameters.
 */
#include "app/windows/frmMainLogin.h"

#include "app/windows/Program.h"
#include "app/windows/ShowMessage.h"
#include "app/windows/frmMain.h"
#include "app/windows/frmParam.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantora::app {

namespace {

// Navy face with bold white text; autoDefault is off so that Enter does not press the button as a
// default.
QPushButton* glintButton(QWidget* root, const char* name, const QString& caption)
{
    // The styled buttons: a plain button with its own face; a click takes the focus like any other.
    auto* b = forms::styledButton(root, name, caption, QColor(0, 0, 128));
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::white);
    b->setPalette(pal);
    QFont font = b->font();
    font.setBold(true);
    b->setFont(font);
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmMainLogin::frmMainLogin() : Form(QString::fromLatin1(kName))
{
    setKeyPreview(true);
}

QLineEdit* frmMainLogin::txtUserName() { return ctl<QLineEdit>("txtUserName"); }
QLineEdit* frmMainLogin::txtPassword() { return ctl<QLineEdit>("txtPassword"); }
QPushButton* frmMainLogin::cmdLogin() { return ctl<QPushButton>("cmdLogin"); }
QPushButton* frmMainLogin::cmdExit() { return ctl<QPushButton>("cmdExit"); }
QPushButton* frmMainLogin::L1() { return ctl<QPushButton>("L1"); }
QPushButton* frmMainLogin::GlintButton1() { return ctl<QPushButton>("GlintButton1"); }

void frmMainLogin::buildUi(QWidget* root)
{
    root->setWindowTitle(QStringLiteral("LOGIN TO APPLICATION"));
    root->resize(forms::twips(4560), forms::twips(2520));

    auto* userLabel = forms::makeControl<QLabel>(root, "lblUserName");
    userLabel->setText(QStringLiteral("USER ID"));
    forms::placeTwips(userLabel, 360, 390, 1215, 285);
    auto* user = forms::makeControl<QLineEdit>(root, "txtUserName");
    forms::placeTwips(user, 1680, 360, 2475, 315);

    auto* passwordLabel = forms::makeControl<QLabel>(root, "lblPassword");
    passwordLabel->setText(QStringLiteral("PASSWORD"));
    forms::placeTwips(passwordLabel, 360, 930, 1215, 285);
    auto* password = forms::makeControl<QLineEdit>(root, "txtPassword");
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    forms::placeTwips(password, 1680, 900, 2475, 315);

    // The standard buttons stay hidden; their click procedures are LOGIN and EXIT.
    auto* login = forms::makeButton(root, "cmdLogin", QStringLiteral("&LOGIN"));
    login->setVisible(false);
    auto* exit = forms::makeButton(root, "cmdExit", QStringLiteral("E&XIT"));
    exit->setVisible(false);

    auto* l1 = glintButton(root, "L1", QStringLiteral("&LOGIN"));
    forms::placeTwips(l1, 960, 1560, 1215, 420);
    auto* glint = glintButton(root, "GlintButton1", QStringLiteral("E&XIT"));
    forms::placeTwips(glint, 2520, 1560, 1215, 420);

    forms::setTabOrder({user, password, l1, glint});

    // The hidden standard buttons are wired to the same handlers as L1 and GlintButton1, so
    // clicking either one in code acts as the visible buttons do.
    onClick(login, [this] { cmdLogin_Click(); });
    onClick(exit, [this] { cmdExit_Click(); });
    onClick(l1, [this] { cmdLogin_Click(); });
    onClick(glint, [this] { cmdExit_Click(); });

    onEnter(user, [this] { apply(loginUserNameCheck(txtUserName()->text(), stored())); });
    // onLeaving returns apply's result, so a failed check can keep the focus in the box; onEnter
    // ignores the result.
    onLeaving(user, [this] { return apply(loginUserNameCheck(txtUserName()->text(), stored())); });
    onEnter(password, [this] {
        apply(loginPasswordCheck(txtUserName()->text(), txtPassword()->text(), stored()));
    });
    onLeaving(password, [this] {
        // Leaving the password runs a different check from entering it, and that check also sees
        // the user name typed so far.
        return apply(loginPasswordLeavingCheck(txtUserName()->text(), txtPassword()->text(), stored()));
    });
}

void frmMainLogin::formLoad()
{
    centre();
}

StoredLogin frmMainLogin::stored() const
{
    // Read through the form registry on each call, so values the parameter window saves are used
    // at the next check.
    const frmParam& p = forms::form<frmParam>();
    return StoredLogin{p.ParamUser, p.ParamPassword};
}

bool frmMainLogin::apply(const LoginOutcome& outcome)
{
    if (outcome.message)
        showMessage(*outcome.message);
    // The focus goes to the user name for UserName, and to the password for any other field.
    if (outcome.focus)
        (*outcome.focus == LoginField::UserName ? txtUserName() : txtPassword())->setFocus(Qt::OtherFocusReason);
    // stopsClick decides whether the caller's pending click or Tab continues.
    return !outcome.stopsClick();
}

bool frmMainLogin::formKeyPress(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdExit_Click();
        return true;
    }
    if (isReopenParamsKey(event->key(), event->modifiers())) {
        reopenParameters();
        return true;
    }
    return false;
}

void frmMainLogin::cmdLogin_Click()
{
    // apply shows any message and moves the focus even when the attempt fails; only an admitted
    // user goes on.
    const LoginOutcome out = loginAttempt(txtUserName()->text(), txtPassword()->text(), stored());
    apply(out);
    if (!out.admitted)
        return;
    // The main menu is shown before this window unloads, so some window stays shown throughout and
    // the last-unload hook does not end the run.
    forms::form<frmMain>().show();
    unload();
}

void frmMainLogin::cmdExit_Click()
{
    unload();
    endProgram();
}

void frmMainLogin::reopenParameters()
{
    // The parameter window shows the stored password: only for whoever has typed it here.
    if (!mayReopenParams(txtUserName()->text(), txtPassword()->text(), stored()))
        return;
    frmParam& p = forms::form<frmParam>();
    // Touching its controls loads it first when a save had unloaded it; only then are the
    // members what the file says.
    const QString branchName = p.txtBranchName()->text();
    // refillFields takes the branch name as it stands in the parameter window and returns the
    // stored values, which are written back into its boxes before it is shown.
    const BranchParams f = p.refillFields(branchName);
    p.txtUserName()->setText(f.user);
    p.txtPassword()->setText(f.password);
    p.txtBranchCode()->setText(f.branch);
    p.txtFTPFolder()->setText(f.ftpFolder);
    // setEditText puts the server into the editable box even when it is not one of the listed
    // items.
    p.cboIP()->setEditText(f.server);
    p.show();
}

} // namespace vantora::app
