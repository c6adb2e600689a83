/*
 * Takes an account, a period and a file path, and runs the ledger request that writes the
 * statement file. Command1_Click is the one entry point: OK, Enter in any field and requestLedger
 * all reach it. It checks the segment's path, the period and the target file before running the
 * request under an hourglass. A written request is kept in request_ and handed to the ledger grid,
 * and this window hides; no record or no data unloads it unless LedgerFlag is 1.
 */
#include "reports/windows/LedgerRequestWindow.h"

#include "app/windows/BalanceReportMenu.h"
#include "branch/WorkingState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "reports/Formatters.h"
#include "reports/ledger/LedgerFiles.h"
#include "reports/list/ReportList.h"
#include "reports/windows/LedgerView.h"
#include "reports/windows/ReportTargetCheck.h"

namespace vantora::reports {

namespace {

using forms::Kind;

const forms::ControlSpec kControls[] = {
    {Kind::Frame, "Frame1", "ENTER PARAMETER", {120, 60, 3495, 2535}},
    {Kind::Label, "Label1", "ACCOUNT NO.", {120, 270, 1575, 255}, {.parent = "Frame1", .buddy = "Text1"}},
    {Kind::TextBox, "Text1", nullptr, {1800, 240, 1335, 315}, {.parent = "Frame1"}},
    {Kind::Label, "Label2", "PERIOD FROM", {120, 630, 1575, 255}, {.parent = "Frame1"}},
    {Kind::DateField, "PERIODFROM", nullptr, {1800, 600, 1335, 315}, {.parent = "Frame1"}},
    {Kind::Label, "Label3", "PERIOD TO", {120, 990, 1575, 255}, {.parent = "Frame1"}},
    {Kind::DateField, "date2", nullptr, {1800, 960, 1335, 315}, {.parent = "Frame1"}},
    {Kind::Label, "Label4", "PATH :", {120, 1350, 795, 255}, {.parent = "Frame1"}},
    {Kind::TextBox, "FILEPATH", nullptr, {960, 1320, 2175, 315}, {.parent = "Frame1", .cut = true}}, // a path: scrolled within the box
    {Kind::Button, "Command1", "&OK", {480, 1800, 855, 375}, {.parent = "Frame1"}},
    {Kind::Button, "Command2", "&CANCEL", {1800, 1800, 855, 375}, {.parent = "Frame1"}},
    {Kind::TextBox, "Text3", nullptr, {2760, 2160, 375, 285}, {.parent = "Frame1", .hidden = true}},
};

const QString kPleaseEnterPeriod = QStringLiteral("PLEASE ENTER PERIOD");

// FRMSAB's LedgerFlag: 1 once INDIVIDUAL ACCOUNT was pressed, so this window stays for another entry.
int ledgerFlag()
{
    // Looked up by name on each call; a missing menu, or a window of another type, counts as 0.
    auto* menu = dynamic_cast<app::BalanceReportMenu*>(forms::formByName(QLatin1String(win::FRMSAB)));
    return menu ? menu->LedgerFlag : 0;
}

} // namespace

LedgerRequestWindow::LedgerRequestWindow() : Form(kName, kControls)
{
    setMdiChild(true);
    setKeyPreview(true);
    setEscape([this] { Command2_Click(); });
}

void LedgerRequestWindow::wire()
{
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    // Enter in any field runs OK at once, so periodGiven still checks dates the focus never
    // reached.
    for (QWidget* field : {static_cast<QWidget*>(Text1()), static_cast<QWidget*>(PERIODFROM()),
                           static_cast<QWidget*>(date2()), static_cast<QWidget*>(FILEPATH())})
        onEnter(field, [this] { Command1_Click(); });
    // Tabbing onto OK without an end date, or onto date2 without a start date, sends the focus
    // back, so the fields fill in order.
    onGotFocus(Command1, [this] {
        if (!date2->hasDate()) {
            forms::MsgBox(kPleaseEnterPeriod);
            date2->setFocus();
        }
    });
    onGotFocus(date2, [this] {
        if (!PERIODFROM->hasDate()) {
            forms::MsgBox(kPleaseEnterPeriod);
            PERIODFROM->setFocus();
        }
    });
}

void LedgerRequestWindow::formLoad()
{
    moveTwips(2530, 3030);
    setSizeTwips(3288, 3855);
    // setSegmentDefaults replaces this caption and path only when the working segment has a
    // default path.
    setCaption(QLatin1String(kInitialLedgerCaption));
    FILEPATH->setText(QLatin1String(kInitialLedgerPath));
    setPeriodDefaults();
    setSegmentDefaults();
}

void LedgerRequestWindow::setPeriodDefaults()
{
    // All of TRANFAS, in every segment; an empty table (or none to read) leaves today.
    std::optional<std::pair<QDate, QDate>> span;
    try {
        span = transactionDateSpan(workingState().BranchConn);
    } catch (const db::Error&) {
    }
    PERIODFROM->setValue(span ? span->first : QDate::currentDate());
    date2->setValue(span ? span->second : QDate::currentDate());
}

void LedgerRequestWindow::setSegmentDefaults()
{
    const QString& seg = workingState().SegCode;
    const QString path = ledgerDefaultPath(seg);
    if (path.isEmpty())
        return;
    FILEPATH->setText(path);
    setCaption(ledgerCaption(seg));
}

// The start date is checked first; the first missing date gets the message and the focus, so only
// one box appears.
bool LedgerRequestWindow::periodGiven()
{
    for (forms::DateField* picker : {PERIODFROM(), date2()}) {
        if (!picker->hasDate()) {
            forms::MsgBox(kPleaseEnterPeriod);
            picker->setFocus();
            return false;
        }
    }
    return true;
}

void LedgerRequestWindow::Command1_Click()
{
    WorkingState& ws = workingState();
    // The window stays loaded across segments: a path it put there for another segment gives
    // way to this segment's own, so one segment's ledger never overwrites another's file.
    if (isOtherSegmentsLedgerPath(FILEPATH->text(), ws.SegCode))
        setSegmentDefaults();
    if (!periodGiven())
        return;
    // The same local path is checked, written and kept in the request, so the grid and its print
    // buttons use the file just written.
    const QString file = localReportPath(FILEPATH->text());
    if (!confirmReportTarget(file))
        return;
    const LedgerRequest request{Text1->text(), ws.SegCode, PERIODFROM->value(), date2->value(), file};
    LedgerResult result;
    {
        // The hourglass lasts only for this block, so it is gone before any message box below.
        forms::Hourglass busy;
        result = runLedgerRequest(ws.BranchConn, request);
    }
    // Set for every outcome, failures included.
    Text3->setText(NumberText(result.opening.opening().toDouble()));
    switch (result.outcome) {
    case LedgerResult::Written:
        // request_ changes only here, so request() keeps the last written request after later runs
        // that write nothing.
        request_ = request;
        showWritten();
        break;
    case LedgerResult::NoRecord:
        noRecordFound();
        break;
    case LedgerResult::NoData:
        forms::MsgBox(result.message);
        if (ledgerFlag() != 1)
            unload();
        break;
    // A failure never unloads the window, whatever LedgerFlag holds.
    case LedgerResult::Failed:
        forms::MsgBox(result.message, vbCritical);
        break;
    }
}

void LedgerRequestWindow::noRecordFound()
{
    forms::MsgBox(QStringLiteral("NO RECORD FOUND"));
    // The period and account are reset before the window may unload, so a window kept for another
    // entry starts clean.
    setPeriodDefaults();
    Text1->clear();
    if (ledgerFlag() != 1)
        unload();
}

void LedgerRequestWindow::showWritten()
{
    // The grid shows the ledger and this window waits hidden; without a grid the request ends
    // at the written file.
    forms::Form* grid = forms::formByName(QLatin1String(win::FRMLEDGRID));
    if (!grid)
        return;
    // A grid window that is not a LedgerView is only shown, without the request; with no grid
    // window, this one stays visible.
    if (auto* view = dynamic_cast<LedgerView*>(grid))
        view->showLedger(request_);
    else
        grid->show();
    hide();
}

void LedgerRequestWindow::Command2_Click()
{
    forms::replaceWith(*this, win::FRMSAB);
}

void requestLedger(const QString& account)
{
    // The period and path are whatever the window holds at this moment; only the account is set.
    auto& window = forms::form<LedgerRequestWindow>();
    window.Text1->setText(account);
    window.Command1_Click();
}

} // namespace vantora::reports
