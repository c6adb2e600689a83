#include "transfer/windows/Launchers.h"

#include "platform/forms/FormRegistry.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/ShowByName.h"

namespace vantora {

namespace {

const QColor kOrange(255, 192, 128);
const QColor kBlue(192, 192, 255);

QString viewer()
{
    return QStringLiteral("frmClientSearch");
}

} // namespace

HoldingLauncherForm::HoldingLauncherForm()
    : LauncherMenu({kName, "HOLDING", kOrange, 2805, 3135, 1000, ArchiveKind::Holding, "cmdView"})
{
}

std::vector<LauncherMenu::Button> HoldingLauncherForm::buttons()
{
    return {
        {"cmdDownload", QStringLiteral("&DOWNLOAD"), [] { forms::form<HoldingDownloadForm>().show(); }},
        {"cmdView", QStringLiteral("&VIEW HOLDING"), [] { showFormNamed(viewer()); }},
        {"cmdExit", QStringLiteral("E&XIT"), [this] { exitToMainMenu(); }},
    };
}

FasLauncherForm::FasLauncherForm()
    : LauncherMenu({kName, "FAS", kOrange, 2805, 2775, 1000, std::nullopt, nullptr})
{
}

std::vector<LauncherMenu::Button> FasLauncherForm::buttons()
{
    return {
        {"cmdDownload", QStringLiteral("&DOWNLOAD"), [] { forms::form<AccountsDownloadForm>().show(); }},
        {"cmdFAS", QStringLiteral("&FAS"), [] { showFormNamed(QStringLiteral("FRMSDB")); }},
        {"cmdExit", QStringLiteral("E&XIT"), [this] { exitToMainMenu(); }},
    };
}

ReceiptLauncherForm::ReceiptLauncherForm()
    : LauncherMenu({kName, "RECEIPT", kBlue, 3300, 3135, 1000, ArchiveKind::Receipt, "cmdView"})
{
}

std::vector<LauncherMenu::Button> ReceiptLauncherForm::buttons()
{
    return {
        {"cmdDownload", QStringLiteral("&DOWNLOAD"), [] { forms::form<ReceiptDownloadForm>().show(); }},
        {"cmdView", QStringLiteral("&VIEW RECEIPT"), [] { showFormNamed(viewer()); }},
        {"cmdExit", QStringLiteral("E&XIT"), [this] { exitToMainMenu(); }},
    };
}

DownloadMenuForm::DownloadMenuForm()
    : LauncherMenu({kName, "DOWNLOAD", kBlue, 3285, 3015, 0, ArchiveKind::Holding, "cmdViewHolding"})
{
}

std::vector<LauncherMenu::Button> DownloadMenuForm::buttons()
{
    return {
        {"cmdHolding", QStringLiteral("&HOLDING"), [] { forms::form<HoldingDownloadForm>().show(); }},
        {"cmdViewHolding", QStringLiteral("&VIEW HOLDING"), [] { showFormNamed(viewer()); }, false},
        {"cmdFAS", QStringLiteral("&FAS FILE"),
         [this] {
             forms::form<AccountsDownloadForm>().show();
             unload();
         }},
        {"cmdBack", QStringLiteral("&BACK"), [] {}},
    };
}

} // namespace vantora
