/*
 * Builds the parameter entry window and runs the program's start-up from its load. Each load calls
 * startUp with this window's shared state and the kept version record and shows its messages. It
 * then hides itself for the login, stays shown for entry, or ends the run. Field checks are
 * registered per field, and their outcomes go through apply, which shows a box, clears the field,
 * moves the focus and says whether the focus may leave. SAVE hands the typed values to
 * saveParameters and, once they are saved, unloads this window and shows the login.
 */
#include "app/windows/frmParam.h"

#include "app/windows/Program.h"
#include "app/core/ParamSave.h"
#include "app/core/Startup.h"
#include "app/windows/ShowMessage.h"
#include "app/windows/frmMainLogin.h"
#include "platform/Settings.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vantora::app {

namespace {

// Layout in twips: labels sit at left 240 and fields at 1800; fields are 2895 wide and 315 high.
constexpr int kLabelLeft = 240, kLabelWidth = 1455;
constexpr int kFieldLeft = 1800, kFieldWidth = 2895, kRowHeight = 315;

int rowTop(int row)
{
    // Rows step by 480 twips, so row 0 is at 240 and row 5 at 240 + 5*480 = 2640.
    return 240 + row * 480;
}

QLineEdit* addField(QWidget* root, int row, const char* name, const char* label, int maxLength)
{
    // The label's name replaces the first three characters of the field name with lbl, so
    // txtUserName gets lblUserName.
    auto* caption = forms::makeControl<QLabel>(root, QByteArray("lbl").append(name + 3).constData());
    caption->setText(QLatin1String(label));
    forms::placeTwips(caption, kLabelLeft, rowTop(row) + 30, kLabelWidth, kRowHeight);
    auto* field = forms::makeControl<QLineEdit>(root, name);
    field->setMaxLength(maxLength);
    forms::placeTwips(field, kFieldLeft, rowTop(row), kFieldWidth, kRowHeight);
    caption->setBuddy(field);
    return field;
}

} // namespace

frmParam::frmParam() : Form(QString::fromLatin1(kName))
{
    setKeyPreview(true);
}

QLineEdit* frmParam::txtUserName() { return ctl<QLineEdit>("txtUserName"); }
QLineEdit* frmParam::txtPassword() { return ctl<QLineEdit>("txtPassword"); }
QComboBox* frmParam::cboIP() { return ctl<QComboBox>("cboIP"); }
QLineEdit* frmParam::txtBranchCode() { return ctl<QLineEdit>("txtBranchCode"); }
QLineEdit* frmParam::txtFTPFolder() { return ctl<QLineEdit>("txtFTPFolder"); }
QLineEdit* frmParam::txtBranchName() { return ctl<QLineEdit>("txtBranchName"); }
QPushButton* frmParam::cmdSave() { return ctl<QPushButton>("cmdSave"); }
QPushButton* frmParam::cmdExit() { return ctl<QPushButton>("cmdExit"); }

void frmParam::buildUi(QWidget* root)
{
    using namespace ParamFieldLimit;
    root->setWindowTitle(QStringLiteral("ENTER PARAMETER"));

    auto* user = addField(root, 0, "txtUserName", "User Name", kUserName);
    auto* password = addField(root, 1, "txtPassword", "Password", kPassword);
    password->setEchoMode(QLineEdit::Password);
    password->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"

    auto* ipLabel = forms::makeControl<QLabel>(root, "lblIP");
    ipLabel->setText(QStringLiteral("IP Address"));
    forms::placeTwips(ipLabel, kLabelLeft, rowTop(2) + 30, kLabelWidth, kRowHeight);
    auto* ip = forms::makeControl<QComboBox>(root, "cboIP");
    ip->setEditable(true); // a server outside the list may be typed, also as host:port
    // NoInsert keeps a typed server out of the list, so the list stays as the settings gave it.
    ip->setInsertPolicy(QComboBox::NoInsert);
    ip->lineEdit()->setMaxLength(kServer);
    ip->addItems(AppSettings::load().serverList);
    forms::placeTwips(ip, kFieldLeft, rowTop(2), kFieldWidth, kRowHeight);
    ipLabel->setBuddy(ip);

    auto* branch = addField(root, 3, "txtBranchCode", "Branch Code:", kBranchCode);
    auto* folder = addField(root, 4, "txtFTPFolder", "FTP Folder", kFtpFolder);
    auto* name = addField(root, 5, "txtBranchName", "Branch Name", kBranchName);

    auto* save = forms::makeButton(root, "cmdSave", QStringLiteral("&SAVE"));
    forms::placeTwips(save, 1080, 3240, 1215, 375);
    auto* exit = forms::makeButton(root, "cmdExit", QStringLiteral("E&XIT"));
    forms::placeTwips(exit, 2640, 3240, 1215, 375);
    save->setAutoDefault(false);
    exit->setAutoDefault(false);

    forms::setTabOrder({user, password, ip, branch, folder, name, save, exit});
    onClick(save, [this] { cmdSave_Click(); });
    onClick(exit, [this] { cmdExit_Click(); });
    registerFieldChecks();
}

void frmParam::registerFieldChecks()
{
    // The server combo is left out of these checks.
    const ParamField checked[] = {ParamField::UserName, ParamField::Password, ParamField::BranchCode,
                                  ParamField::FtpFolder, ParamField::BranchName};
    for (ParamField field : checked) {
        QWidget* w = fieldWidget(field);
        onEnter(w, [this, field] { apply(field, paramFieldOnEnter(field, fieldText(field))); });
        onLeaving(w, [this, field] { return apply(field, paramFieldOnLeaving(field, fieldText(field))); });
    }
    // Tab in the branch code runs the same check as Enter; Shift+Tab only the check on leaving.
    onKey(txtBranchCode(), [this](QKeyEvent* e) {
        // Returning false lets every other key, Shift+Tab included, go on to the field.
        if (e->key() != Qt::Key_Tab || e->modifiers() != Qt::NoModifier)
            return false;
        apply(ParamField::BranchCode, paramFieldOnEnter(ParamField::BranchCode, fieldText(ParamField::BranchCode)));
        // The Tab is consumed even when the check fails; where the focus goes is left to the
        // outcome.
        return true;
    });
    // When the branch name loses focus, its text is replaced by what branchNameOnLeaving makes of
    // it.
    onLostFocus(txtBranchName(), [this] { txtBranchName()->setText(branchNameOnLeaving(txtBranchName()->text())); });
}

QWidget* frmParam::fieldWidget(ParamField field)
{
    switch (field) {
    case ParamField::UserName:
        return txtUserName();
    case ParamField::Password:
        return txtPassword();
    case ParamField::Server:
        return cboIP();
    case ParamField::BranchCode:
        return txtBranchCode();
    case ParamField::FtpFolder:
        return txtFTPFolder();
    case ParamField::BranchName:
        return txtBranchName();
    case ParamField::SaveButton:
        return cmdSave();
    }
    // Reached only for a value outside the listed enumerators; callers that dereference the result
    // rely on being given a listed field.
    return nullptr;
}

QString frmParam::fieldText(ParamField field)
{
    // The combo's current text covers both a listed server and a typed one.
    if (field == ParamField::Server)
        return cboIP()->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(fieldWidget(field)))
        return edit->text();
    return {};
}

bool frmParam::apply(ParamField field, const FieldOutcome& outcome)
{
    if (outcome.message)
        showMessage(*outcome.message);
    if (outcome.clearField) {
        if (auto* edit = qobject_cast<QLineEdit*>(fieldWidget(field)))
            edit->clear();
    }
    if (outcome.focus)
        fieldWidget(*outcome.focus)->setFocus(Qt::OtherFocusReason);
    return outcome.accepted;
}

void frmParam::formLoad()
{
    setSizeTwips(4225, 5055);
    // Only the first load of the run passes firstLoad as true to startUp; later loads, such as one
    // after a save has unloaded the window, pass false.
    const bool firstLoad = !versionChecked_;
    versionChecked_ = true;
    const StartupOutcome out = startUp(*this, record_, runningVersion(), QDate::currentDate(), firstLoad);
    showMessages(out.messages);
    centre();
    // Each load preselects the first listed server.
    cboIP()->setCurrentIndex(0);

    switch (out.next) {
    case StartupOutcome::Next::ShowLogin:
        txtBranchName()->setText(out.branchNameField);
        // The window stays loaded but hidden, so its shared members stay available to the login.
        hide();
        forms::form<frmMainLogin>().show();
        break;
    case StartupOutcome::Next::ShowEntry:
        txtUserName()->setFocus(Qt::OtherFocusReason);
        break;
    case StartupOutcome::Next::Stop:
        // endProgram queues the exit, so a stop decided here still ends the run even before the
        // event loop has started.
        endProgram();
        break;
    }
}

bool frmParam::formKeyPress(QKeyEvent* event)
{
    // Any Esc, with or without modifiers, acts as EXIT.
    if (event->key() != Qt::Key_Escape)
        return false;
    cmdExit_Click();
    return true;
}

void frmParam::cmdSave_Click()
{
    const BranchParams typed{txtUserName()->text(),   txtPassword()->text(),   cboIP()->currentText(),
                             txtBranchCode()->text(), txtFTPFolder()->text(), txtBranchName()->text()};
    // saveParameters is given this window as the state to update; when saving fails, its focus
    // names the field to return to.
    const SaveOutcome out = saveParameters(typed, *this);
    showMessages(out.messages);
    if (!out.saved) {
        if (out.focus)
            fieldWidget(*out.focus)->setFocus(Qt::OtherFocusReason);
        return;
    }
    unload();
    forms::form<frmMainLogin>().show();
}

void frmParam::cmdExit_Click()
{
    unload();
}

} // namespace vantora::app
