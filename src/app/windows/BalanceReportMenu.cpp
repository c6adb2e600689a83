/*
 * The balance-report menu: an MDI child that replaces itself with a report window for each choice
 * and goes back to the segment menu on EXIT or Esc. Its caption comes from the main window's
 * segment code on each load. The individual-account button and the hidden second all-account
 * button instead set a flag and show a window looked up by name.
 */
#include "app/windows/BalanceReportMenu.h"

#include "app/windows/MainWindow.h"
#include "app/windows/MenuStyle.h"
#include "app/windows/SegmentMenu.h"
#include "branch/SegmentCodes.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Navigation.h"

namespace vantora::app {

BalanceReportMenu::BalanceReportMenu() : MenuForm(kName)
{
    setMdiChild(true);
    setEscape([this] { Command3_Click(); }); // Esc does what EXIT does
    // All six visible buttons are placed by the same column call, so changing one argument moves
    // them all.
    auto row = [](int i) { return column(240, 240, 2745, 375, 495, i); };
    setDesign({kName, "", "Frame1", {120, 120, 3225, 3375}, kMenuFrameColour, kMenuButtonFace,
               {
                   {"CMDWNB", "&WITHOUT NILL BALANCE", row(0), [this] { CMDWNB_Click(); }},
                   {"CMDCB", "&CR BALANCE ONLY", row(1), [this] { CMDCB_Click(); }},
                   {"CMDDB", "&DR BALANCE ONLY", row(2), [this] { CMDDB_Click(); }},
                   {"CMDAA", "&ALL ACCOUNT", row(3), [this] { CMDAA_Click(); }},
                   {"CMDIA", "&INDIVIDUAL ACCOUNT", row(4), [this] { CMDIA_Click(); }},
                   {"Command3", "E&XIT", row(5), [this] { Command3_Click(); }},
                   // A second ALL ACCOUNT that is never shown: neither its click nor its access
                   // key can be used.
                   {"Command6", "&ALL ACCOUNT", {3000, 240, 150, 375}, [this] { Command6_Click(); },
                    {.hidden = true, .face = QColor(192, 192, 255)}},
               },
               kMenuButtonFont});
}

void BalanceReportMenu::formLoad()
{
    // Position and size are set in twips on each load.
    moveTwips(2000, 4000);
    setSizeTwips(4005, 3585);
    setCaption(balanceMenuCaption(forms::form<MainWindow>().SegCode()));
}

void BalanceReportMenu::CMDWNB_Click()
{
    forms::replaceWith(*this, win::A4WNB);
}

void BalanceReportMenu::CMDCB_Click()
{
    forms::replaceWith(*this, win::A4CB);
}

void BalanceReportMenu::CMDDB_Click()
{
    forms::replaceWith(*this, win::A4DB);
}

void BalanceReportMenu::CMDAA_Click()
{
    forms::replaceWith(*this, win::ACNO);
}

void BalanceReportMenu::CMDIA_Click()
{
    // Looked up by name; when no such window is found the click does nothing and LedgerFlag is
    // left as it was.
    forms::Form* ledger = forms::windowNamed(win::FORM44);
    if (!ledger)
        return;
    // Set before show, so it is in place when the ledger is shown.
    LedgerFlag = 1;
    ledger->show();
}

void BalanceReportMenu::Command3_Click()
{
    // Unloaded first, then the segment menu is shown.
    unload();
    forms::form<SegmentMenu>().show();
}

void BalanceReportMenu::Command6_Click()
{
    forms::Form* entry = forms::windowNamed(win::FRMACNO);
    if (!entry)
        return;
    AcnoFlag = 1;
    entry->show();
    // Unlike CMDIA_Click, this hides the menu after showing the entry window.
    hide();
}

} // namespace vantora::app
