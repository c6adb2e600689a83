/*
 * Shows the ledger of a written request as a grid. showLedger stores the request and calls
 * FreshView's showFresh, which fills the grid at once when the window is already loaded; otherwise
 * formLoad's fillOnLoad does it. fill reads a new LedgerGrid, hands it to the table model and sets
 * the labels and closing boxes from it through showBoxes. Enter on a row opens its bill or its
 * voucher, and both print buttons act on the request's file path.
 */
#include "reports/windows/LedgerGridWindow.h"

#include "branch/WorkingState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Grid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "reports/list/ReportList.h"
#include "reports/models/CellTableModel.h"
#include "reports/windows/BillWindow.h"
#include "reports/windows/PrintReport.h"
#include "reports/windows/ReportViewerWindow.h"
#include "reports/windows/VoucherWindow.h"

namespace vantora::reports {

namespace {

using forms::Kind;

// Rectangles are left, top, width and height in twips; OD and OC share one place, and showBoxes
// shows at most one of them.
const forms::ControlSpec kControls[] = {
    {Kind::Grid, "MSFlexGrid1", nullptr, {120, 450, 11415, 5310}, {.pointSize = 9.75, .font = "Times New Roman"}},
    // Two lines high: a long account name carries the period onto the second.
    {Kind::Label, "Label1", "Label1", {120, 30, 11415, 405}},
    {Kind::Label, "OD", "Label2", {120, 5880, 2600, 255}, {.hidden = true}},
    {Kind::Label, "OC", "Label2", {120, 5880, 2600, 255}, {.hidden = true}},
    {Kind::Label, "cb", "Closing Balance:", {3000, 5880, 2200, 255}},
    {Kind::TextBox, "TXTCBD", nullptr, {5280, 5850, 2200, 315}, {.noTabStop = true, .readOnly = true, .align = Qt::AlignRight}},
    {Kind::TextBox, "TXTCBC", nullptr, {7560, 5850, 2200, 315}, {.noTabStop = true, .readOnly = true, .align = Qt::AlignRight}},
    {Kind::Button, "CmdPrint", "&PRINT FILE", {120, 6300, 1800, 375}},
    {Kind::Button, "CMDBPV", "PRINT FILE &VIEW", {2040, 6300, 2000, 375}},
};

constexpr char kPrintQuestion[] = " If CPI is not Set Press {NO} or Press {Yes} to Print file ";

} // namespace

LedgerGridWindow::LedgerGridWindow() : FreshView(kName, kControls)
{
    setMdiChild(true);
    setEscape([this] { unload(); });
}

void LedgerGridWindow::wire()
{
    model_ = new CellTableModel(LedgerGrid::columns(), MSFlexGrid1());
    MSFlexGrid1->setTableModel(model_);
    onEnter(MSFlexGrid1, [this] { openCurrentRow(); });
    connect(MSFlexGrid1(), &forms::Grid::cellEntered, this, [this](int row, int) { cellEntered(row); });
    onClick(CmdPrint, [this] { CmdPrint_Click(); });
    onClick(CMDBPV, [this] { CMDBPV_Click(); });
}

void LedgerGridWindow::formLoad()
{
    moveTwips(0, 0);
    setSizeTwips(7285, 11785);
    setCaption(QStringLiteral("VIEW LEDGER"));
    // Comes last, after the size and caption are set; it fills only when showLedger has already
    // given a request.
    fillOnLoad();
}

void LedgerGridWindow::showLedger(const LedgerRequest& request)
{
    // Stored before showFresh, since fill reads request_ whether it runs now or later from
    // formLoad.
    request_ = request;
    showFresh(MSFlexGrid1);
}

void LedgerGridWindow::fill()
{
    // Reset first, so a read that does not complete leaves the model an empty table instead of the
    // previous request's rows.
    ledger_ = std::make_shared<LedgerGrid>();
    const bool read = run(QStringLiteral("Reading the ledger of %1").arg(request_.account), [this] {
        ledger_ = std::make_shared<LedgerGrid>(readLedgerGrid(workingState().BranchConn, request_));
    });
    model_->setTable(ledger_);
    showEveryColumn(MSFlexGrid1, {Label1()}); // amounts in crores widen their columns
    MSFlexGrid1->setToolTip(QString()); // until the first line is entered
    showBoxes();
    // An empty ledger leaves the boxes cleared and the cursor where it was.
    if (ledger_->isEmpty()) {
        if (read) // a failed read has said why already
            forms::MsgBox(QStringLiteral("DATA NOT FOUND"));
        return;
    }
    // The LedgerGrid picks the starting row; that row is scrolled to the top of the view only when
    // startsScrolled says so.
    MSFlexGrid1->setCurrent(ledger_->startRow(), 0);
    if (ledger_->startsScrolled())
        MSFlexGrid1->setTopRow(ledger_->startRow());
}

void LedgerGridWindow::showBoxes()
{
    // With no rows, every box goes back to its blank state, so an earlier account's heading,
    // balances and colour never remain.
    const LedgerGrid& l = *ledger_;
    const bool any = !l.isEmpty();
    Label1->setText(any ? l.heading() : QString());
    OC->setVisible(any && l.openingIsCredit());
    OD->setVisible(any && !l.openingIsCredit());
    (l.openingIsCredit() ? OC : OD)->setText(l.openingText());
    cb->setText(any ? l.closingCaption() : QStringLiteral("Closing Balance:"));
    QPalette pal = cb->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(any ? l.closingColour() : kBlack));
    cb->setPalette(pal);
    TXTCBD->setText(any ? l.closingDebitText() : QString());
    TXTCBC->setText(any ? l.closingCreditText() : QString());
    TXTCBD->setVisible(l.closingDebitShown());
    TXTCBC->setVisible(l.closingCreditShown());
}

void LedgerGridWindow::cellEntered(int row)
{
    // The grid's tooltip follows the lines; the opening and summary rows keep the last one.
    if (ledger_->lineAt(row))
        MSFlexGrid1->setToolTip(ledger_->toolTip(row));
}

// Empty unless the window is loaded and the current row is a line whose counter opensBill accepts
// for the request's segment; the key is then built from the account and that row's tooltip text.
std::optional<BillKey> LedgerGridWindow::currentBill()
{
    if (!isLoaded())
        return std::nullopt;
    const int row = MSFlexGrid1->row();
    const LedgerLine* line = ledger_->lineAt(row);
    if (!line || !opensBill(request_.segCode, line->counter))
        return std::nullopt;
    return billKeyOf(request_.account, ledger_->toolTip(row));
}

void LedgerGridWindow::openCurrentRow()
{
    const int row = MSFlexGrid1->row();
    const LedgerLine* line = ledger_->lineAt(row);
    if (!line) { // the opening, summary and empty rows have no voucher
        forms::MsgBox(QStringLiteral("RECORD NOT FOUND"));
        return;
    }
    // A bill row opens the bill window; any other line opens its voucher by document number in the
    // request's segment.
    if (const std::optional<BillKey> bill = currentBill())
        forms::form<BillWindow>().showBill(*bill);
    else
        forms::form<VoucherWindow>().showVoucher(line->docno, request_.segCode);
}

void LedgerGridWindow::CmdPrint_Click()
{
    // An empty path makes the button do nothing.
    if (request_.path.isEmpty())
        return;
    if (forms::MsgBox(QLatin1String(kPrintQuestion), vbYesNo, QStringLiteral("Print")) == 6)
        printReport(request_.path);
}

void LedgerGridWindow::CMDBPV_Click()
{
    if (request_.path.isEmpty())
        return;
    QString error;
    // The path must be in the report list before the viewer reloads, since the viewer shows the
    // list's newest entry.
    if (!recordReport(request_.path, &error)) {
        forms::MsgBox(error, vbCritical, QStringLiteral("PRINT FILE VIEW"));
        return;
    }
    showReportViewerAfresh();
}

} // namespace vantora::reports
