/*
 * Runs the combined debit-balance statement. formLoad sets today's date, a fixed default path, the
 * NSE option and the branch range read from the branch database. OK checks the date, then hands a
 * request built from the date, the starting branch and the chosen segment to runStatement, which
 * calls writeCombinedStatement with the file it settles on. The window stays open after OK; CANCEL
 * and Esc unload it and show the segment menu.
 */
#include "balances/windows/CombinedStatementWindow.h"

#include "balances/CombinedBalances.h"
#include "balances/CombinedStatement.h"
#include "balances/StatementPaths.h"
#include "balances/windows/StatementRun.h"
#include "branch/WorkingState.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"

namespace vantora::balances {

namespace {

using forms::ControlSpec;
using forms::Kind;

// The frame is narrower than what it holds: the segment options and the branch boxes lie
// (mostly) outside its visible part, and are still reached with their access keys and Tab.
constexpr ControlSpec kControls[] = {
    {Kind::Frame, "Frame1", nullptr, {240, 240, 3615, 1695}},
    {Kind::Label, "Label1", "PATH : ", {120, 240, 615, 255}, {.parent = "Frame1"}},
    {Kind::TextBox, "FILEPATH", nullptr, {840, 240, 2655, 285}, {.parent = "Frame1", .cut = true}}, // a path: scrolled within the box
    {Kind::Label, "Label2", "DATE :", {120, 600, 615, 255}, {.parent = "Frame1"}},
    {Kind::DateField, "ASON", nullptr, {840, 600, 1695, 255}, {.parent = "Frame1"}},
    {Kind::Button, "Command1", "&OK", {360, 1080, 1215, 375}, {.parent = "Frame1"}},
    {Kind::Button, "CMDCANCEL", "&CANCEL", {1920, 1080, 1215, 375}, {.parent = "Frame1"}},
    {Kind::OptionButton, "OPTN", "&NSE", {3360, 120, 735, 315}, {.parent = "Frame1"}},
    {Kind::OptionButton, "OPTB", "&BSE", {4200, 120, 735, 315}, {.parent = "Frame1"}},
    {Kind::OptionButton, "OPTF", "&FO", {5040, 120, 735, 315}, {.parent = "Frame1"}},
    {Kind::Label, "Label3", "BRANCH FROM : ", {3720, 1440, 1335, 255}, {.parent = "Frame1"}},
    {Kind::TextBox, "TXTBF", nullptr, {5160, 1440, 1095, 285}, {.parent = "Frame1", .noTabStop = true}},
    {Kind::Label, "Label4", "BRANCH TO : ", {3720, 1800, 1335, 255}, {.parent = "Frame1"}},
    {Kind::TextBox, "TXTBT", nullptr, {5160, 1800, 1095, 285}, {.parent = "Frame1", .noTabStop = true}},
};

} // namespace

CombinedStatementWindow::CombinedStatementWindow() : Form(kName, kControls)
{
    setMdiChild(true);
    // Esc takes the same path as CANCEL, so the segment menu comes back either way.
    setEscape([this] { CMDCANCEL_Click(); });
}

void CombinedStatementWindow::wire()
{
    onClick(Command1, [this] { Command1_Click(); });
    onClick(CMDCANCEL, [this] { CMDCANCEL_Click(); });
    // Enter moves on like Tab through the path, the date and each segment option.
    enterAsTab(FILEPATH);
    enterAsTab(ASON);
    enterAsTab(OPTN);
    enterAsTab(OPTB);
    enterAsTab(OPTF);
}

void CombinedStatementWindow::formLoad()
{
    setCaption(QStringLiteral("DEBIT BALANCE STATEMENT"));
    moveTwips(2200, 3650);
    setSizeTwips(2685, 4215);
    ASON->setValue(QDate::currentDate());
    FILEPATH->setText(QLatin1String(kCombinedStatementPath));
    // NSE is preset, so a run without touching the options produces the NSE statement.
    OPTN->setChecked(true);
    // The branch range is read once at load and only displayed. Both boxes are outside the tab
    // order.
    const BranchRange range = debitBranchRange(workingState().BranchConn);
    TXTBF->setText(range.from);
    TXTBT->setText(range.to);
}

void CombinedStatementWindow::Command1_Click()
{
    if (!ASON->hasDate()) {
        forms::MsgBox(QStringLiteral("Enter the date the balances stand on."), vbCritical);
        ASON->setFocus();
        return;
    }
    // The fields are the as-on date, the starting branch, an empty path filled in per file, and
    // the segment.
    const CombinedStatementRequest base{ASON->value(), TXTBF->text(), QString(), chosenSegment()};
    // Whatever runStatement returns, the window stays open for another run.
    runStatement(FILEPATH->text(), [&](const QString& file, QString* error) {
        CombinedStatementRequest r = base;
        r.path = file;
        return writeCombinedStatement(workingState().BranchConn, r, error);
    });
}

CombinedSegment CombinedStatementWindow::chosenSegment()
{
    // BSE is checked first and F&O second; anything else, including NSE being checked, falls
    // through to NSE.
    if (OPTB->isChecked())
        return CombinedSegment::Bse;
    if (OPTF->isChecked())
        return CombinedSegment::Fo;
    return CombinedSegment::Nse;
}

void CombinedStatementWindow::CMDCANCEL_Click()
{
    // The window unloads before the segment menu is shown.
    unload();
    forms::showWindow(win::FRMSDB);
}

} // namespace vantora::balances
