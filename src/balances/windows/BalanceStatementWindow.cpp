/*
 * Drives the debit and credit balance statement windows from one class keyed by StatementSide,
 * which picks the window name, the control table and the caption. formLoad fills in today's date
 * and a default path for the current segment. OK checks the date, then lets runStatement call
 * writeBalanceStatement for the file it settles on, and unloads the window only when that run
 * reports success.
 */
#include "balances/windows/BalanceStatementWindow.h"

#include "balances/BalanceStatement.h"
#include "balances/windows/StatementRun.h"
#include "branch/WorkingState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/WindowNames.h"

#include <memory>

namespace vantora::balances {

namespace {

using forms::ControlSpec;
using forms::Kind;

// One table per frame left edge. The two sides differ only there: 120 twips for debit and 240 for
// credit.
template <int FrameLeft>
constexpr ControlSpec kControls[] = {
    {Kind::Frame, "Frame1", "PATH", {FrameLeft, 240, 3855, 1095}},
    {Kind::TextBox, "FILEPATH", nullptr, {240, 240, 3375, 285}, {.parent = "Frame1", .cut = true}}, // a path: scrolled within the box
    {Kind::DateField, "ASON", nullptr, {240, 600, 1455, 375}, {.parent = "Frame1"}},
    {Kind::Button, "Command1", "&OK", {2280, 600, 1335, 375}, {.parent = "Frame1"}},
};

const char* nameOf(StatementSide side)
{
    // Registration uses this same mapping, so each factory's name and the window name it builds
    // always agree.
    return side == StatementSide::Debit ? win::FRM4RORCO : win::FRM4RORCOC;
}

std::span<const ControlSpec> tableOf(StatementSide side)
{
    if (side == StatementSide::Debit)
        return kControls<120>;
    return kControls<240>;
}

} // namespace

BalanceStatementWindow::BalanceStatementWindow(StatementSide side) : Form(nameOf(side), tableOf(side)), side_(side)
{
    setMdiChild(true);
    setEscape([this] { unload(); });
}

void BalanceStatementWindow::wire()
{
    onClick(Command1, [this] { Command1_Click(); });
    enterAsTab(FILEPATH);
    enterAsTab(ASON);
}

void BalanceStatementWindow::formLoad()
{
    setCaption(balanceStatementCaption(side_));
    moveTwips(2500, 4500);
    setSizeTwips(2085, 4155);
    growToHoldControls(); // the credit statement's frame reaches past the described width
    ASON->setValue(QDate::currentDate());
    FILEPATH->setText(defaultStatementPath(side_, workingState().SegCode));
}

void BalanceStatementWindow::Command1_Click()
{
    if (!ASON->hasDate()) {
        forms::MsgBox(QStringLiteral("Enter the date the balances stand on."), vbCritical);
        ASON->setFocus();
        return;
    }
    WorkingState& ws = workingState();
    // The path is left empty here and set on a copy for each file runStatement passes in.
    const BalanceStatementRequest base{side_, ws.SegCode, ws.BranchCode, ASON->value(), QString()};
    // The callback copies the base request for each file, so the request built from the date and
    // segment is never changed.
    const bool done = runStatement(FILEPATH->text(), [&](const QString& file, QString* error) {
        BalanceStatementRequest r = base;
        r.path = file;
        return writeBalanceStatement(ws.BranchConn, r, error);
    });
    // On failure the window stays open, so the path or date can be changed and OK tried again.
    if (done)
        unload();
}

void registerBalanceStatements()
{
    for (StatementSide side : {StatementSide::Debit, StatementSide::Credit})
        forms::registerFactory(QLatin1String(nameOf(side)),
                               [side] { return std::make_unique<BalanceStatementWindow>(side); });
}

} // namespace vantora::balances
