/*
 * Hidden windows that own the holding and receipt database builds. ImportToMDB and cmdImport_Click
 * share progress_ and LastResult. The wrapper parks the caller's progress callback in progress_,
 * runs the click handler, then clears it, so a later direct click runs with no reporting. The
 * receipt window reads the branch code from Param.txt again on every build.
 */
#include "holdings/windows/ImportWindows.h"

#include "branch/ParamFile.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"
#include "transfer/windows/DownloadWindow.h"

namespace vantora::holdings {

namespace {

const forms::ControlSpec kImportControls[] = {
    {forms::Kind::Button, "cmdImport", "Import", {1440, 960, 1695, 495}},
};

} // namespace

HoldingImportWindow::HoldingImportWindow() : Form(kName, kImportControls) {}

void HoldingImportWindow::wire()
{
    root()->setWindowTitle(QStringLiteral("Import TXT To MDB"));
    onClick(cmdImport, [this] { cmdImport_Click(); });
}

void HoldingImportWindow::formLoad()
{
    setSizeTwips(2415, 4575);
    centre();
}

void HoldingImportWindow::cmdImport_Click()
{
    BranchCode = forms::form<HoldingDownloadWindow>().DownloadBranch;
    LastResult = importToMdb(BranchCode, forms::askYesNo, progress_);
}

BuildResult HoldingImportWindow::ImportToMDB(std::function<void(int, const QString&)> progress)
{
    progress_ = std::move(progress);
    cmdImport_Click();
    progress_ = {};
    return LastResult;
}

ReceiptImportWindow::ReceiptImportWindow() : Form(kName, {}) {}

BuildResult ReceiptImportWindow::MakeRCPTMDB(std::function<void(int, const QString&)> progress)
{
    // A branch code that cannot be read leaves BranchCode empty. The build still runs.
    BranchCode = ParamFile::readBranchCode(nullptr).value_or(QString());
    LastResult = makeRcptMdb(forms::askYesNo, std::move(progress));
    return LastResult;
}

} // namespace vantora::holdings
