#include "reports/windows/BillWindow.h"

#include "branch/WorkingState.h"
#include "platform/Home.h"
#include "platform/QueryGuard.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Grid.h"
#include "platform/forms/HeadStrip.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/QueryWait.h"
#include "platform/forms/StopBox.h"
#include "reports/bill/BillNumbers.h"
#include "reports/export/QueryExport.h"
#include "reports/list/ReportList.h"
#include "reports/models/CellTableModel.h"
#include "reports/windows/LedgerGridWindow.h"
#include "reports/windows/ReportTargetCheck.h"
#include "reports/windows/ReportViewerWindow.h"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTabBar>

namespace vantora::reports {

namespace {

using forms::Kind;

// The labels outside the tabs: bold MS Sans Serif 8.25.
const forms::ControlOptions kLabel = {.bold = true};
// The amounts: the same, right-aligned.
const forms::ControlOptions kAmount = {.bold = true, .align = Qt::AlignRight | Qt::AlignVCenter};
const forms::ControlOptions kBrand = {.bold = true, .font = "Verdana", .fore = QColor(0xFF, 0x80, 0x00)};

const forms::ControlSpec kControls[] = {
    {Kind::Grid, "msfClient", nullptr, {45, 105, 6720, 1035}, {.pointSize = 9.75, .font = "Courier New"}},
    {Kind::Label, "Label1", "Client Code", {6915, 180, 1200, 195}, kLabel},
    {Kind::TextBox, "txtClient", nullptr, {8160, 195, 1095, 195}, {}},
    {Kind::Button, "CmdShow", "&View", {10320, 180, 660, 225}, {.face = QColor(0xC0, 0xC0, 0xFF)}},
    {Kind::Label, "Label4", "Contract No.", {7020, 435, 1140, 195}, kLabel},
    {Kind::TextBox, "txtContNo", nullptr, {8175, 450, 1095, 195}, {}},
    {Kind::Label, "Label5", "Date ", {9330, 435, 700, 195}, kLabel},
    {Kind::TextBox, "txtDate", nullptr, {10140, 465, 1095, 195}, {}},
    {Kind::Label, "Label3", "Settl Type", {6810, 675, 1300, 195}, kLabel},
    {Kind::TextBox, "txtSettlType", nullptr, {8175, 705, 375, 195}, {}},
    {Kind::Label, "Label2", "Settl No", {9135, 690, 1000, 195}, kLabel},
    {Kind::TextBox, "txtSettlno", nullptr, {10140, 720, 1095, 195}, {}},
    // Places on the tabs are below their strip of tab captions.
    // 60 twips taller than described: its strip of tab captions in Courier New 12 bold takes
    // that much more than the described tabs did, and the grids below it stay whole.
    {Kind::Tabs, "SSTab1", "&Bill Details|&ND", {120, 1155, 11535, 3735},
     {.bold = true, .pointSize = 12, .font = "Courier New"}},
    {Kind::HeadStrip, "LB", nullptr, {120, 120, 11175, 255}, {.parent = "SSTab1", .page = 0, .back = QColor(0xFF, 0xE0, 0xC0)}},
    {Kind::Grid, "msflexView", nullptr, {120, 375, 11145, 2835},
     {.parent = "SSTab1", .page = 0, .pointSize = 8.25, .font = "Courier New"}},
    {Kind::Grid, "MSFlexGrid1", nullptr, {120, 75, 11250, 3120},
     {.parent = "SSTab1", .page = 1, .pointSize = 9.75, .font = "Courier New"}},
    {Kind::Label, "Label6", "CR", {6030, 4905, 300, 195}, kLabel},
    {Kind::Label, "lblcrrs", nullptr, {7425, 4890, 1095, 195}, kAmount},
    {Kind::Label, "Label8", "DR", {9015, 4890, 300, 195}, kLabel},
    {Kind::Label, "lbldrrs", nullptr, {10155, 4890, 1095, 195}, kAmount},
    {Kind::Grid, "msfBillsum", nullptr, {4335, 5145, 7305, 1215}, {.pointSize = 8.25, .font = "Courier New"}},
    {Kind::Label, "Label10", "CR", {6105, 6420, 300, 195}, kLabel},
    {Kind::Label, "lblcrrs1", nullptr, {7500, 6405, 1095, 195}, kAmount},
    {Kind::Label, "Label12", "DR", {9090, 6405, 300, 195}, kLabel},
    {Kind::Label, "lbldrrs1", nullptr, {10170, 6405, 1095, 195}, kAmount},
    // The head office's wording ends just before its figure, however long it is: it reaches as
    // far left as the logo's lettering rather than running over the amount.
    {Kind::Label, "lblRound", nullptr, {3720, 6615, 6390, 195}, kAmount},
    {Kind::Label, "lblRounrs", nullptr, {10170, 6600, 1095, 195}, kAmount},
    {Kind::Label, "lbldue", nullptr, {3720, 6780, 6405, 195}, kAmount},
    {Kind::Label, "lblduers", nullptr, {10185, 6765, 1095, 195}, kAmount},
    {Kind::Box, "Picture1", nullptr, {1320, 5160, 1695, 1695}},
    // One letter a line, standing upright; 150 twips wide rather than 135, so that the widest
    // letters stand whole.
    {Kind::Label, "Label7", "V A N T O R A", {600, 5160, 150, 1575}, kBrand},
    {Kind::Label, "Label9", "V A N T O R A", {3480, 5160, 150, 1575}, kBrand},
    // The query mode: only a 15-twip edge of its frame lies inside the window; Tab reaches the
    // field and the options all the same.
    {Kind::Frame, "Frame1", "Enter Parameter", {-120, 0, 135, 375}},
    {Kind::TextBox, "Text1", "Enter Query", {240, 240, 3495, 285}, {.parent = "Frame1"}},
    {Kind::Frame, "Frame2", nullptr, {240, 600, 3495, 1035}, {.parent = "Frame1"}},
    {Kind::OptionButton, "Option2", "Grid", {120, 240, 1695, 255}, {.parent = "Frame2"}},
    {Kind::OptionButton, "Option3", "Html", {120, 480, 1695, 255}, {.parent = "Frame2"}},
    {Kind::OptionButton, "Option4", "Result Save In File", {120, 720, 2535, 255}, {.parent = "Frame2"}},
    {Kind::TextBox, "Text10", "Text2", {4890, 495, 1215, 285}, {.hidden = true}},
};

// What the box says while a typed query runs long.
const QString kQueryRuns = QStringLiteral("The query is still running.");

// What a label filled at run time shows until it is filled.
const QString kUnfilled = QStringLiteral("Date ");

// A grid that shows its rows only: no head row.
void headless(forms::Grid* grid, int rowTwips)
{
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(forms::twips(rowTwips));
}

CellTableModel* modelOf(forms::Grid* grid, const std::vector<ColumnHead>& columns)
{
    auto* model = new CellTableModel(columns, grid);
    grid->setTableModel(model);
    return model;
}

} // namespace

BillWindow::BillWindow() : FreshView(kName, kControls)
{
    setMdiChild(true);
    setBorderStyle(BorderStyle::FixedSingle);
    setKeyPreview(true);
}

void BillWindow::wire()
{
    QWidget* r = rootIfLoaded();
    r->resize(forms::twips(11790), forms::twips(7035));
    forms::setBackColour(r, QColor(0xFE, 0xEB, 0xEB));
    for (QLineEdit* field : {txtClient(), txtContNo(), txtDate(), txtSettlType(), txtSettlno()})
        field->setFrame(false);
    LB->setBuddy(msflexView); // Alt+Y: the trades

    clientModel_ = modelOf(msfClient, ClientBox::columns());
    headless(msfClient, 195);
    tradeModel_ = modelOf(msflexView, TradeTable::columns());
    headless(msflexView, 225); // the strip above carries the heads, each over its column
    LB->follow(msflexView, TradeTable::stripHeads(), TradeTable::headStrip());
    deliveryModel_ = modelOf(MSFlexGrid1, DeliveryTable::columns());
    chargesModel_ = modelOf(msfBillsum, ChargesBox::columns());
    headless(msfBillsum, 215);

    // Tab enters the options at the one chosen, as it does once they have had the focus.
    Option2->setChecked(true);
    for (QRadioButton* other : {Option3(), Option4()})
        other->setFocusPolicy(Qt::FocusPolicy(other->focusPolicy() & ~Qt::TabFocus));
    for (QLabel* label : runTimeLabels())
        label->setText(kUnfilled);

    onClick(CmdShow, [this] { CmdShow_Click(); });
    onKey(msflexView, [this](QKeyEvent* e) { return tradeKey(e); });
    connect(msflexView(), &forms::Grid::cellClicked, this, [this](int row, int) { expandAt(row); });
}

void BillWindow::formLoad()
{
    setCaption(QStringLiteral("Bill View"));
    fillOnLoad();
}

void BillWindow::formResize()
{
    moveTwips(80, 0);
}

bool BillWindow::formKeyPress(QKeyEvent* event)
{
    // Backspace closes the bill from anywhere but the query field, where it edits the statement.
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier && !Text1->hasFocus()) {
        unload();
        return true;
    }
    return false;
}

void BillWindow::showBill(const BillKey& key)
{
    key_ = key;
    showFresh(msflexView);
}

void BillWindow::CmdShow_Click()
{
    if (querying_)
        return; // the window answers while a typed statement runs; View waits for its end
    SSTab1->setCurrentIndex(0);
    if (db::mentionsLogin(Text1->text())) {
        forms::MsgBox(QStringLiteral("Invalid Login"));
        return;
    }
    if (Option3->isChecked()) {
        gotohtmlview();
        return;
    }
    if (Option4->isChecked()) {
        gotoNotepad();
        return;
    }
    if (auto* ledger = qobject_cast<LedgerGridWindow*>(forms::loadedWindow(win::FRMLEDGRID))) {
        if (const std::optional<BillKey> key = ledger->currentBill())
            key_ = *key;
    }
    fill();
    msflexView->setFocus();
}

void BillWindow::unloadRequestedWhileBusy()
{
    forms::StopBox::stopRunning(); // a close while the query runs stops it
}

void BillWindow::awaitTypedStatement(db::TypedQuery& query)
{
    Busy running(*this);
    forms::Hourglass busy;
    const QScopedValueRollback<bool> runs(querying_, true);
    forms::awaitAnswer(query, rootIfLoaded(), kQueryRuns);
}

void BillWindow::gotohtmlview()
{
    // The export is a report: its file is checked as every report's.
    const QString file = Home::file(QStringLiteral("OpenQuery1.html"));
    if (!confirmReportTarget(file))
        return;
    HtmlExport html(file);
    if (const std::optional<Message> failed = html.start(workingState().BranchConn, Text1->text())) {
        apply(Outcome().say(*failed));
        return;
    }
    awaitTypedStatement(html.query());
    Outcome out;
    {
        forms::Hourglass busy;
        out = html.finish();
    }
    apply(out);
}

void BillWindow::gotoNotepad()
{
    TextExport text;
    std::optional<Message> failed = text.start(workingState().BranchConn, Text1->text());
    if (!failed) {
        awaitTypedStatement(text.query());
        failed = text.failure();
    }
    if (failed) {
        apply(Outcome().say(*failed));
        return;
    }
    const QString typed = forms::InputBox(QStringLiteral("Enter File Name "), QStringLiteral("File Name"),
                                          QDir::toNativeSeparators(Home::file(QStringLiteral("OpenQuery1.Txt"))));
    if (typed.trimmed().isEmpty())
        return; // cancelled
    // A typed name is placed as every report's is, and checked as every report's is.
    const QString file = localReportPath(typed);
    if (!confirmReportTarget(file))
        return;
    Outcome out;
    {
        forms::Hourglass busy;
        out = text.save(file, typed.trimmed());
    }
    if (apply(out))
        showReportViewerAfresh();
}

QList<QLabel*> BillWindow::runTimeLabels()
{
    return {LB(), lblcrrs(), lbldrrs(), lblcrrs1(), lbldrrs1(), lblRound(), lblRounrs(), lbldue(), lblduers()};
}

void BillWindow::clear()
{
    for (QLineEdit* field : {txtClient(), txtContNo(), txtDate(), txtSettlType(), txtSettlno()})
        field->clear();
    for (QLabel* label : runTimeLabels())
        label->setText(kUnfilled);
    for (CellTableModel* model : {clientModel_.data(), tradeModel_.data(), deliveryModel_.data(), chargesModel_.data()})
        model->setTable(nullptr);
    trades_.reset();
}

void BillWindow::fill()
{
    SSTab1->setCurrentIndex(0);
    clear(); // nothing of an earlier bill stays under this one
    txtClient->setText(key_.client);
    txtSettlno->setText(key_.settlNo);
    txtSettlType->setText(key_.settlType);
    Text1->setText(tradeQueryText(key_, QLatin1Char('N')));
    Text10->setText(tradeQueryText(key_, QLatin1Char('Y')));
    auto bill = std::make_shared<Bill>();
    bill->key = key_;
    const bool read = run(QStringLiteral("Reading the bill"), [&] { *bill = readBill(workingState().BranchConn, key_); });
    bill_ = bill;
    if (!read)
        return; // the box has said why; the window stays empty
    lblcrrs->setText(bill->sttSellText());
    lbldrrs->setText(bill->sttBuyText());
    if (bill->trades.empty()) {
        forms::MsgBox(QStringLiteral(" Not any data selected for you for this Data"), vbOKOnly,
                      QStringLiteral("No Data Found"));
    } else {
        clientModel_->setTable(std::make_shared<ClientBox>(bill));
        showCharges();
        LB->setText(TradeTable::headStrip());
        trades_ = std::make_shared<TradeTable>(bill);
        tradeModel_->setTable(trades_);
        showEveryTradeColumn();
    }
    deliveryModel_->setTable(std::make_shared<DeliveryTable>(bill));
    SetStt();
    if (const QStringList bad = bill->badAmounts(); !bad.isEmpty())
        forms::MsgBox(QStringLiteral("These amounts of the bill are not numbers, so the totals that add them are "
                                     "left empty:\r\n") + bad.join(QStringLiteral("\r\n")),
                      vbCritical, QStringLiteral("Bill View"));
}

// Trades whose figures need more room across than the described grid has (long order numbers,
// large amounts) widen the grid, its head strip, the tabs and the window by as much: every
// column of the bill stays in view, each under its head.
void BillWindow::showEveryTradeColumn()
{
    Form::showEveryColumn(msflexView, {LB(), SSTab1()});
}

void BillWindow::showCharges()
{
    const Bill& b = *bill_;
    if (!b.charges)
        return;
    const BillCharges& c = *b.charges;
    chargesModel_->setTable(std::make_shared<ChargesBox>(bill_));
    txtDate->setText(bill::dateCell(c.billDate));
    txtContNo->setText(c.billNo);
    lblcrrs1->setText(b.creditTotalText());
    lbldrrs1->setText(b.debitTotalText());
    lblRound->setText(c.expr5);
    lblRounrs->setText(bill::amountCell(c.miscChg));
    lbldue->setText(c.expr6);
    lblduers->setText(bill::amountCell(c.billVal));
}

void BillWindow::SetStt()
{
    forms::Grid* grid = msflexView;
    const int rows = trades_ ? trades_->rowCount() : 0;
    int current = grid->row();
    int firstStt = -1;
    for (int r = 0; r < rows; ++r) {
        const bool stt = trades_->isStt(r);
        grid->setRowHidden(r, !stt);
        if (stt && firstStt < 0)
            firstStt = r;
    }
    // The current cell goes to the tax line of its security (the first one after a fresh bill).
    while (current >= 0 && current < rows && !trades_->isStt(current))
        ++current;
    if (current < 0 || current >= rows)
        current = firstStt;
    if (current >= 0)
        grid->setCurrent(current, std::max(grid->col(), 0));
}

void BillWindow::expandAt(int row)
{
    if (!trades_)
        return;
    const int first = trades_->firstTradeOf(row);
    if (first < 0)
        return;
    for (int r = first; r < row; ++r)
        msflexView->setRowHidden(r, false);
    msflexView->setCurrent(first, std::max(msflexView->col(), 0));
}

bool BillWindow::tradeKey(QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        expandAt(msflexView->row());
        return true;
    }
    // Any other key that types a character hides the trades again; moving keys move.
    if (!event->text().isEmpty() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        SetStt();
        return true;
    }
    return false;
}

} // namespace vantora::reports
