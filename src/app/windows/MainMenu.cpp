/*
 * Defines the main menu as a design table of four buttons whose clicks either open download
 * launchers by window name or end the program. Esc and unloading also end the program.
 */
#include "app/windows/MainMenu.h"

#include "app/windows/Program.h"
#include "platform/forms/Navigation.h"

namespace vantora::app {

MainMenu::MainMenu() : MenuForm(kName)
{
    setMdiChild(true);
    setEscape([] { endProgram(); });
    // EXIT takes row 2 directly after FAS, and the hidden RECEIPT takes row 3, so the three
    // visible buttons sit in consecutive rows.
    auto row = [](int i) { return column(480, 240, 1695, 495, 600, i); };
    setDesign({kName, "WELCOME", nullptr, {}, std::nullopt, std::nullopt,
               {
                   {"cmdDownload", "&HOLDING", row(0), [this] { cmdDownload_Click(); }},
                   {"cmdFAS", "&FAS", row(1), [this] { cmdFAS_Click(); }},
                   // Nothing opens the receipt launcher from here: the button is never shown.
                   {"Command1", "&RECEIPT", row(3), [this] { Command1_Click(); }, {.hidden = true}},
                   {"cmdExit", "E&XIT", row(2), [this] { cmdExit_Click(); }},
               }});
}

void MainMenu::formLoad()
{
    setSizeTwips(2805, 2775);
    centre(1000); // 500 twips above the centre line
}

void MainMenu::formUnload()
{
    endProgram();
}

void MainMenu::cmdDownload_Click()
{
    forms::showWindow(win::frmHoldingDownload);
}

void MainMenu::cmdFAS_Click()
{
    forms::showWindow(win::frmDownloadFAS);
}

void MainMenu::Command1_Click()
{
    forms::showWindow(win::frmRecDownload);
}

void MainMenu::cmdExit_Click()
{
    unload();
    endProgram();
}

} // namespace vantora::app
