/*
 * Shows one day's transactions for six segments. Each segment has its own grid, model and button,
 * and the grids are stacked so that only one is visible. formLoad creates the six DayLinesModels,
 * fills them with the date held by the hidden date window, then shows the first segment. Buttons
 * and the digit keys switch segments through showSegment. Esc closes this window and the date
 * window and shows the segment menu; any unload other than at program end also brings the menu
 * back.
 */
#include "balances/windows/DayViewWindow.h"

#include "balances/windows/DayDateWindow.h"
#include "branch/WorkingState.h"
#include "platform/DateText.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/SystemColours.h"

#include <QKeyEvent>

#include <utility>

namespace vantora::balances {

namespace {

using forms::ControlSpec;
using forms::Kind;

// Each segment in the order of filling (as kDaySegments): its grid, its button and its key.
struct DaySegment {
    const char* grid;
    const char* button;
    int key;
};
// The index follows the filling order, not the button layout. Pressing 2 matches index 2, which
// shows MSF3 and colours GlintButton1 ("NSE FO"), agreeing with the label's "2 - NSE F&O";
// pressing 3 matches index 1, MSF2 and "BSE".
constexpr DaySegment kSegments[] = {
    {"MSF1", "GlintButton10", Qt::Key_1}, {"MSF2", "GlintButton2", Qt::Key_3}, {"MSF3", "GlintButton1", Qt::Key_2},
    {"MSF4", "GlintButton3", Qt::Key_4},  {"MSF5", "GlintButton4", Qt::Key_5}, {"MSF6", "GlintButton5", Qt::Key_6},
};

// The face colour of the shown segment's button; kOther colours the other five.
const QColor kChosen(255, 0, 255);
const QColor kOther(128, 0, 128);

constexpr forms::ControlOptions button()
{
    return {.bold = true, .pointSize = 9, .font = "Book Antiqua", .face = QColor(128, 0, 128), .fore = QColor(255, 255, 255)};
}

// The buttons from left to right in the order of their keys; the grids stacked in one place.
const ControlSpec kControls[] = {
    {Kind::Button, "GlintButton10", "NSE", {360, 120, 1335, 255}, button()},
    {Kind::Button, "GlintButton1", "NSE FO", {2280, 120, 1335, 255}, button()},
    {Kind::Button, "GlintButton2", "BSE", {4200, 120, 1335, 255}, button()},
    {Kind::Button, "GlintButton3", "BSE FO", {6120, 120, 1335, 255}, button()},
    {Kind::Button, "GlintButton4", "NCDEX", {8280, 120, 1335, 255}, button()},
    {Kind::Button, "GlintButton5", "MCX", {10200, 120, 1335, 255}, button()},
    {Kind::Grid, "MSF1", nullptr, {240, 600, 11295, 6390}},
    {Kind::Grid, "MSF2", nullptr, {240, 600, 11295, 6375}},
    {Kind::Grid, "MSF3", nullptr, {240, 600, 11295, 6375}},
    {Kind::Grid, "MSF4", nullptr, {240, 720, 11295, 6255}},
    {Kind::Grid, "MSF5", nullptr, {240, 720, 11295, 6255}},
    {Kind::Grid, "MSF6", nullptr, {240, 600, 11295, 6375}},
    {Kind::Label, "Label23", "PRESS -> 1 - NSE  2 - NSE F&O  3 - BSE 4 - BSE F&O  5 - NCDEX   6 - MCX ",
     {2160, 7080, 7095, 255}, {.bold = true, .fore = QColor(192, 0, 0)}},
};

// Only the palette's Button role changes; the text colour set by the control table stays.
void setFace(QPushButton* b, const QColor& colour)
{
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, colour);
    b->setPalette(pal);
}

} // namespace

DayViewWindow::DayViewWindow() : Form(kName, kControls)
{
    setMdiChild(true);
    // Key preview lets formKeyPress see the digit keys before the focused grid gets them.
    setKeyPreview(true);
}

forms::Grid* DayViewWindow::grid(int segment)
{
    // segment must be between 0 and 5; it indexes kSegments without a check.
    return ctl<forms::Grid>(kSegments[segment].grid);
}

QPushButton* DayViewWindow::button(int segment)
{
    return ctl<QPushButton>(kSegments[segment].button);
}

DayLinesModel* DayViewWindow::model(int segment)
{
    // Returns null before formLoad and after formUnload.
    return models_[static_cast<std::size_t>(segment)];
}

void DayViewWindow::wire()
{
    forms::setBackColour(root(), forms::systemColour(forms::SystemColour::InfoBackground));
    for (int s = 0; s < 6; ++s)
        onClick(button(s), [this, s] { showSegment(s); });
}

void DayViewWindow::formLoad()
{
    setCaption(QStringLiteral("TRANSACTION VIEW BY DATE"));
    moveTwips(5, 20);
    setSizeTwips(7820, 11880);
    for (int s = 0; s < 6; ++s) {
        // Each model is parented to its grid and is destroyed with it.
        models_[static_cast<std::size_t>(s)] = new DayLinesModel(grid(s));
        grid(s)->setTableModel(model(s));
    }
    fill();
    showSegment(0);
}

void DayViewWindow::fill()
{
    forms::Hourglass busy;
    // The date comes from the date window, which VIEW hides rather than unloads, so it still holds
    // the date.
    const QDate day = forms::form<DayDateWindow>().TXTDT1->value();
    for (int s = 0; s < 6; ++s) {
        try {
            // kDaySegments[s] gives the segment code for index s, in the same order as kSegments.
            model(s)->setLines(dayLines(workingState().BranchConn, day, QLatin1String(kDaySegments[s])));
        } catch (const db::Error& e) {
            forms::MsgBox(QStringLiteral("The transactions of %1 cannot be read: %2")
                              .arg(dayMonthYear(day), e.text()),
                          vbCritical);
            // The first failure ends the filling. Later segments keep their freshly created, empty
            // models, and formLoad still shows segment 0.
            return;
        }
    }
}

void DayViewWindow::showSegment(int segment)
{
    for (int s = 0; s < 6; ++s) {
        grid(s)->setVisible(s == segment);
        setFace(button(s), s == segment ? kChosen : kOther);
    }
    shown_ = segment;
}

bool DayViewWindow::formKeyPress(QKeyEvent* event)
{
    // The keypad flag is dropped, so keypad digits switch segments like the top-row digits.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Any other modifier, such as Alt, leaves the key to normal handling.
    if (mods != Qt::NoModifier)
        return false;
    for (int s = 0; s < 6; ++s) {
        if (event->key() == kSegments[s].key) {
            showSegment(s);
            return true;
        }
    }
    // Enter moves focus on as Tab would.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        forms::sendKeyToFocus(Qt::Key_Tab);
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        // This window unloads first, then the date window if it is loaded, then the menu is shown.
        unload();
        if (forms::Form* dialog = forms::loadedWindow(win::FRMA4TV))
            dialog->unload();
        forms::showWindow(win::FRMSDB);
        return true;
    }
    return false;
}

bool DayViewWindow::queryUnload(UnloadMode mode)
{
    // The flag is set here because only queryUnload learns why the window is closing.
    menuAfterUnload_ = mode != UnloadMode::ProgramEnd;
    return true;
}

void DayViewWindow::formUnload()
{
    // The models die with their grids, so only the pointers are cleared.
    models_.fill(nullptr);
    // std::exchange reads the flag and resets it, so a later unload that skips queryUnload will
    // not show the menu again.
    if (std::exchange(menuAfterUnload_, false))
        forms::showWindow(win::FRMSDB);
}

} // namespace vantora::balances
