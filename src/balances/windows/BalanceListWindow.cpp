/*
 * Runs all four balance lists from one window class. The BalanceList value picks the control
 * table, the caption and which totals and buttons exist. formLoad creates a BalanceListModel and
 * fill reads the rows once. Grid and search events only move the current row and its green
 * highlight through paintCurrent. Enter, double-click and CLICK pass the current account and the
 * search text to ledgerOpening, which decides whether a ledger opens. model_ is set only between
 * formLoad and formUnload, which is why paintCurrent, search and open check it first.
 */
#include "balances/windows/BalanceListWindow.h"

#include "balances/windows/LedgerHandOff.h"
#include "branch/WorkingState.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"

#include <array>
#include <memory>

namespace vantora::balances {

namespace {

using forms::ControlSpec;
using forms::Kind;

constexpr Qt::Alignment kTotalAlign = Qt::AlignRight | Qt::AlignVCenter;

// The four lists share one arrangement: totals along the top, the grid, then the search field
// and the buttons along the bottom. ACNO's wider totals stand before their label.
std::vector<ControlSpec> controlsOf(BalanceList list)
{
    const BalanceListKind& k = balanceListKind(list);
    const bool all = list == BalanceList::All;
    // ACNO's totals are 1815 twips wide; the other lists' totals are 1575.
    const int totalWidth = all ? 1815 : 1575;
    std::vector<ControlSpec> t;
    t.push_back({Kind::Label, "Label1", all ? "<--TOTAL BALANCE :" : "TOTAL BALANCE :",
                 {all ? 9480 : 3480, 120, 2055, 255}});
    // The same debitColumn test guards TOTALDR(), so that accessor never looks up a label that was
    // not created.
    if (k.debitColumn)
        t.push_back({Kind::Label, "TOTALDR", nullptr, {5640, 120, totalWidth, 255}, {.align = kTotalAlign}});
    if (k.creditColumn)
        t.push_back({Kind::Label, "TOTALCR", nullptr, {7560, 120, totalWidth, 255}, {.align = kTotalAlign}});
    t.push_back({Kind::Grid, "MSFlexGrid1", nullptr, {120, 360, BalanceListModel::kGridWidthTwips, 6495}});
    t.push_back({Kind::Button, "CMDSRCH", "&SEARCH", {240, 6960, 1095, 375}});
    t.push_back({Kind::TextBox, "Text3", nullptr, {1560, 7080, 1815, 285}});
    t.push_back({Kind::Button, "Command1", "&CLICK", {3600, 6960, 1095, 375}});
    t.push_back({Kind::Button, "Command2", "&RETURN", {4920, 6960, 1095, 375}});
    // PRINT exists only for the credit and debit lists, matching the test in CMDDBS().
    if (list == BalanceList::Credit || list == BalanceList::Debit)
        t.push_back({Kind::Button, "CMDDBS", "&PRINT", {6240, 6960, 1095, 375}});
    return t;
}

std::span<const ControlSpec> tableOf(BalanceList list)
{
    // Built once on the first call. The index cast below requires Credit, Debit, NonZero and All
    // to be the values 0 to 3, in this order.
    static const std::array<std::vector<ControlSpec>, 4> tables{
        controlsOf(BalanceList::Credit), controlsOf(BalanceList::Debit), controlsOf(BalanceList::NonZero),
        controlsOf(BalanceList::All)};
    // The span points into the static vectors, which are never changed afterwards, so it stays
    // valid after the call returns.
    return tables[static_cast<std::size_t>(list)];
}

} // namespace

BalanceListWindow::BalanceListWindow(BalanceList list)
    : Form(balanceListKind(list).window, tableOf(list)), list_(list)
{
    setMdiChild(true);
    // Esc unloads the list and returns to the balance menu.
    setEscape([this] { backToBalanceMenu(); });
}

QLabel* BalanceListWindow::TOTALDR()
{
    return balanceListKind(list_).debitColumn ? ctl<QLabel>("TOTALDR") : nullptr;
}

QLabel* BalanceListWindow::TOTALCR()
{
    return balanceListKind(list_).creditColumn ? ctl<QLabel>("TOTALCR") : nullptr;
}

QPushButton* BalanceListWindow::CMDDBS()
{
    return list_ == BalanceList::Credit || list_ == BalanceList::Debit ? ctl<QPushButton>("CMDDBS") : nullptr;
}

void BalanceListWindow::wire()
{
    forms::Grid* grid = MSFlexGrid1;
    // Moving into a cell drops the search mark, so the next time the search field gets focus it
    // clears the highlight.
    connect(grid, &forms::Grid::cellEntered, this, [this](int row, int) {
        searchMark_ = false;
        paintCurrent(row);
    });
    connect(grid, &forms::Grid::cellClicked, this, [this](int row, int) { paintCurrent(row); });
    connect(grid, &forms::Grid::cellDoubleClicked, this, [this](int, int) {
        run(QStringLiteral("Opening the ledger"), [this] { open(LedgerTrigger::DoubleClick); });
    });
    onEnter(grid, [this] { open(LedgerTrigger::GridEnter); });
    // Every keystroke runs the search again on the whole text typed so far.
    connect(Text3(), &QLineEdit::textChanged, this,
            [this](const QString& text) { run(QStringLiteral("The search"), [this, text] { search(text); }); });
    onGotFocus(Text3, [this] { searchGotFocus(); });
    onEnter(Text3, [this] { open(LedgerTrigger::SearchEnter); });
    onClick(CMDSRCH, [this] { CMDSRCH_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
    if (QPushButton* print = CMDDBS())
        onClick(print, [this] { CMDDBS_Click(); });
}

void BalanceListWindow::formLoad()
{
    setCaption(balanceListCaption(list_, workingState().SegCode));
    moveTwips(5, 20);
    setSizeTwips(7990, 11895);
    forms::Grid* grid = MSFlexGrid1;
    model_ = new BalanceListModel(list_, grid);
    grid->setTableModel(model_);
    grid->setSelectionMode(QAbstractItemView::NoSelection); // the current row is painted green instead
    searchMark_ = false;
    // fill needs model_, so it must run after the model is attached to the grid.
    fill();
}

void BalanceListWindow::formUnload()
{
    // The model's parent is the grid, so the window never deletes it. Clearing the pointer turns
    // the guarded handlers into no-ops after unload.
    model_ = nullptr;
}

void BalanceListWindow::fill()
{
    WorkingState& ws = workingState();
    BalanceListFill f = fillBalanceList(ws.BranchConn, list_, ws.BranchCode, ws.SegCode);
    model_->setRows(std::move(f.rows));
    const BalanceListKind& k = balanceListKind(list_);
    if (QLabel* dr = TOTALDR())
        dr->setText(debitTotalText(k, f.totals));
    if (QLabel* cr = TOTALCR())
        cr->setText(creditTotalText(k, f.totals));
    // Any error is reported after the rows and totals that were read have already been shown.
    if (!f.error.isEmpty())
        forms::MsgBox(f.error, vbCritical);
    // An empty list gets no current cell and no highlight.
    if (model_->rowCount() > 0) {
        MSFlexGrid1->setCurrent(0, 0);
        paintCurrent(0);
    }
}

void BalanceListWindow::paintCurrent(int row)
{
    if (model_)
        model_->setHighlight(row);
}

void BalanceListWindow::search(const QString& text)
{
    if (!model_)
        return;
    forms::Grid* grid = MSFlexGrid1;
    // Only the lists other than ACNO keep the highlight of a found row as a search mark.
    const bool marks = list_ != BalanceList::All;
    if (marks && searchMark_) {
        paintCurrent(-1);
        searchMark_ = false;
    }
    // Empty text moves the current cell to row 0, column 1, and leaves the highlight as it is.
    if (text.isEmpty()) {
        grid->setCurrent(0, 1);
        return;
    }
    const auto found = findAccountPrefix(model_->accounts(), text);
    if (!found) {
        forms::MsgBox(QStringLiteral(" NOT FOUND "));
        return;
    }
    const int row = static_cast<int>(*found);
    grid->setCurrent(row, 0);
    // The found row is scrolled to the top of the grid as well as made current.
    grid->setTopRow(row);
    paintCurrent(row);
    searchMark_ = marks;
}

void BalanceListWindow::searchGotFocus()
{
    // For ACNO, clearing a non-empty field fires textChanged, so search("") runs and moves the
    // current cell to row 0.
    if (list_ == BalanceList::All)
        Text3->clear();
    else if (!searchMark_)
        paintCurrent(-1);
}

void BalanceListWindow::open(LedgerTrigger trigger)
{
    std::optional<QString> current;
    const int row = MSFlexGrid1->row();
    // A row outside the model, as in an empty list, passes no account, and ledgerOpening decides
    // what to do with only the search text.
    if (model_ && row >= 0 && row < model_->rowCount())
        current = model_->accounts()[static_cast<std::size_t>(row)].acno;
    if (const auto opening = ledgerOpening(list_, trigger, current, Text3->text()))
        openLedger(*opening);
}

void BalanceListWindow::Command1_Click()
{
    open(LedgerTrigger::ClickButton);
}

void BalanceListWindow::Command2_Click()
{
    // The list unloads before the menu is shown.
    unload();
    forms::showWindow(win::FRMSDB);
}

void BalanceListWindow::CMDDBS_Click()
{
    // Credit opens the credit statement (FRM4RORCOC) and Debit the debit one. Only these two lists
    // have the button.
    forms::showWindow(list_ == BalanceList::Credit ? win::FRM4RORCOC : win::FRM4RORCO);
}

void BalanceListWindow::CMDSRCH_Click()
{
    Text3->setFocus();
}

void BalanceListWindow::backToBalanceMenu()
{
    unload();
    forms::showWindow(win::FRMSAB);
}

void registerBalanceLists()
{
    // Each factory captures its own list value and is registered under that list's window name.
    for (BalanceList list : {BalanceList::Credit, BalanceList::Debit, BalanceList::NonZero, BalanceList::All})
        forms::registerFactory(QLatin1String(balanceListKind(list).window),
                               [list] { return std::make_unique<BalanceListWindow>(list); });
}

} // namespace vantora::balances
