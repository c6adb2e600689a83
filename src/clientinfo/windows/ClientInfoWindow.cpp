/*
 * Fills the client screen from one load and routes its keys and clicks. formLoad clears the labels
 * and brokerage boxes, reads the account from the account entry form, starts the PAN blink timer
 * and hands loadClientInfo's result to present. present fills the segment frames, then the client
 * master and the brokerage panel. Keys go through two tables of key runs, with the Alt table tried
 * first, and formKeyPress swallows every key except Tab and Backtab. The brokerage buttons and
 * digits redraw the panel from brokerage_, and leaving unloads the form and shows the account
 * entry again; the close box reaches it through queryUnload and formUnload.
 */
#include "clientinfo/windows/ClientInfoWindow.h"

#include "branch/WorkingState.h"
#include "clientinfo/Colours.h"
#include "clientinfo/ConnectionProvider.h"
#include "clientinfo/HoldingLookup.h"
#include "clientinfo/windows/AccountEntryWindow.h"
#include "clientinfo/windows/ClientInfoLayout.h"
#include "clientinfo/windows/MarginWindow.h"
#include "clientinfo/windows/QueryWindows.h"
#include "clientinfo/windows/WindowLook.h"
#include "platform/DateText.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Keys.h"
#include "platform/forms/Navigation.h"
#include "reports/windows/LedgerRequestWindow.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QTimer>

namespace vantora::clientinfo {

namespace {

// What the load empties before it fills the screen.
constexpr const char* kClearedLabels[] = {"LACNO", "LANAM", "CPNO",   "LNAMT",  "LNBAL",  "LNCD",    "LNTD",
                                          "LBAMT", "LBBAL", "LBCD",   "LBFAMT", "LBFBAL", "LBFCD",   "LBFTD",
                                          "LBLBRAN", "LBLFR", "LBLNAME", "LBRK", "LBTD"};
// The brokerage boxes are emptied together with the labels, because present writes only the boxes
// and labels the load has data for.
constexpr const char* kClearedBoxes[] = {"txtNDeliChg",  "txtNffprate",   "txtNffprateO",  "txtNffsqrate",
                                         "txtNffsqrateO", "txtNffsrate",  "txtNffsrateO",  "txtNfpper",
                                         "txtNfsperO",   "txtNfsper",     "txtNfsqperO",   "txtNMinBrok",
                                         "txtNMinDelChg", "txtNRoundBy",  "txtNRoundFlag", "txtNTurnOver",
                                         "txtNTurnOverChg"};
// The client-master labels shown in blue once the client is found.
constexpr const char* kBlueLabels[] = {"clid",  "dpid",  "dpnam", "cnam", "iclid", "idpid", "idpnam",
                                       "icnam", "oclid", "odpid", "odpnam", "ocnam", "BCODE", "BNAME",
                                       "LPAN",  "BNAM",  "BACNO", "BADD",  "PHNO"};
// A run of keys (first to last) and what each does on the screen.
struct ScreenKey {
    // first and last are Qt key codes and bound the run inclusively. The handler receives the
    // pressed key, so a run can turn it into an index: 7 in the 4 to 9 run gives brokerage panel
    // 3, and 2 in the 1 to 3 run gives depository tab 1.
    int first;
    int last;
    void (*press)(ClientInfoWindow& w, int key);
};
// Alt with S, O or K turns the outer tabs.
constexpr ScreenKey kAltKeys[] = {
    {Qt::Key_S, Qt::Key_S, [](ClientInfoWindow& w, int) { w.SSTab->setCurrentIndex(0); }},
    {Qt::Key_O, Qt::Key_O, [](ClientInfoWindow& w, int) { w.SSTab->setCurrentIndex(1); }},
    {Qt::Key_K, Qt::Key_K, [](ClientInfoWindow& w, int) { w.SSTab->setCurrentIndex(2); }},
};
// With or without Alt: letters open the ledgers, digits turn the depository tabs and the brokerage panels.
constexpr ScreenKey kKeys[] = {
    {Qt::Key_N, Qt::Key_N, [](ClientInfoWindow& w, int) { w.ledgerLink("CM"); }},
    {Qt::Key_B, Qt::Key_B, [](ClientInfoWindow& w, int) { w.ledgerLink("BM"); }},
    {Qt::Key_F, Qt::Key_F, [](ClientInfoWindow& w, int) { w.ledgerLink("FO"); }},
    {Qt::Key_E, Qt::Key_E, [](ClientInfoWindow& w, int) { w.ledgerLink("BF"); }},
    {Qt::Key_C, Qt::Key_C, [](ClientInfoWindow& w, int) { w.ledgerLink("FOC"); }},
    {Qt::Key_M, Qt::Key_M, [](ClientInfoWindow& w, int) { w.ledgerLink("MCX"); }},
    {Qt::Key_1, Qt::Key_3, [](ClientInfoWindow& w, int key) { w.SSTab1->setCurrentIndex(key - Qt::Key_1); }},
    {Qt::Key_4, Qt::Key_9,
     [](ClientInfoWindow& w, int key) { w.brokerageButton(static_cast<std::size_t>(key - Qt::Key_4)); }},
    {Qt::Key_R, Qt::Key_R, [](ClientInfoWindow& w, int) { w.CMDRETURN_Click(); }},
    {Qt::Key_G, Qt::Key_G, [](ClientInfoWindow& w, int) { w.CMDM_Click(); }},
    {Qt::Key_Return, Qt::Key_Enter, [](ClientInfoWindow&, int) { forms::sendKeyToFocus(Qt::Key_Tab); }},
    {Qt::Key_F2, Qt::Key_F2,
     [](ClientInfoWindow& w, int) { w.showHolding(w.ctl<QLabel>("clid")->text(), w.ctl<QLabel>("dpid")->text()); }},
    {Qt::Key_F3, Qt::Key_F3,
     [](ClientInfoWindow& w, int) { w.showHolding(w.ctl<QLabel>("BCLID")->text(), w.ctl<QLabel>("BDPID")->text()); }},
    {Qt::Key_Escape, Qt::Key_Escape, [](ClientInfoWindow& w, int) { w.leaveByEscape(); }},
};

// Scans in table order and returns the first run that holds key, or null when none does. No two
// runs overlap in either table, so the order does not change the result.
template <std::size_t N>
const ScreenKey* findKey(const ScreenKey (&table)[N], int key)
{
    for (const ScreenKey& k : table) {
        if (key >= k.first && key <= k.last)
            return &k;
    }
    return nullptr;
}

// With Alt held, S, O and K turn the outer tabs, and every other key falls through to kKeys, so
// Alt+N opens the same ledger as N. Without Alt, S, O and K match nothing. Shift and Control are
// not looked at, so Shift+N acts as N.
const ScreenKey* screenKey(int key, bool alt)
{
    const ScreenKey* const tab = alt ? findKey(kAltKeys, key) : nullptr;
    return tab ? tab : findKey(kKeys, key);
}

// blink() flips the PAN label's visibility on every tick, so it shows for 200 ms and then hides
// for 200 ms.
constexpr int kPanBlinkMs = 200;

// The account entry form from the registry; the screen reads the typed account from it and shows
// it again on leaving.
AccountEntryWindow& entry()
{
    return forms::form<AccountEntryWindow>();
}

} // namespace

ClientInfoWindow::ClientInfoWindow() : Form(QString::fromLatin1(kName))
{
    setMdiChild(true);
    setKeyPreview(true);
}

std::span<const forms::ControlSpec> ClientInfoWindow::controlTable() const
{
    return clientInfoControls();
}

void ClientInfoWindow::buildUi(QWidget* root)
{
    // Sets the design size in twips before the base class builds the controls from the table;
    // formLoad later sets its own position and size.
    root->resize(forms::twips(9030), forms::twips(7155));
    Form::buildUi(root);
}

void ClientInfoWindow::wire()
{
    setCaption(QStringLiteral("CLIENT INFORMATION"));
    // Labels take no access keys: their "&" is not shown, "&&" shows as one.
    for (QLabel* label : root()->findChildren<QLabel*>()) {
        if (label->text().contains(QLatin1Char('&')))
            label->setText(labelCaption(label->text().toLatin1().constData()));
    }
    // Each segment frame gets its title rebuilt from its stored caption and a tooltip on its
    // ledger link. Every segment except BF also gets a click that opens that segment's ledger.
    for (const SegmentFrame& f : kSegmentFrames) {
        // Alt with a letter is the letter's key: the frames keep their captions' access keys to
        // themselves.
        ctl<QGroupBox>(f.frame)->setTitle(labelCaption(f.frameCaption));
        QLabel* link = ctl<QLabel>(f.link);
        link->setToolTip(QLatin1String(f.linkTip));
        // The BSE F&O ledger opens by its key only.
        if (std::string_view(f.code) != "BF") {
            // code points into kSegmentFrames, so the lambda can keep it after the loop moves on.
            const char* code = f.code;
            onLabelClick(*this, link, [this, code] { ledgerLink(code); });
        }
    }
    // Button i opens brokerage panel i; the digit keys reach the same indexes, with 4 giving 0.
    for (std::size_t i = 0; i < kBrokerageSegments.size(); ++i)
        onClick(ctl<QPushButton>(kBrokerageSegments[i].button), [this, i] { brokerageButton(i); });
    // Three buttons share the margin summary, and three share the way back to the account entry.
    for (const char* margin : {"CMDM", "CMDG", "Command2"})
        onClick(ctl<QPushButton>(margin), [this] { CMDM_Click(); });
    for (const char* back : {"CMDRETURN", "cmdr", "Command1"})
        onClick(ctl<QPushButton>(back), [this] { CMDRETURN_Click(); });
    ctl<QLabel>("BADD")->setWordWrap(true);
    // Timer1 is created here but started only in formLoad.
    addTimer("Timer1", kPanBlinkMs, [this] { blink(); });
}

void ClientInfoWindow::formLoad()
{
    moveTwips(0, 0);
    setSizeTwips(7605, 9150);
    // The screen is cleared before loading because present writes only what the load returned;
    // brokerage_ is reset for the same reason.
    clearScreen();
    brokerage_ = BrokeragePanel();
    AccountEntryWindow& from = entry();
    // The account is the entry form's EnteredAcno, as typed, whereas CMDM_Click passes that form's
    // FoundAcno to the margin window.
    ClientAcno = from.EnteredAcno;
    WorkingState& state = workingState();
    // Timer1 starts on each load; blink() toggles the PAN only while PanMissing is true.
    root()->findChild<QTimer*>(QStringLiteral("Timer1"))->start();
    // Branch and segment come from the shared working state. ledgerLink writes its segment code
    // there, so a later load receives that code.
    present(loadClientInfo(ConnectionProvider(state).connection(), state.BranchCode, ClientAcno, from.AcnoName,
                           state.SegCode));
}

void ClientInfoWindow::clearScreen()
{
    for (const char* name : kClearedLabels)
        ctl<QLabel>(name)->clear();
    for (const char* name : kClearedBoxes)
        ctl<QLineEdit>(name)->clear();
}

void ClientInfoWindow::present(const ClientInfo& info)
{
    LACNO->setText(info.acno);
    ctl<QLabel>("LANAM")->setText(info.name);
    // info.segments[i] belongs to kInfoSegments[i]. segmentFrame maps the segment's code to its
    // frame, or to null for a code with no frame.
    for (std::size_t i = 0; i < kInfoSegments.size(); ++i) {
        const std::optional<SegmentBalance>& b = info.segments[i];
        const SegmentFrame* f = segmentFrame(kInfoSegments[i].code);
        // A segment that has a frame but no balance gets its caption widened. A missing balance or
        // a missing frame then skips the rest of the segment.
        if (f && !b)
            spanNoDataCaption(*f);
        if (!b || !f)
            continue;
        if (f->payout)
            ctl<QLabel>(f->payout)->setText(b->payout);
        QLabel* mark = ctl<QLabel>(f->mark);
        QLabel* balance = ctl<QLabel>(f->balance);
        // The mark and the figure take their text and colour from the same closing balance, so the
        // two always agree.
        mark->setText(balanceMark(b->closing));
        balance->setText(balanceText(b->closing));
        setTextColour(mark, balanceColour(b->closing));
        setTextColour(balance, balanceColour(b->closing));
        ctl<QLabel>(f->asOn)->setText(b->asOn);
        if (!b->last)
            continue;
        // A last transaction always writes the description, but it writes the amount only when it
        // is a debit; otherwise the amount label is left as clearScreen left it.
        if (b->last->debit) {
            QLabel* amount = ctl<QLabel>(f->amount);
            amount->setText(lastAmountText(*b->last));
            setTextColour(amount, lastAmountColour(*b->last));
        }
        ctl<QLabel>(f->description)->setText(b->last->description);
    }
    if (info.phone)
        ctl<QLabel>("CPNO")->setText(*info.phone);
    if (info.pickerDate)
        DT->setValue(dateOfIso(*info.pickerDate));
    // PanMissing is set before the master check, so the PAN blinks when no client master was
    // found. It stops only when presentMaster finds a PAN.
    PanMissing = true;
    // Without a master, the load's message, if any, is shown, and the master, brokerage and tab
    // steps are skipped.
    if (!info.master) {
        if (info.message)
            apply(Outcome{}.say(*info.message));
        return;
    }
    presentMaster(*info.master);
    // The loaded panel is kept in brokerage_ because the brokerage buttons later redraw from it.
    if (info.brokerage) {
        brokerage_ = *info.brokerage;
        applyBrokerage();
    }
    // The outer tab moves only when firstTab tests true, so a zero leaves the tab where it is.
    if (info.firstTab)
        SSTab->setCurrentIndex(info.firstTab);
}

void ClientInfoWindow::spanNoDataCaption(const SegmentFrame& f)
{
    // A segment without accounts shows no balance and no Cr or Dr: its caption ("NO DATA IN
    // NCDEX") takes both columns, as it needs more room in the mapped font than the balance's.
    QLabel* balance = ctl<QLabel>(f.balance);
    const QLabel* mark = ctl<QLabel>(f.mark);
    // right() is the label's last pixel column, so +1 gives the edge just past it. For example, a
    // balance at x 100 and a mark ending at 299 give a width of 200, covering both labels.
    balance->resize(mark->geometry().right() + 1 - balance->x(), balance->height());
}

void ClientInfoWindow::presentMaster(const ClientMaster& m)
{
    for (const char* name : kBlueLabels)
        setTextColour(ctl<QLabel>(name), kBlue);
    ctl<QLabel>("ACNO")->setText(m.acno);
    ctl<QLabel>("CLNAM")->setText(m.name);
    // Index i of kDepositoryLabels and of m.depository name the same depository, so the nine
    // frames fill in the master's order.
    for (std::size_t i = 0; i < kDepositoryLabels.size(); ++i) {
        const DepositoryLabels& l = kDepositoryLabels[i];
        const DepositoryAccount& a = m.depository[i];
        ctl<QLabel>(l.dpId)->setText(a.dpId);
        ctl<QLabel>(l.clientId)->setText(a.clientId);
        ctl<QLabel>(l.dpName)->setText(a.dpName);
        ctl<QLabel>(l.clientName)->setText(a.clientName);
    }
    ctl<QLabel>("BACNO")->setText(m.bankAcno);
    ctl<QLabel>("BNAM")->setText(m.bankName);
    ctl<QLabel>("BADD")->setText(m.bankAddress);
    // PHNO takes the client's phone here, but a branch phone below overwrites it.
    ctl<QLabel>("PHNO")->setText(m.phone);
    ctl<QLabel>("AODT")->setText(m.openedOn);
    if (m.powerOfAttorney)
        ctl<QLabel>("POA")->setText(*m.powerOfAttorney);
    if (m.webClient) {
        QLabel* web = ctl<QLabel>("LWC");
        web->setText(QStringLiteral("WEB CLIENT"));
        setTextColour(web, kRed);
    }
    // A missing PAN shows ten stars in red at 15 points and leaves PanMissing true, so the label
    // blinks. A PAN that is present stops the blink and sets the label back to 8 points.
    if (m.panMissing) {
        LPAN->setText(QStringLiteral("**********"));
        setTextColour(LPAN, kRed);
        LPAN->setFont(forms::withPoints(LPAN->font(), 15));
    } else {
        PanMissing = false;
        LPAN->setText(m.pan);
        LPAN->setFont(forms::withPoints(LPAN->font(), 8));
    }
    if (m.branch) {
        ctl<QLabel>("BCODE")->setText(m.branch->code);
        ctl<QLabel>("BNAME")->setText(m.branch->name);
        if (m.branch->phone)
            ctl<QLabel>("PHNO")->setText(*m.branch->phone);
        if (m.branch->phones)
            ctl<QLabel>("PNO")->setText(*m.branch->phones);
    }
}

void ClientInfoWindow::applyBrokerage()
{
    LBRK->setText(brokerage_.title);
    // repaint draws the title at once rather than at the next pass of the event loop.
    LBRK->repaint();
    // Each box and its label share one visibility flag, by index in kBrokerageBoxes.
    for (std::size_t i = 0; i < kBrokerageBoxes.size(); ++i) {
        QLineEdit* box = ctl<QLineEdit>(kBrokerageBoxes[i].box);
        box->setText(brokerage_.text[i]);
        box->setVisible(brokerage_.visible[i]);
        ctl<QLabel>(kBrokerageBoxes[i].label)->setVisible(brokerage_.visible[i]);
    }
    ctl<QGroupBox>("FRMFO")->setVisible(brokerage_.optionsShown);
    ctl<QGroupBox>("FRMFF")->setTitle(brokerage_.futuresCaption);
    for (std::size_t i = 0; i < kBrokerageSegments.size(); ++i)
        ctl<QPushButton>(kBrokerageSegments[i].button)->setEnabled(brokerage_.enabled[i]);
}

void ClientInfoWindow::brokerageButton(std::size_t segment)
{
    WorkingState& state = workingState();
    // segment, an index into kBrokerageSegments, is passed on as an int. The panel is redrawn from
    // brokerage_ whether or not a message came back, and any message shows after the redraw.
    const std::optional<Message> message = showBrokerage(brokerage_, ConnectionProvider(state).connection(),
                                                         state.BranchCode, ClientAcno, static_cast<int>(segment));
    applyBrokerage();
    if (message)
        apply(Outcome{}.say(*message));
}

void ClientInfoWindow::ledgerLink(const char* segCode)
{
    // The account comes from LACNO, which present fills from the load, and reaches the ledger
    // through Text2.
    Text2->setText(LACNO->text());
    // Without an account there is no ledger to run (the ledger form may hold another's).
    if (Text2->text().isEmpty())
        return;
    // The segment goes into the shared working state, where formLoad also reads it on the next
    // visit.
    workingState().SegCode = QLatin1String(segCode);
    reports::requestLedger(Text2->text());
}

void ClientInfoWindow::CMDM_Click()
{
    MarginWindow& margin = forms::form<MarginWindow>();
    // The margin window receives the account the entry form found and loads it before it is shown.
    margin.txtclient->setText(entry().FoundAcno);
    margin.CmdShow_Click();
    margin.show();
}

void ClientInfoWindow::showHolding(const QString& varpr_Clientid, const QString& VarPr_Dpid)
{
    const HoldingLookup found =
        lookupHolding(ConnectionProvider(workingState()).connection(), varpr_Clientid, VarPr_Dpid);
    // When the lookup returns a message, the message is shown and no holding window opens.
    // Otherwise *found.request is dereferenced, so the lookup must fill request whenever it leaves
    // message empty.
    if (found.message) {
        apply(Outcome{}.say(*found.message));
        return;
    }
    HoldingWindow& holding = forms::form<HoldingWindow>();
    holding.Request = *found.request;
    holding.setCaption(found.caption);
    holding.CmdShow_Click();
    // The holding window opens modal after CmdShow_Click has loaded it.
    holding.showModal();
}

// emptyField clears the entry's account box, which Esc asks for; Return and the close box keep the
// typed account.
void ClientInfoWindow::backToEntry(bool emptyField)
{
    AccountEntryWindow& from = entry();
    if (emptyField)
        from.TXTACNO->clear();
    from.show();
    from.TXTACNO->setFocus();
}

void ClientInfoWindow::CMDRETURN_Click()
{
    unload();
    backToEntry(false);
}

void ClientInfoWindow::leaveByEscape()
{
    unload();
    backToEntry(true);
}

bool ClientInfoWindow::queryUnload(UnloadMode mode)
{
    // The close box returns to the account entry, as Return does.
    returnOnUnload_ = mode == UnloadMode::CloseBox;
    // Unloading is never refused.
    return true;
}

void ClientInfoWindow::formUnload()
{
    // Only the close box sets the flag; Return and Esc call backToEntry themselves after unload().
    if (!returnOnUnload_)
        return;
    // The flag is cleared so that a later unload by other means does not return to the entry a
    // second time.
    returnOnUnload_ = false;
    backToEntry(false);
}

void ClientInfoWindow::blink()
{
    // While PanMissing is true the label flips on each tick. Otherwise it is forced visible, so a
    // blink that stops mid-cycle never leaves the PAN hidden.
    if (PanMissing)
        LPAN->setVisible(LPAN->isHidden());
    else
        LPAN->setVisible(true);
}

bool ClientInfoWindow::formKeyPress(QKeyEvent* e)
{
    const int key = e->key();
    // The outer tabs' access keys and Tab keep their meaning; every other key is the screen's.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return false;
    const ScreenKey* const found = screenKey(key, (e->modifiers() & Qt::AltModifier) != 0);
    if (found)
        found->press(*this, key);
    return true;
}

} // namespace vantora::clientinfo
