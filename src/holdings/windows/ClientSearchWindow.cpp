/*
 * The client holding viewer window. On load it opens the holding book and fills two paired combo
 * boxes, client ids and first names, from one list of entries, so index i in either box is
 * entries_[i]. A change of position in either box is mirrored into the other, and Combo1's change
 * shows the client's balance, names, PANs, status and grid. Focusing a box refills both lists in
 * that box's order, with filling_ keeping the refill from firing clicks. Arrow keys in the id box
 * refresh only the balance line; Enter looks up a typed id.
 */
#include "holdings/windows/ClientSearchWindow.h"

#include "holdings/models/HoldingGridModel.h"
#include "platform/forms/MsgBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vantora::holdings {

const QColor ClientSearchWindow::kBlue(0, 0, 255);
const QColor ClientSearchWindow::kRed(255, 0, 0);
const QColor ClientSearchWindow::kPurple(192, 0, 192);

namespace {

using forms::Kind;
using B = ClientSearchWindow;

// Labels that size themselves to their text elsewhere are given the room up to their
// neighbours here; the balance is right-aligned against its side (CR or DR).
const forms::ControlSpec kControls[] = {
    {Kind::Label, "Label1", "&CLIENT ID", {240, 120, 1095, 240}, {.fore = B::kBlue, .buddy = "Combo1"}},
    {Kind::ComboBox, "Combo1", nullptr, {1560, 120, 1455, 315}, {.editable = true}},
    {Kind::Label, "Label2", "First &Name", {3120, 120, 1140, 240}, {.fore = B::kBlue, .buddy = "Combo2"}},
    {Kind::ComboBox, "Combo2", nullptr, {4440, 120, 4455, 315}, {.editable = true, .cut = true, .fore = B::kBlue}},
    {Kind::Label, "PAN1", nullptr, {9000, 120, 1575, 255}, {.fore = B::kPurple}},
    {Kind::Label, "CSTATUS", "STATUS", {360, 480, 2535, 255}, {.fore = B::kPurple}},
    {Kind::Label, "Label4", "2nd Name", {3195, 480, 1065, 240}, {.hidden = true, .fore = B::kBlue}},
    {Kind::Label, "lblSecondName", nullptr, {4560, 480, 4335, 255}, {.cut = true, .fore = B::kBlue}},
    {Kind::Label, "PAN2", nullptr, {9000, 480, 1575, 255}, {.fore = B::kPurple}},
    {Kind::Label, "Label5", "3rd Name", {3240, 840, 1020, 240}, {.hidden = true, .fore = B::kBlue}},
    {Kind::Label, "lblThirdName", nullptr, {4560, 840, 4335, 255}, {.cut = true, .fore = B::kBlue}},
    {Kind::Label, "PAN3", nullptr, {9000, 840, 1575, 255}, {.fore = B::kPurple}},
    {Kind::Box, "Shape1", nullptr, {480, 1200, 4695, 495}},
    {Kind::Label, "lblBalanceLine", "Your FAS Balance Is: Rs. ", {600, 1320, 2670, 240}},
    {Kind::Label, "lblFasBal", "0", {3300, 1320, 1155, 300}, {.align = Qt::AlignRight | Qt::AlignVCenter}},
    {Kind::Label, "lblDrCr", nullptr, {4560, 1320, 375, 255}},
    {Kind::Label, "Label3", "Holding As On", {600, 1800, 1500, 240}, {.fore = B::kBlue}},
    {Kind::Label, "lblDate", "Date", {2280, 1800, 1575, 240}, {.fore = B::kBlue}},
    {Kind::Label, "lblTime", nullptr, {4080, 1800, 1395, 240}, {.fore = B::kBlue}},
    {Kind::Grid, "ClientGrid", nullptr, {120, 2160, 10575, 3855}},
};

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

bool isListKey(int key)
{
    return key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

ClientSearchWindow::ClientSearchWindow() : Form(kName, kControls)
{
    setMdiChild(true);
    setEscape([this] { unload(); });
}

void ClientSearchWindow::wire()
{
    root()->setWindowTitle(QStringLiteral("Client Holding Detail"));
    // The model is parented to the root widget, so it lives as long as the window; formUnload only
    // drops the pointer.
    model_ = new HoldingGridModel(root());
    ClientGrid->setTableModel(model_);
    // The caption's starting colour is kept so that a balance with no side can go back to it after
    // blue or red.
    defaultText_ = lblBalanceLine->palette().color(QPalette::WindowText);
    for (QComboBox* combo : {Combo1.get(), Combo2.get()}) {
        // The boxes take what is typed as it stands: no completion from the list.
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(20);
    }

    onGotFocus(Combo1, [this] { Combo1_GotFocus(); });
    onGotFocus(Combo2, [this] { Combo2_GotFocus(); });
    // Recording grid focus means that returning to either box counts as a new visit and refills
    // its list.
    onGotFocus(ClientGrid, [this] { lastFocus_ = ClientGrid; });
    onLostFocus(Combo1, [this] { Combo_LostFocus(); });
    onLostFocus(Combo2, [this] { Combo_LostFocus(); });
    // Combo1 takes the list keys and Enter as well as the Alt shortcuts; Combo2 and the grid take
    // only Alt+C, Alt+N and Alt+I.
    onKey(Combo1, [this](QKeyEvent* e) { return Combo1_KeyDown(e); });
    onKey(Combo2, [this](QKeyEvent* e) { return Focus_KeyDown(e); });
    onKey(ClientGrid, [this](QKeyEvent* e) { return Focus_KeyDown(e); });
    // A position that changes, by the user or by the other list, is that list's click.
    connect(Combo1.get(), &QComboBox::currentIndexChanged, root(), [this](int) {
        // filling_ is set only around fillLists' clearing and refilling, so rebuilding the boxes
        // never looks up a client.
        if (!filling_)
            run(QStringLiteral("Client Holding Detail: client id"), [this] { Combo1_Click(); });
    });
    connect(Combo2.get(), &QComboBox::currentIndexChanged, root(), [this](int) {
        if (!filling_)
            run(QStringLiteral("Client Holding Detail: first name"), [this] { Combo2_Click(); });
    });
}

void ClientSearchWindow::formLoad()
{
    setSizeTwips(6660, 10920);
    centre(1000);
    lastFocus_ = nullptr;
    entries_.clear();
    QString error;
    book_ = HoldingBook::openForViewer(&error);
    if (!book_) {
        forms::MsgBox(error, vbCritical, QStringLiteral("Error"));
        unload(); // takes effect when the load has ended: the window does not open
        return;
    }
    BranchCode = book_->branch();
    fillLists(ListOrder::ById);
}

void ClientSearchWindow::formUnload()
{
    book_.reset();
    entries_.clear();
    model_ = nullptr;
}

void ClientSearchWindow::fillLists(ListOrder order)
{
    if (!book_)
        return;
    order_ = order;
    // entries_ is replaced wholesale, and both boxes are rebuilt from it, so their indexes stay in
    // step with it.
    entries_ = book_->clients(order);
    QStringList ids, names;
    ids.reserve(static_cast<qsizetype>(entries_.size()));
    names.reserve(static_cast<qsizetype>(entries_.size()));
    for (const ClientEntry& e : entries_) {
        // An entry with no id or no name gives an empty item, so the two lists always have the
        // same length.
        ids << e.idText();
        names << e.nameText();
    }
    filling_ = true;
    for (auto [combo, items] : {std::pair{Combo1.get(), &ids}, std::pair{Combo2.get(), &names}}) {
        combo->clear();
        combo->addItems(*items);
        // Nothing is selected, so both edit fields are empty.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    filling_ = false;
}

void ClientSearchWindow::Combo1_GotFocus()
{
    // Refocusing the box that had focus last keeps its list and position; only a move from the
    // other box or from the grid refills it.
    if (lastFocus_ == Combo1)
        return;
    lastFocus_ = Combo1;
    fillLists(ListOrder::ById);
}

void ClientSearchWindow::Combo2_GotFocus()
{
    if (lastFocus_ == Combo2)
        return;
    lastFocus_ = Combo2;
    fillLists(ListOrder::ByName);
    // The second client in name order shows (the only one when there is one).
    const int pick = std::min(1, Combo1->count() - 1);
    if (pick < 0)
        return;
    // Setting Combo1 fires its click, which shows that client and already sets Combo2 to the same
    // index, so the next line changes nothing.
    Combo1->setCurrentIndex(pick);
    Combo2->setCurrentIndex(pick);
}

void ClientSearchWindow::Combo_LostFocus()
{
    // When focus leaves a box and the grid has rows, the grid's current cell moves to the
    // top-left.
    if (ClientGrid->rows() > 0)
        ClientGrid->setCurrent(0, 0);
}

void ClientSearchWindow::Combo2_Click()
{
    // Setting Combo1 fires its click, which sets Combo2 back to the index it already holds. Qt
    // does not signal an unchanged index, so the two boxes do not loop.
    Combo1->setCurrentIndex(Combo2->currentIndex());
}

void ClientSearchWindow::Combo1_Click()
{
    const int i = Combo1->currentIndex();
    // Combo2 follows even when the index is -1 or out of range, before the range check returns.
    Combo2->setCurrentIndex(i);
    if (!book_ || i < 0 || i >= static_cast<int>(entries_.size()))
        return;
    const auto view = book_->client(entries_[static_cast<size_t>(i)]);
    // A pair with no rows in the table keeps the previous client's display on screen and shows an
    // error.
    if (!view) {
        forms::MsgBox(QStringLiteral("Client Id Not Exists In Database"), vbCritical, QStringLiteral("Error"));
        return;
    }
    showClient(*view);
}

bool ClientSearchWindow::Focus_KeyDown(QKeyEvent* event)
{
    // Only Alt alone counts; Alt combined with Shift or Ctrl, or no Alt at all, is passed on.
    if (event->modifiers() != Qt::AltModifier)
        return false;
    QWidget* target = event->key() == Qt::Key_C   ? static_cast<QWidget*>(Combo1.get())
                      : event->key() == Qt::Key_N ? static_cast<QWidget*>(Combo2.get())
                      : event->key() == Qt::Key_I ? static_cast<QWidget*>(ClientGrid.get())
                                                  : nullptr;
    if (!target)
        return false;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

bool ClientSearchWindow::Combo1_KeyDown(QKeyEvent* event)
{
    if (Focus_KeyDown(event))
        return true;
    // Keypad keys count as plain, so the keypad arrows and Enter act like the main ones; any Ctrl,
    // Alt or Shift combination is left to the box.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain)
        return false;
    if (isListKey(event->key())) {
        // quickRefresh reads the position before the key moves it, so it shows the balance of the
        // entry that is already selected.
        quickRefresh();
        return false; // the list moves on, and its click shows the client it lands on
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        lookUpTypedId();
        return true;
    }
    return false;
}

void ClientSearchWindow::quickRefresh()
{
    const int i = Combo1->currentIndex();
    Combo2->setCurrentIndex(i);
    // An empty edit text, no book, or a position outside the entries leaves the balance line as it
    // is; Combo2 has already followed.
    if (!book_ || Combo1->currentText().isEmpty() || i < 0 || i >= static_cast<int>(entries_.size()))
        return;
    // When the pair has no balance row, the line keeps its previous text.
    if (const auto line = book_->balance(entries_[static_cast<size_t>(i)]))
        showBalanceLine(*line);
}

void ClientSearchWindow::lookUpTypedId()
{
    const QString typed = Combo1->currentText();
    if (typed.isEmpty() || !book_)
        return;
    Combo2->setCurrentIndex(Combo1->currentIndex());
    const auto found = book_->findId(typed);
    if (!found) {
        forms::MsgBox(QStringLiteral("Client ID Not Found In Database"), vbCritical, QStringLiteral("Error"));
        return;
    }
    // The found row's name goes straight into Combo2's edit text, whether or not that name is in
    // the list.
    Combo2->setEditText(found->entry.nameText());
    showBalanceLine(found->line);
    // The typed id's own entry is selected before the display runs, which shows that pair.
    auto at = std::find(entries_.begin(), entries_.end(), found->entry);
    // When no entry matches both id and name, the first entry with the same id is used instead.
    if (at == entries_.end())
        at = std::find_if(entries_.begin(), entries_.end(), [&](const ClientEntry& e) { return e.id == found->entry.id; });
    const int index = at == entries_.end() ? -1 : static_cast<int>(at - entries_.begin());
    // An id with no entry leaves the found row's balance line showing and selects nothing.
    if (index < 0)
        return;
    // Setting the current index again fires no signal, so the click is called directly to show the
    // full display.
    if (index == Combo1->currentIndex())
        Combo1_Click();
    else
        Combo1->setCurrentIndex(index);
}

void ClientSearchWindow::showBalanceLine(const BalanceLine& line)
{
    // Only the four texts change; the colour stays whatever the last full display set.
    lblFasBal->setText(line.balance);
    lblDrCr->setText(line.drCr);
    lblDate->setText(line.date);
    lblTime->setText(line.time);
}

void ClientSearchWindow::colourBalanceLine(const QColor& colour)
{
    for (QLabel* l : {lblFasBal.get(), lblDrCr.get(), lblBalanceLine.get()})
        setTextColour(l, colour);
}

void ClientSearchWindow::showClient(const ClientView& v)
{
    // Every label is set from this client: nothing of the one before stays on screen.
    lblFasBal->setText(v.balance);
    lblDrCr->setText(v.drCr);
    // Credit shows blue and debit red; neither restores the caption's colour from when the window
    // was wired.
    colourBalanceLine(v.side == BalanceSide::Credit  ? kBlue
                      : v.side == BalanceSide::Debit ? kRed
                                                     : defaultText_);
    lblDate->setText(v.date);
    lblTime->setText(v.time);
    lblSecondName->setText(v.secondName);
    lblThirdName->setText(v.thirdName);
    PAN1->setText(v.pan1);
    PAN2->setText(v.pan2);
    PAN3->setText(v.pan3);
    CSTATUS->setText(v.clientStatus);
    // The captions follow the book's flags, while the name labels are set even when they are
    // empty.
    Label4->setVisible(v.secondNameShown);
    Label5->setVisible(v.thirdNameShown);
    model_->setLines(v.lines);
}

} // namespace vantora::holdings
