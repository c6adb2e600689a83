/*
 * Lays out and fills the margin summary window as four blocks, headed FO, Fo Bse, Ncdex and Mcx.
 * Each block has balance rows over an A total, margin rows over a B total and a net, and the
 * window also has a client code box and drill-down buttons. makeTable builds the control table
 * once from the blocks() name table, placing each block's controls relative to its corner. present
 * then fills the same labels block by block from a MarginSummary in the same order. CmdShow_Click
 * loads the summary for the typed code, and the drill-down buttons open a query window for that
 * code.
 */
#include "clientinfo/windows/MarginWindow.h"

#include "branch/WorkingState.h"
#include "clientinfo/Colours.h"
#include "clientinfo/ConnectionProvider.h"
#include "clientinfo/windows/QueryWindows.h"
#include "clientinfo/windows/WindowLook.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/SystemColours.h"

#include <QFrame>
#include <QPainter>

#include <algorithm>
#include <deque>
#include <string>

namespace vantora::clientinfo {

namespace {

// All sizes are in twips: the window, the left edge and width of the figure column in each block,
// and the step from one row to the next.
constexpr int kWidth = 11610;
constexpr int kHeight = 7500;
constexpr int kAmountLeft = 3540;
constexpr int kAmountWidth = 1935;
constexpr int kRowHeight = 360;
// Buttons in bold Times New Roman 9.75 (the window's bold comes with it).
const forms::ControlOptions kButton = {.pointSize = 9.75, .font = "Times New Roman"};

// A row of a block: its caption and the label of its figure.
struct RowNames {
    // A null caption marks the one row whose caption is the GlintButton1 button instead of a
    // label.
    const char* caption;
    const char* amount;
};

// The controls of one block, by the block's place in MarginSummary.
struct BlockNames {
    const char* shape;
    // left and top place the block's corner in the window; every other position in makeTable is an
    // offset from that corner.
    int left, top;
    const char* header;
    const char* headerCaption;
    const char* position;
    const char* positionCaption;
    const char* holding;
    const char* holdingCaption;
    // present reads MarginBlock's balance and margin by these rows' indexes, so the block must
    // hold at least as many entries as there are rows here.
    std::vector<RowNames> balance;
    std::vector<RowNames> margin;
    const char* totalA;
    const char* totalB;
    const char* net;
    const char* netMarker;
    const char* tag;
    const char* billDate;
    // The bill date label shows this text until present writes the date.
    const char* billDateStart;
};

// Block i here fills summary.blocks[i] in present. The corners form a two-by-two grid, at 120 and
// 5760 across and at 120 and 3840 down.
const std::array<BlockNames, kMarginBlockCount>& blocks()
{
    static const std::array<BlockNames, kMarginBlockCount> b{{
        {"Shape1", 120, 120, "GlintButton4", "FO", "cmdPosition", "View &Position", "cmdBalFo", "View &Hold FO",
         {{"Current Fas :", "lblFoBal"}, {nullptr, "lblSecu"}}, // the security caption is the button GlintButton1
         {{"Span :", "lblVal3"}, {"Exposure :", "lblVal4"}},
         "lblTBal", "lblTval", "lblNetBal", "A-B =", "lbl2", "lblBilldate", "*************"},
        {"Shape2", 5760, 120, "GlintButton2", "Fo Bse", "cmdFoBse", "View Pos&ition", "GlintButton7",
         "View Hol&d FOBSE", {{"Current Fas :", "lblFoBseBal"}, {"Security :", "lblFoBseSecu"}},
         {{"Margin", "lblFoBseVal3"}},
         "lblFoBseTBal", "lblFoBseTval", "lblFoBseNetBal", "A-B =", "lblFoBse2", "lblFoBseBilldate", "*******"},
        {"Shape3", 120, 3840, "GlintButton6", "Ncdex", "cmdFoComPosition", "View P&osition", "GlintButton8",
         "View Ho&ld NSE", {{"Current  Fas :", "lblFoCOMBal"}, {"Security :", "lblFocomSecu"}},
         {{"Span :", "lblFoComVal3"}, {"Exposure :", "lblFoComVal4"}, {"Addition :", "lblFoComAddMargin4"}},
         "lblFocomTBal", "lblFocomTval", "lblFocomNetBal", "A-B=", "lblFocom2", "lblFoComBilldate", "********"},
        {"Shape4", 5760, 3840, "GlintButton5", "Mcx", "cmdMcx", "View Posi&tion", "GlintButton9", "Vie&w Hold BSE",
         {{"Current Fas :", "lblMcxBal"}, {"Security :", "lblMcxSecu"}},
         {{"Total ", "lblmcxVal3"}, {"Addtional", "lblMcxAddMargin4"}},
         "lblMcxTBal", "lblMcxTval", "lblMcxNetBal", "A-B =", "lblMcx2", "lblMCXBilldate", "******"},
    }};
    return b;
}

// Names made up for the captions, signs and rules of a block, kept for the life of the table.
const char* kept(const std::string& name)
{
    // A deque keeps its earlier strings in place when it grows, so c_str pointers already handed
    // to the table stay valid. The deque grows by one on every call, and makeTable, its only
    // caller, runs once.
    static std::deque<std::string> names;
    return names.emplace_back(name).c_str();
}

std::vector<forms::ControlSpec> makeTable()
{
    using forms::Kind;
    const QColor blue(0, 0, 255);
    // txtclient's position is relative to Picture1, its parent, so it lands at 1320, 4380 in the
    // window.
    std::vector<forms::ControlSpec> t = {
        // The client code's panel sits in the NCDEX block, in the free part of its caption column
        // below "Balance", where it hides none of the block's figures.
        {Kind::Picture, "Picture1", nullptr, {1200, 4320, 1095, 435}, {.back = QColor(192, 192, 192)}},
        {Kind::TextBox, "txtclient", "Enter Code", {120, 60, 855, 315}, {.parent = "Picture1"}},
    };
    for (const BlockNames& b : blocks()) {
        // The shape name prefixes every name made up for a block, so the four blocks' captions,
        // signs and rules do not clash.
        const std::string s = b.shape;
        auto at = [&](int left, int top, int width, int height) {
            return forms::Twips{b.left + left, b.top + top, width, height};
        };
        auto caption = [&](const std::string& name, const char* text, int left, int top, int width) {
            t.push_back({Kind::Label, kept(s + name), text, at(left, top, width, 255)});
        };
        // Figures are right-aligned in the amount column. The boxed ones (A, B and the net) are 30
        // twips taller and get their frame in wire, and start is their text until present fills
        // them.
        auto amount = [&](const char* name, int top, bool boxed, const char* start = "0") {
            t.push_back({Kind::Label, name, start, at(kAmountLeft, top, kAmountWidth, boxed ? 285 : 255),
                         {.align = Qt::AlignRight | Qt::AlignVCenter}});
        };
        // The plus sits 240 twips to the left of the amount column; n only has to be unique within
        // the block.
        auto plus = [&](int n, int top) {
            t.push_back({Kind::Label, kept(s + "Plus" + std::to_string(n)), "+", at(kAmountLeft - 240, top, 180, 255),
                         {.bold = true, .pointSize = 12, .fore = blue}});
        };
        auto rule = [&](int n, int top) {
            t.push_back({Kind::Box, kept(s + "Line" + std::to_string(n)), nullptr, at(kAmountLeft, top, kAmountWidth, 15)});
        };
        // The shape is 5535 by 3615 twips, and the three buttons stack down its left side to fill
        // that height exactly: 615 + 1575 + 1425 = 3615.
        t.push_back({Kind::Box, b.shape, nullptr, at(0, 0, 5535, 3615)});
        t.push_back({Kind::Button, b.header, b.headerCaption, at(0, 0, 975, 615), kButton});
        t.push_back({Kind::Button, b.position, b.positionCaption, at(0, 615, 975, 1575), kButton});
        t.push_back({Kind::Button, b.holding, b.holdingCaption, at(0, 2190, 975, 1425), kButton});

        // For a block with two rows of each kind, the balance rows sit at 120 and 480, the rule
        // and A at 840 and 900, Margin at 1380, the margin rows at 1380 and 1740, and the rule and
        // B at 2100 and 2160.
        int top = 120;
        caption("Balance", "Balance", 1080, top, 1095);
        for (std::size_t i = 0; i < b.balance.size(); ++i, top += kRowHeight) {
            // The first row carries no plus. Later balance pluses are numbered from 1 and margin
            // pluses from 11, which keeps the two runs' names apart.
            if (i > 0)
                plus(static_cast<int>(i), top);
            // Only FO's second balance row lacks a caption, so GlintButton1 is added once, in that
            // block.
            if (b.balance[i].caption)
                caption(b.balance[i].amount + std::string("Caption"), b.balance[i].caption, 2160, top, 1335);
            else
                t.push_back({Kind::Button, "GlintButton1", "&Security", at(2160, top, 1335, 255), kButton});
            amount(b.balance[i].amount, top, false);
        }
        rule(1, top);
        caption("MarkA", "A =", 2160, top + 60, 1335);
        amount(b.totalA, top + 60, true);
        top += 540;
        caption("Margin", "Margin :", 1080, top, 1095);
        for (std::size_t i = 0; i < b.margin.size(); ++i, top += kRowHeight) {
            if (i > 0)
                plus(static_cast<int>(10 + i), top);
            caption(b.margin[i].amount + std::string("Caption"), b.margin[i].caption, 2160, top, 1335);
            amount(b.margin[i].amount, top, false);
        }
        rule(2, top);
        caption("MarkB", "B =", 2160, top + 60, 1335);
        amount(b.totalB, top + 60, true);
        // The net stands below B also in the NCDEX block, whose margin has three rows.
        top = std::max(2700, top + 420);
        // With two margin rows the net lands at 2700, because 2100 + 420 = 2520 is raised to 2700;
        // Fo Bse's single row also gives 2700. Ncdex's three rows give 2460 + 420 = 2880.
        caption("Net", "Net Balance", 1080, top, 1095);
        caption("MarkNet", b.netMarker, 2160, top, 1335);
        amount(b.net, top, true);
        // The tags keep the title-bar text colour they were given, on the net's blue or red.
        t.push_back({Kind::Label, b.tag, "<>", at(2160, top + 360, 1335, 255),
                     {.fore = forms::systemColour(forms::SystemColour::TitleBarText)}});
        // The tag and the bill date sit one row below the net and end within the shape: 2880 + 360
        // + 255 = 3495, under 3615.
        t.push_back({Kind::Label, b.billDate, b.billDateStart, at(kAmountLeft, top + 360, kAmountWidth, 255),
                     {.align = Qt::AlignRight | Qt::AlignVCenter}});
    }
    // CmdExit sits at the window's top right, outside the tab order. cmdShow is hidden, and its
    // click does what Enter in txtclient does.
    t.push_back({Kind::Button, "CmdExit", "&X", {kWidth - 60, 0, 45, 195},
                 {.noTabStop = true, .pointSize = 9.75, .font = "Times New Roman", .face = QColor(224, 224, 224)}});
    t.push_back({Kind::Button, "cmdShow", "&Show", {0, 0, 855, 285}, {.hidden = true}});
    return t;
}

// Converts a colour constant through colourOf for the label's background.
void setBack(QLabel* label, uint32_t colour)
{
    forms::setBackColour(label, colourOf(colour));
}

} // namespace

MarginWindow::MarginWindow() : Form(QString::fromLatin1(kName))
{
    setMdiChild(true);
    setWindowFont({.bold = true}); // labels in bold MS Sans Serif 8.25
    // Escape runs the exit button's handler.
    setEscape([this] { cmdExit_Click(); });
}

std::span<const forms::ControlSpec> MarginWindow::controlTable() const
{
    // The table is built once and kept for the program's life, which also keeps the names made by
    // kept() alive as long as the table.
    static const std::vector<forms::ControlSpec> table = makeTable();
    return table;
}

void MarginWindow::buildUi(QWidget* root)
{
    root->resize(forms::twips(kWidth), forms::twips(kHeight));
    Form::buildUi(root);
}

void MarginWindow::wire()
{
    txtclient->setToolTip(QStringLiteral("Enter Client Code Then Press Enter"));
    // Entering the code box selects its text so that a new code replaces it, and the text is
    // selected again after Enter shows a client.
    onGotFocus(txtclient, [this] { txtclient->selectAll(); });
    onEnter(txtclient, [this] {
        CmdShow_Click();
        txtclient->selectAll();
    });
    onClick(cmdShow, [this] { CmdShow_Click(); });
    onClick(CmdExit, [this] { cmdExit_Click(); });
    // d refers into kDrillDowns, so the capture points at that element rather than at a copy.
    // lblSecu opens the last drill-down.
    for (const DrillDown& d : kDrillDowns)
        onClick(ctl<QPushButton>(d.button), [this, &d] { showDrillDown(d); });
    onLabelClick(*this, lblSecu, [this] { showDrillDown(kDrillDowns.back()); });
    for (const BlockNames& b : blocks()) {
        // The A, B and net labels get box frames, matching their taller boxed height in the table.
        for (const char* boxed : {b.totalA, b.totalB, b.net})
            ctl<QLabel>(boxed)->setFrameShape(QFrame::Box);
    }
}

void MarginWindow::formLoad()
{
    centre(1000); // 500 twips above the middle
}

bool MarginWindow::paintBackground(QPainter& painter)
{
    // Returning true reports that the background has been painted.
    paintGradient(painter, rootIfLoaded(), 1, {200, 230, 255}, {210, 210, 210});
    return true;
}

void MarginWindow::CmdShow_Click()
{
    // The text box is rewritten with the code the load returns, whatever was typed.
    const MarginOutcome out = loadMarginSummary(ConnectionProvider(workingState()).connection(), txtclient->text());
    txtclient->setText(out.code);
    // A summary fills the blocks and sets its own caption. Without one, only a caption, if any, is
    // set, and the labels keep their earlier figures. A message is shown in either case.
    if (out.summary)
        present(*out.summary);
    else if (out.caption)
        setCaption(*out.caption);
    if (out.message)
        apply(Outcome{}.say(*out.message));
}

void MarginWindow::present(const MarginSummary& summary)
{
    setCaption(summary.caption);
    // Blocks pair with summary.blocks by index, and each block formats its own figures through
    // amountText.
    for (std::size_t i = 0; i < blocks().size(); ++i) {
        const BlockNames& names = blocks()[i];
        const MarginBlock& block = summary.blocks[i];
        for (std::size_t r = 0; r < names.balance.size(); ++r)
            ctl<QLabel>(names.balance[r].amount)->setText(block.amountText(block.balance[r]));
        for (std::size_t r = 0; r < names.margin.size(); ++r)
            ctl<QLabel>(names.margin[r].amount)->setText(block.amountText(block.margin[r]));
        ctl<QLabel>(names.totalA)->setText(block.amountText(block.totalA));
        ctl<QLabel>(names.totalB)->setText(block.amountText(block.totalB));
        QLabel* net = ctl<QLabel>(names.net);
        QLabel* tag = ctl<QLabel>(names.tag);
        net->setText(block.amountText(block.net));
        tag->setText(block.tag());
        // The net and the tag share one background, red on a shortage and blue otherwise, with the
        // net's text in white.
        const uint32_t back = block.shortage() ? kRed : kBlue;
        setBack(net, back);
        setBack(tag, back);
        setTextColour(net, kWhite);
        ctl<QLabel>(names.billDate)->setText(block.billDate);
    }
    // summary.available[i] enables the drill-down button of kDrillDowns[i].
    for (std::size_t i = 0; i < kDrillDowns.size(); ++i)
        ctl<QPushButton>(kDrillDowns[i].button)->setEnabled(summary.available[i]);
}

void MarginWindow::showDrillDown(const DrillDown& d)
{
    const QString code = txtclient->text();
    QueryGridWindow* target = nullptr;
    // Position and StockValue have their own windows; any other kind opens the security value
    // window.
    switch (d.window) {
    case QueryWindow::Position:
        target = &forms::form<PositionWindow>();
        break;
    case QueryWindow::StockValue:
        target = &forms::form<StockValueWindow>();
        break;
    default:
        target = &forms::form<SecurityValueWindow>();
        break;
    }
    // An empty caption leaves the target's caption as it was.
    if (const QString caption = drillDownCaption(d, code); !caption.isEmpty())
        target->setCaption(caption);
    target->Request = drillDownRequest(d, code);
    target->txtclient->setText(code);
    // The target loads before it is shown and is then moved. The position window is placed from
    // this window's top plus 400 twips, the stock value window at fixed twips, and the others from
    // lblSecu's y in twips plus 2000.
    target->CmdShow_Click();
    target->show();
    if (d.window == QueryWindow::Position)
        target->moveTwips(topTwips() + 400, 0);
    else if (d.window == QueryWindow::StockValue)
        target->moveTwips(1500, 1800);
    else
        target->moveTwips(forms::toTwips(lblSecu->y()) + 2000, leftTwips());
}

} // namespace vantora::clientinfo
