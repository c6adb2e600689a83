/*
 * Registers the transfer windows and launchers with the form registry, and installs the
 * program-wide hooks of the FTP client.
 */
#include "transfer/windows/TransferForms.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/ftp/CFtp.h"
#include "transfer/ftp/CFtpFiles.h"
#include "transfer/windows/DownloadWindow.h"
#include "transfer/windows/FtpTestWindow.h"
#include "transfer/windows/Launchers.h"

namespace vantora {

void registerTransferForms()
{
    forms::registerForm<AccountsDownloadWindow>();
    forms::registerForm<HoldingDownloadWindow>();
    forms::registerForm<ReceiptDownloadWindow>();
    registerLaunchers();
    forms::registerForm<FtpTestWindow>();
}

void installTransferHooks()
{
    // The hook goes through forms::form, so it hides the shared accounts download window and makes
    // that window first when none exists yet.
    CFtp::setConnectFailedHook([] { forms::form<AccountsDownloadWindow>().hide(); });
    CFtpFiles::setItemUnavailableHook(
        [](const QString& text, int style, const QString& title) { forms::MsgBox(text, style, title); });
}

} // namespace vantora
