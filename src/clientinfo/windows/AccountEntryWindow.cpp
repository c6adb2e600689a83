/*
 * Builds a small MDI child from the kControls table and wires its buttons and keys. OK, or Enter
 * in the box, looks the typed number up on the working state's connection for its branch. The
 * lookup's three fields are copied into the public members and any message is shown. Then either
 * the box is cleared and refocused, or this window is hidden and the client screen shown. Leaving
 * through CANCEL, Esc or the close box passes through queryUnload and then formUnload, which share
 * leaving_ to return to the calling menu.
 */
#include "clientinfo/windows/AccountEntryWindow.h"

#include "app/windows/BalanceReportMenu.h"
#include "app/windows/SegmentMenu.h"
#include "branch/WorkingState.h"
#include "clientinfo/AccountLookup.h"
#include "clientinfo/ConnectionProvider.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Navigation.h"

#include <QKeyEvent>

namespace vantora::clientinfo {

namespace {

const QColor kOrange(255, 128, 0);
const QColor kPeach(255, 192, 128);

const forms::ControlSpec kControls[] = {
    {forms::Kind::Frame, "Frame1", "ENTER YOUR ACCOUNT NO.", {360, 240, 3135, 1215},
     {.bold = true, .font = "MS Sans Serif", .fore = QColor(128, 128, 255), .back = QColor(255, 192, 128)}},
    {forms::Kind::Label, "Label1", "ACCOUNT NUMBER", {240, 360, 1695, 255},
     {.parent = "Frame1", .bold = true, .font = "Times New Roman", .fore = QColor(0, 0, 128), .back = QColor(255, 192, 128)}},
    {forms::Kind::TextBox, "TXTACNO", nullptr, {2040, 360, 855, 285}, {.parent = "Frame1"}},
    {forms::Kind::Button, "CMDOK", "&OK", {360, 720, 975, 315},
     {.parent = "Frame1", .bold = true, .font = "Times New Roman", .face = QColor(255, 128, 0)}},
    {forms::Kind::Button, "Command1", "&CANCEL", {1680, 720, 975, 315},
     {.parent = "Frame1", .bold = true, .font = "Times New Roman", .face = QColor(255, 128, 0)}},
};

} // namespace

AccountEntryWindow::AccountEntryWindow() : Form(QString::fromLatin1(kName))
{
    setMdiChild(true);
}

std::span<const forms::ControlSpec> AccountEntryWindow::controlTable() const
{
    return kControls;
}

void AccountEntryWindow::buildUi(QWidget* root)
{
    // The root's back colour is set before the base class builds the controls from the table.
    forms::setBackColour(root, kOrange);
    Form::buildUi(root);
}

void AccountEntryWindow::wire()
{
    setCaption(QStringLiteral("ENTER YOUR ACCOUNT NO."));
    onClick(CMDOK, [this] { CMDOK_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    // Enter in the box does the same as OK.
    onEnter(TXTACNO, [this] { CMDOK_Click(); });
    onKey(TXTACNO, [this](QKeyEvent* e) {
        // Returning false for other keys leaves them to the box.
        if (e->key() != Qt::Key_Escape)
            return false;
        Command1_Click();
        return true;
    });
    // The box's text is upper-cased whenever it loses focus.
    onLostFocus(TXTACNO, [this] { TXTACNO->setText(TXTACNO->text().toUpper()); });
}

void AccountEntryWindow::formLoad()
{
    moveTwips(3000, 4000);
    setSizeTwips(2205, 4065);
}

void AccountEntryWindow::CMDOK_Click()
{
    WorkingState& state = workingState();
    const AccountLookup found =
        lookupAccount(ConnectionProvider(state).connection(), state.BranchCode, TXTACNO->text());
    // The fields are copied even when nothing was found, so the client screen reads the values of
    // the latest attempt.
    EnteredAcno = found.enteredAcno;
    AcnoName = found.acnoName;
    FoundAcno = found.foundAcno;
    Outcome outcome;
    if (found.message)
        outcome.say(*found.message);
    // The message and the clear-and-focus go out in one apply call.
    if (!found.found) {
        outcome.clear = QStringLiteral("TXTACNO");
        outcome.focus = QStringLiteral("TXTACNO");
        apply(outcome);
        return;
    }
    apply(outcome);
    // The window is hidden rather than unloaded, so its lookup fields stay readable and no menu is
    // shown.
    hide();
    forms::showWindow(win::FRMCINFO);
}

bool AccountEntryWindow::queryUnload(UnloadMode /*mode*/)
{
    // Asked when the user leaves (CANCEL, Esc, the close box), never when the program ends.
    leaving_ = true;
    return true;
}

void AccountEntryWindow::formUnload()
{
    // An unload without a preceding queryUnload shows no menu.
    if (!leaving_)
        return;
    leaving_ = false;
    returnToMenu();
}

void AccountEntryWindow::returnToMenu()
{
    auto& balanceMenu = forms::form<app::BalanceReportMenu>();
    // The flag is reset to 0, so the next return goes to the segment menu unless it is set again.
    if (balanceMenu.AcnoFlag == 1) {
        balanceMenu.AcnoFlag = 0;
        balanceMenu.show();
    } else {
        forms::form<app::SegmentMenu>().show();
    }
}

} // namespace vantora::clientinfo
