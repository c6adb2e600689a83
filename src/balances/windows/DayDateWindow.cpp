#include "balances/windows/DayDateWindow.h"

#include "balances/windows/DayViewWindow.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"

#include <utility>
#include "platform/forms/Controls.h"
#include "platform/forms/Navigation.h"

namespace vantora::balances {

namespace {

using forms::ControlSpec;
using forms::Kind;

const QColor kBack(255, 128, 0);
const QColor kFrame(255, 192, 128);
const QColor kButtonText(192, 64, 0);

// VIEW and EXIT stand in the frame; the plain OK and EXIT buttons that own the handlers are out
// of sight (hidden, so that Alt+X belongs to EXIT alone).
const ControlSpec kControls[] = {
    // "DATE FROM :" in bold Times New Roman 9.75 is wider than its described 1095 twips: the
    // label, and so the date field, the frame and the window, are 240 twips wider.
    {Kind::Box, "Frame1", nullptr, {240, 240, 3015, 1095}, {.back = kFrame}},
    {Kind::Label, "Label2", "DATE FROM :", {120, 240, 1335, 255},
     {.parent = "Frame1", .bold = true, .pointSize = 9.75, .font = "Times New Roman", .fore = QColor(0, 0, 128),
      .back = kFrame}},
    {Kind::DateField, "TXTDT1", nullptr, {1560, 240, 1335, 255}, {.parent = "Frame1"}},
    {Kind::Button, "L1", "&VIEW", {240, 600, 1215, 255},
     {.parent = "Frame1", .bold = true, .font = "Times New Roman", .face = kFrame, .fore = kButtonText}},
    {Kind::Button, "GlintButton1", "E&XIT", {1200, 600, 1335, 255},
     {.parent = "Frame1", .bold = true, .font = "Times New Roman", .face = kFrame, .fore = kButtonText}},
    {Kind::Button, "CMDOK", "&OK", {3000, 240, 855, 375}, {.parent = "Frame1", .hidden = true}},
    {Kind::Button, "CMDCANCEL", "E&XIT", {3000, 600, 855, 375}, {.parent = "Frame1", .hidden = true}},
};

} // namespace

DayDateWindow::DayDateWindow() : Form(kName, kControls)
{
    setMdiChild(true);
    setEscape([this] { CMDCANCEL_Click(); });
}

void DayDateWindow::wire()
{
    forms::setBackColour(root(), kBack);
    onClick(L1, [this] { CMDOK_Click(); });
    onClick(GlintButton1, [this] { CMDCANCEL_Click(); });
    onClick(CMDOK, [this] { CMDOK_Click(); });
    onClick(CMDCANCEL, [this] { CMDCANCEL_Click(); });
    enterAsTab(TXTDT1);
}

void DayDateWindow::formLoad()
{
    setCaption(QStringLiteral("ENTER PARAMETER"));
    setSizeTwips(2205, 3495 + 240);
    centre(1000);
    TXTDT1->setValue(QDate::currentDate().addDays(-1));
}

void DayDateWindow::CMDOK_Click()
{
    if (!TXTDT1->hasDate()) {
        forms::MsgBox(QStringLiteral("Enter the date of the transactions."), vbCritical);
        TXTDT1->setFocus();
        return;
    }
    hide();
    forms::form<DayViewWindow>().show();
}

void DayDateWindow::CMDCANCEL_Click()
{
    unload(); // its unload shows the segment menu
}

bool DayDateWindow::queryUnload(UnloadMode mode)
{
    menuAfterUnload_ = mode != UnloadMode::ProgramEnd;
    return true;
}

void DayDateWindow::formUnload()
{
    if (std::exchange(menuAfterUnload_, false))
        forms::showWindow(win::FRMSDB);
}

} // namespace vantora::balances
