/*
 * Builds the parameter window from a spec table of labelled fields and two buttons, with lengths
 * from ParamFieldLimit, and hooks enter and leaving checks on five fields. formLoad runs startUp
 * with the stored record and today's date. Depending on the result, it hands the stored branch
 * name to the login window, leaves the fields open for entry, or ends the program. SAVE passes the
 * typed values to saveParameters and goes to login only when they were saved.
 */
#include "app/windows/ParameterWindow.h"

#include "app/core/ParamSave.h"
#include "app/core/Startup.h"
#include "app/windows/LoginWindow.h"
#include "app/windows/Program.h"
#include "platform/Settings.h"
#include "platform/forms/FormRegistry.h"

#include <QDate>
#include <QKeyEvent>

namespace vantora::app {

namespace {

using forms::Kind;
using namespace ParamFieldLimit;

constexpr int kLabelLeft = 240, kLabelWidth = 1455;
constexpr int kFieldLeft = 1800, kFieldWidth = 2895, kRowHeight = 315;

// Rows are 480 twips apart from 240, with labels 30 lower than their fields: row 2's field starts
// at 1200 and its label at 1230.
constexpr forms::Twips label(int row)
{
    return {kLabelLeft, 240 + row * 480 + 30, kLabelWidth, kRowHeight};
}
constexpr forms::Twips field(int row)
{
    return {kFieldLeft, 240 + row * 480, kFieldWidth, kRowHeight};
}

const forms::ControlSpec kControls[] = {
    {Kind::Label, "lblUserName", "User Name", label(0), {.buddy = "txtUserName"}},
    {Kind::TextBox, "txtUserName", nullptr, field(0), {.maxLength = kUserName}},
    {Kind::Label, "lblPassword", "Password", label(1), {.buddy = "txtPassword"}},
    {Kind::TextBox, "txtPassword", nullptr, field(1), {.maxLength = kPassword, .password = true}},
    // A server outside the list may be typed, also as host:port.
    {Kind::Label, "lblIP", "IP Address", label(2), {.buddy = "cboIP"}},
    {Kind::ComboBox, "cboIP", nullptr, field(2), {.maxLength = kServer, .editable = true}},
    {Kind::Label, "lblBranchCode", "Branch Code:", label(3), {.buddy = "txtBranchCode"}},
    {Kind::TextBox, "txtBranchCode", nullptr, field(3), {.maxLength = kBranchCode}},
    {Kind::Label, "lblFTPFolder", "FTP Folder", label(4), {.buddy = "txtFTPFolder"}},
    {Kind::TextBox, "txtFTPFolder", nullptr, field(4), {.maxLength = kFtpFolder}},
    {Kind::Label, "lblBranchName", "Branch Name", label(5), {.buddy = "txtBranchName"}},
    {Kind::TextBox, "txtBranchName", nullptr, field(5), {.maxLength = kBranchName}},
    {Kind::Button, "cmdSave", "&SAVE", {1080, 3240, 1215, 375}},
    {Kind::Button, "cmdExit", "E&XIT", {2640, 3240, 1215, 375}},
};

} // namespace

ParameterWindow::ParameterWindow() : Form(kName, kControls)
{
    setKeyPreview(true);
    setEscape([this] { cmdExit_Click(); });
}

void ParameterWindow::wire()
{
    root()->setWindowTitle(QStringLiteral("ENTER PARAMETER"));
    // The server list is read from the application settings here; formLoad later selects its first
    // entry.
    cboIP->addItems(AppSettings::load().serverList);
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });

    // Server is left out, so the IP combo gets no enter or leaving checks.
    const ParamField checked[] = {ParamField::UserName, ParamField::Password, ParamField::BranchCode,
                                  ParamField::FtpFolder, ParamField::BranchName};
    for (ParamField f : checked) {
        QWidget* w = root()->findChild<QWidget*>(paramFieldControl(f));
        onEnter(w, [this, f] { apply(paramFieldOnEnter(f, fieldText(f))); });
        onLeaving(w, [this, f] { return apply(paramFieldOnLeaving(f, fieldText(f))); });
    }
    // Tab in the branch code runs the same check as Enter; Shift+Tab only the check on leaving.
    onKey(txtBranchCode, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Tab || e->modifiers() != Qt::NoModifier)
            return false;
        apply(paramFieldOnEnter(ParamField::BranchCode, fieldText(ParamField::BranchCode)));
        return true;
    });
    onLostFocus(txtBranchName, [this] { txtBranchName->setText(branchNameOnLeaving(txtBranchName->text())); });
}

// Server reads the combo's current text; any other field is found by its control name, and a name
// with no line edit yields an empty string.
QString ParameterWindow::fieldText(ParamField field)
{
    if (field == ParamField::Server)
        return cboIP->currentText();
    if (auto* edit = root()->findChild<QLineEdit*>(paramFieldControl(field)))
        return edit->text();
    return {};
}

void ParameterWindow::formLoad()
{
    setSizeTwips(4225, 5055);
    // firstLoad is true only while versionChecked_ is still false, that is on the first formLoad
    // this object runs.
    const bool firstLoad = !versionChecked_;
    versionChecked_ = true;
    const StartupOutcome out = startUp(*this, record_, runningVersion(), QDate::currentDate(), firstLoad);
    apply(Outcome{out.messages});
    centre();
    cboIP->setCurrentIndex(0);

    switch (out.next) {
    case StartupOutcome::Next::ShowLogin:
        txtBranchName->setText(out.branchNameField);
        // The window is hidden, not unloaded, so the branch name just set stays in its field for
        // other windows to read.
        hide();
        forms::form<LoginWindow>().show();
        break;
    case StartupOutcome::Next::ShowEntry:
        txtUserName->setFocus(Qt::OtherFocusReason);
        break;
    case StartupOutcome::Next::Stop:
        endProgram();
        break;
    }
}

void ParameterWindow::cmdSave_Click()
{
    const BranchParams typed{txtUserName->text(),   txtPassword->text(),  cboIP->currentText(),
                             txtBranchCode->text(), txtFTPFolder->text(), txtBranchName->text()};
    const SaveOutcome out = saveParameters(typed, *this);
    apply(out);
    // A refused save keeps the window open with its fields as typed; apply receives the outcome
    // either way.
    if (!out.saved)
        return;
    unload();
    forms::form<LoginWindow>().show();
}

void ParameterWindow::cmdExit_Click()
{
    // EXIT only unloads; unlike SAVE it opens no login window.
    unload();
}

} // namespace vantora::app
