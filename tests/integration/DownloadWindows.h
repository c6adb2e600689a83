#pragma once
// The download windows of the three archives with the real builders behind them, as the
// end-to-end download tests drive them.
#include "accountsdb/windows/AccountsDbForms.h"
#include "holdings/windows/HoldingsForms.h"
#include "platform/forms/FormRegistry.h"
#include "transfer/ArchiveName.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/TransferForms.h"

#include <QFile>
#include <QString>

#include <filesystem>

namespace vantora::test {

// The download windows by name, the accounts build and the holding and receipt builds.
inline void registerDownloadsAndBuilders()
{
    registerTransferForms();
    installTransferHooks();
    accountsdb::registerAccountsDbForms();
    accountsdb::installAccountsBuilder();
    holdings::registerHoldingsForms();
    holdings::installHoldingBuilders();
}

// The window that downloads the archive of `kind`.
inline DownloadWindow& downloadWindowOf(ArchiveKind kind)
{
    switch (kind) {
    case ArchiveKind::Accounts:
        return forms::form<AccountsDownloadWindow>();
    case ArchiveKind::Holding:
        return forms::form<HoldingDownloadWindow>();
    case ArchiveKind::Receipt:
        break;
    }
    return forms::form<ReceiptDownloadWindow>();
}

// A path as the sample generator takes it.
inline std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace vantora::test
