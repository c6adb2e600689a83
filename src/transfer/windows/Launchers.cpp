/*
 * Defines the designs of the four launcher menus and registers, for each name, a factory that
 * builds a LauncherMenu from a fresh design. The button handlers are plain functions that receive
 * the menu. showForm shows the shared instance of a download window class, showViewer opens the
 * client search window, and the exit handler unloads the menu before it shows the main menu. Each
 * design gives its fields in the order of LauncherMenu::Design: name, caption, face colour,
 * height, width, extra top, view kind, view button and buttons.
 */
#include "transfer/windows/Launchers.h"

#include "platform/forms/FormRegistry.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/LauncherMenu.h"
#include "platform/forms/Navigation.h"
#include "platform/forms/WindowNames.h"

#include <memory>

namespace vantora {

namespace {

const QColor kOrange(255, 192, 128);
const QColor kBlue(192, 192, 255);

template <class Window>
void showForm(LauncherMenu&)
{
    forms::form<Window>().show();
}

void showViewer(LauncherMenu&)
{
    forms::showWindow(win::frmClientSearch);
}

void exitToMainMenu(LauncherMenu& menu)
{
    menu.exitToMainMenu();
}

LauncherMenu::Design holdingLauncher()
{
    // The window is 2805 twips high and 3135 wide; an extra top of 1000 puts it 500 twips higher
    // than true centre.
    return {win::frmHoldingDownload, "HOLDING", kOrange, 2805, 3135, 1000, ArchiveKind::Holding, "cmdView",
            {
                {"cmdDownload", "&DOWNLOAD", showForm<HoldingDownloadWindow>},
                {"cmdView", "&VIEW HOLDING", showViewer},
                {"cmdExit", "E&XIT", exitToMainMenu},
            }};
}

LauncherMenu::Design fasLauncher()
{
    // With no view kind, formLoad reads no branch and no button depends on a database.
    return {win::frmDownloadFAS, "FAS", kOrange, 2805, 2775, 1000, std::nullopt, nullptr,
            {
                {"cmdDownload", "&DOWNLOAD", showForm<AccountsDownloadWindow>},
                {"cmdFAS", "&FAS", [](LauncherMenu&) { forms::showWindow(win::FRMSDB); }},
                {"cmdExit", "E&XIT", exitToMainMenu},
            }};
}

LauncherMenu::Design receiptLauncher()
{
    return {win::frmRecDownload, "RECEIPT", kBlue, 3300, 3135, 1000, ArchiveKind::Receipt, "cmdView",
            {
                {"cmdDownload", "&DOWNLOAD", showForm<ReceiptDownloadWindow>},
                {"cmdView", "&VIEW RECEIPT", showViewer},
                {"cmdExit", "E&XIT", exitToMainMenu},
            }};
}

LauncherMenu::Design downloadMenu()
{
    // VIEW HOLDING starts disabled; formLoad then sets it from the holding database of the branch.
    return {win::frmDownload, "DOWNLOAD", kBlue, 3285, 3015, 0, ArchiveKind::Holding, "cmdViewHolding",
            {
                {"cmdHolding", "&HOLDING", showForm<HoldingDownloadWindow>},
                {"cmdViewHolding", "&VIEW HOLDING", showViewer, false},
                {"cmdFAS", "&FAS FILE",
                 [](LauncherMenu& menu) {
                     // The accounts download window is shown before this menu unloads.
                     forms::form<AccountsDownloadWindow>().show();
                     menu.unload();
                 }},
                {"cmdBack", "&BACK", [](LauncherMenu&) {}},
            }};
}

} // namespace

void registerLaunchers()
{
    using MakeDesign = LauncherMenu::Design (*)();
    // Each design is made once to register its name, and again on every factory call, so every
    // menu gets its own Design.
    for (MakeDesign design : {holdingLauncher, fasLauncher, receiptLauncher, downloadMenu})
        forms::registerFactory(QString::fromLatin1(design().name),
                               [design] { return std::make_unique<LauncherMenu>(design()); });
}

} // namespace vantora
