#include "transfer/windows/Launchers.h"

#include "platform/forms/FormRegistry.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/LauncherMenu.h"
#include "transfer/windows/ShowByName.h"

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
    showFormNamed(QStringLiteral("frmClientSearch"));
}

void exitToMainMenu(LauncherMenu& menu)
{
    menu.exitToMainMenu();
}

LauncherMenu::Design holdingLauncher()
{
    return {"frmHoldingDownload", "HOLDING", kOrange, 2805, 3135, 1000, ArchiveKind::Holding, "cmdView",
            {
                {"cmdDownload", QStringLiteral("&DOWNLOAD"), showForm<HoldingDownloadForm>},
                {"cmdView", QStringLiteral("&VIEW HOLDING"), showViewer},
                {"cmdExit", QStringLiteral("E&XIT"), exitToMainMenu},
            }};
}

LauncherMenu::Design fasLauncher()
{
    return {"frmDownloadFAS", "FAS", kOrange, 2805, 2775, 1000, std::nullopt, nullptr,
            {
                {"cmdDownload", QStringLiteral("&DOWNLOAD"), showForm<AccountsDownloadForm>},
                {"cmdFAS", QStringLiteral("&FAS"), [](LauncherMenu&) { showFormNamed(QStringLiteral("FRMSDB")); }},
                {"cmdExit", QStringLiteral("E&XIT"), exitToMainMenu},
            }};
}

LauncherMenu::Design receiptLauncher()
{
    return {"frmRecDownload", "RECEIPT", kBlue, 3300, 3135, 1000, ArchiveKind::Receipt, "cmdView",
            {
                {"cmdDownload", QStringLiteral("&DOWNLOAD"), showForm<ReceiptDownloadForm>},
                {"cmdView", QStringLiteral("&VIEW RECEIPT"), showViewer},
                {"cmdExit", QStringLiteral("E&XIT"), exitToMainMenu},
            }};
}

LauncherMenu::Design downloadMenu()
{
    return {"frmDownload", "DOWNLOAD", kBlue, 3285, 3015, 0, ArchiveKind::Holding, "cmdViewHolding",
            {
                {"cmdHolding", QStringLiteral("&HOLDING"), showForm<HoldingDownloadForm>},
                {"cmdViewHolding", QStringLiteral("&VIEW HOLDING"), showViewer, false},
                {"cmdFAS", QStringLiteral("&FAS FILE"),
                 [](LauncherMenu& menu) {
                     forms::form<AccountsDownloadForm>().show();
                     menu.unload();
                 }},
                {"cmdBack", QStringLiteral("&BACK"), [](LauncherMenu&) {}},
            }};
}

} // namespace

void registerLaunchers()
{
    using MakeDesign = LauncherMenu::Design (*)();
    for (MakeDesign design : {holdingLauncher, fasLauncher, receiptLauncher, downloadMenu})
        forms::registerFactory(QString::fromLatin1(design().name),
                               [design] { return std::make_unique<LauncherMenu>(design()); });
}

} // namespace vantora
