/*
 * Builds the segment menu as a designed frame of buttons, and on each load lets the core load
 * decide whether the menu opens. A segment button stores its code in the main window's SegCode,
 * then hides this menu for the balance-report menu. The other buttons hand over to report windows
 * named by constant, or return to the main menu.
 */
#include "app/windows/SegmentMenu.h"

#include "app/core/MainCaption.h"
#include "app/core/SegmentMenuLoad.h"
#include "app/windows/BalanceReportMenu.h"
#include "app/windows/MainMenu.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MenuStyle.h"
#include "branch/SegmentCodes.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Navigation.h"

namespace vantora::app {

namespace {

// Two columns of segment buttons, then the wide buttons below them; places in the frame.
forms::Twips place(int row, int column, bool wide = false)
{
    // Example: place(2, 1) gives left 1680, top 240 + 2*495 = 1230, width 1320 and height 375; a
    // wide button spans 2760 twips from column 0.
    return {column == 0 ? 240 : 1680, 240 + row * 495, wide ? 2760 : 1320, 375};
}

} // namespace

SegmentMenu::SegmentMenu() : MenuForm(kName)
{
    setMdiChild(true);
    setEscape([this] { unload(); }); // what lies below stays as it was
    Design d{kName, kCompanyName, "Frame1", {120, 120, 3135, 3825}, kMenuFrameColour, kMenuButtonFace, {}, kMenuButtonFont};
    // Segment buttons in tab order: NSE, NSE FO, BSE, BSE FO, NCDEX, MCX (rows of two).
    const char* order[] = {"CM", "FO", "BM", "BF", "FOC", "MCX"};
    for (int i = 0; i < 6; ++i) {
        // findSegment's result is used without a null check, so every code in order must name a
        // known segment.
        const SegmentInfo* s = findSegment(QLatin1String(order[i]));
        const char* code = s->code;
        d.buttons.push_back({s->button, s->caption, place(i / 2, i % 2), [this, code] { chooseSegment(code); }});
    }
    d.buttons.push_back({"CMDALL", "&ALL", place(3, 0, true), [this] { CMDALL_Click(); }});
    d.buttons.push_back({"CMDDBAL", "&DEBIT BALANCE ALL", place(4, 0, true), [this] { CMDDBAL_Click(); }});
    d.buttons.push_back({"Command1", "&TRANSACTION VIEW", place(5, 0, true), [this] { Command1_Click(); }});
    d.buttons.push_back({"cmdExit", "E&XIT", place(6, 0, true), [this] { cmdExit_Click(); }});
    setDesign(std::move(d));
}

void SegmentMenu::formLoad()
{
    moveTwips(1700, 3900);
    setSizeTwips(4605, 3495);
    MainWindow& main = forms::form<MainWindow>();
    const SegmentMenuLoadOutcome out = loadSegmentMenu(main.state(), runningVersion());
    // When the menu cannot open, the message, if there is one, is shown before unloading, so the
    // clerk sees why.
    if (!out.opened) {
        if (out.message)
            apply(Outcome{}.say(*out.message));
        unload(); // the menu does not open
        return;
    }
    main.setCaption(out.mainCaption);
}

void SegmentMenu::chooseSegment(const char* code)
{
    forms::form<MainWindow>().SegCode() = QLatin1String(code);
    hide();
    forms::form<BalanceReportMenu>().show();
}

void SegmentMenu::CMDALL_Click()
{
    // FRMACNO is looked up by name; if no such window exists, the click does nothing and this menu
    // stays shown.
    forms::Form* entry = forms::windowNamed(win::FRMACNO);
    if (!entry)
        return;
    entry->show();
    hide();
}

void SegmentMenu::CMDDBAL_Click()
{
    forms::replaceWith(*this, win::FRMBAL);
}

void SegmentMenu::Command1_Click()
{
    forms::replaceWith(*this, win::FRMA4TV);
}

void SegmentMenu::cmdExit_Click()
{
    unload();
    forms::form<MainMenu>().show();
}

} // namespace vantora::app
