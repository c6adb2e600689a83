/*
 * Adapts the holding and receipt builds to the download hand-over. Each build asks its Yes/No
 * questions through a message box, and its BuildResult is cut down to the BuildOutcome the
 * transfer side takes.
 */
#include "holdings/windows/HoldingBuilders.h"

#include "holdings/HoldingBuild.h"
#include "holdings/ReceiptBuild.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/windows/DownloadWindow.h"

namespace vantora::holdings {

namespace {

bool askYesNo(const QString& text, const QString& title)
{
    // True only for Yes, so any other answer counts as No.
    return forms::MsgBox(text, forms::vbYesNo, title) == forms::vbYes;
}

BuildOutcome outcome(const BuildResult& r)
{
    return {r.ok, r.message, r.warnings};
}

} // namespace

BuildOutcome holdingBuildForDownload(const BuildProgress& progress)
{
    // The branch code is read from the download form when the build is called.
    return outcome(importToMdb(forms::form<HoldingDownloadForm>().DownloadBranch, askYesNo, progress));
}

BuildOutcome receiptBuildForDownload(const BuildProgress& progress)
{
    return outcome(makeRcptMdb(askYesNo, progress));
}

} // namespace vantora::holdings
