/*
 * Builds the shared query-grid window and its four concrete windows, each from one Design. tableOf
 * turns the design's twip sizes into the control table, the constructor keeps that table, and
 * buildUi sizes the root window before handing on to Form::buildUi. CmdShow_Click runs Request on
 * a connection from the working state under a stop box, which a close during the run also stops.
 * It then copies each part the run returned (total, valuation date, holding stamp, rows, message)
 * into its control and leaves the parts it did not return untouched. The derived constructors only
 * pick a design and a query kind.
 */
#include "clientinfo/windows/QueryWindows.h"

#include "branch/WorkingState.h"
#include "clientinfo/ConnectionProvider.h"
#include "clientinfo/QueryRun.h"
#include "clientinfo/models/QueryGridModel.h"
#include "clientinfo/windows/WindowLook.h"
#include "platform/DateText.h"
#include "platform/forms/StopBox.h"

namespace vantora::clientinfo {

namespace {

// The frame starts below the top row, whose date picker and close button end at 375 twips.
constexpr int kFrameTop = 480;
// This room is kept under the frame for the foot line; without a foot line only 120 twips are
// kept.
constexpr int kFootHeight = 360;

std::vector<forms::ControlSpec> tableOf(const QueryGridWindow::Design& d)
{
    using forms::Kind;
    const bool foot = d.footCaption != nullptr;
    // For example, Position (7260 high, with a foot line) gets 7260 - 480 - 360 = 6420, and
    // Holding (5085 high, without one) gets 5085 - 480 - 120 = 4485.
    const int frameHeight = d.height - kFrameTop - (foot ? kFootHeight : 120);
    // This leaves a 120-twip margin on each side, since the frame starts at x 120.
    const int frameWidth = d.width - 240;
    std::vector<forms::ControlSpec> t = {
        {Kind::Frame, "Frame1", d.frameCaption, {120, kFrameTop, frameWidth, frameHeight}},
        {Kind::Grid, "msflexView", nullptr, {120, 300, frameWidth - 240, frameHeight - 420}, {.parent = "Frame1"}},
        {Kind::Button, "Command2", "&x", {d.width - 495, 120, 255, 255}},
        {Kind::Label, "lblDate", "<>", {d.width - 1320, 120, 615, 255}},
        {Kind::TextBox, "txtclient", nullptr, {0, 0, 855, 285}, {.hidden = true}},
        {Kind::Button, "cmdShow", "&Show", {0, 0, 855, 285}, {.hidden = true}},
    };
    if (d.valuationDate)
        t.push_back({Kind::DateField, "DTPicker1", nullptr, {120, 60, 1575, 315}});
    // Both foot labels sit 330 twips above the bottom, inside the 360 twips kept under the frame.
    if (foot) {
        t.push_back({Kind::Label, "Label2", d.footCaption, {120, d.height - 330, 1575, 255}});
        t.push_back({Kind::Label, "Label1", "<>", {1800, d.height - 330, 2415, 255}});
    }
    return t;
}

} // namespace

// The table is built once and kept in table_ because controlTable hands out a span over it. Esc
// does the same as the "x" button.
QueryGridWindow::QueryGridWindow(const Design& design, QueryWindow kind)
    : Form(QString::fromLatin1(design.name)), design_(design), kind_(kind), table_(tableOf(design))
{
    setEscape([this] { Command2_Click(); });
}

void QueryGridWindow::wire()
{
    onClick(Command2, [this] { Command2_Click(); });
    onClick(cmdShow, [this] { CmdShow_Click(); });
}

void QueryGridWindow::buildUi(QWidget* root)
{
    // The root is sized to the design's client area before the base class builds, so the control
    // table's positions, which are derived from that size, fit it.
    root->resize(forms::twips(design_.width), forms::twips(design_.height));
    Form::buildUi(root);
}

bool QueryGridWindow::paintBackground(QPainter& painter)
{
    // The Holding window keeps the default background. The others are painted with gradient style
    // 1, and returning true reports that the background is done.
    if (kind_ == QueryWindow::Holding)
        return false;
    paintGradient(painter, rootIfLoaded(), 1, {200, 230, 255}, {70, 150, 250});
    return true;
}

void QueryGridWindow::unloadRequestedWhileBusy()
{
    forms::StopBox::stopRunning(); // a close while the query runs stops it
}

void QueryGridWindow::CmdShow_Click()
{
    // The busy guard is held for the whole handler, including the updates after the run.
    Busy busy(*this);
    QueryOutcome out;
    {
        // The stop box is scoped so that it is gone before the results fill the controls. runQuery
        // calls keepGoing to learn whether it should continue.
        forms::StopBox box(QStringLiteral("The query is still running."), rootIfLoaded());
        out = runQuery(ConnectionProvider(workingState()), kind_, Request, [&box] { return box.keepGoing(); });
    }
    if (out.total)
        ctl<QLabel>("Label1")->setText(*out.total);
    if (out.valuationDate)
        ctl<forms::DateField>("DTPicker1")->setValue(dateOfIso(*out.valuationDate));
    if (out.holdingStamp)
        Frame1->setTitle(*out.holdingStamp);
    if (out.result) {
        forms::Grid* grid = msflexView;
        QAbstractItemModel* old = grid->model();
        // The new model is owned by the grid and is installed before the old one is deleted, so
        // the grid never holds a freed model.
        grid->setTableModel(new QueryGridModel(*out.result, kind_, grid));
        delete old;
        showEveryColumn();
    }
    // The message is shown after any rows have been filled in.
    if (out.message)
        apply(Outcome{}.say(*out.message));
}

// Figures wider than the described columns (long symbols, large amounts) widen the grid, its
// frame and the window by as much as there is room for, so that the columns stay in view.
void QueryGridWindow::showEveryColumn()
{
    Form::showEveryColumn(msflexView, {Frame1()}, {Command2(), ctl<QLabel>("lblDate")});
}

// Position has no frame caption, shows a "Security Value :" foot line and has no date picker.
PositionWindow::PositionWindow()
    : QueryGridWindow({kName, "Position File", 11910, 7260, nullptr, "Security Value :", false}, QueryWindow::Position)
{
    setMdiChild(true);
}

SecurityValueWindow::SecurityValueWindow()
    : ValueWindow({kName, "Security Value", 7350, 5085, "Security Val as On Date", "Security Value :", true},
                  QueryWindow::SecurityValue)
{
    setMdiChild(true);
}

StockValueWindow::StockValueWindow()
    : ValueWindow({kName, "Stock", 7875, 5085, "Stock On Date", "Stock Value :", true}, QueryWindow::StockValue)
{
    setMdiChild(true);
}

// Unlike the other three windows, Holding is not made an MDI child.
HoldingWindow::HoldingWindow()
    : QueryGridWindow({kName, "Holding", 8640, 5085, nullptr, nullptr, false}, QueryWindow::Holding)
{
}

} // namespace vantora::clientinfo
