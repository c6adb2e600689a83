/*
 * This hidden form's single Import button runs makeVantMdb and keeps the outcome in LastResult.
 * MakeVANTMDB drives the same click from code: it holds the caller's progress callback in
 * progress_ for that one run, clears it, and returns LastResult. formLoad sizes and centres the
 * window and reads the branch code.
 */
#include "accountsdb/windows/AccountsBuildWindow.h"

#include "branch/ParamFile.h"
#include "platform/forms/MsgBox.h"

namespace vantora::accountsdb {

namespace {
const forms::ControlSpec kControls[] = {
    {forms::Kind::Button, "cmdImportMDB", "&Import", {1200, 960, 1695, 495}},
};
} // namespace

AccountsBuildWindow::AccountsBuildWindow() : Form(kName, kControls) {}

void AccountsBuildWindow::wire()
{
    root()->setWindowTitle(QStringLiteral("Generate VANT MDB FILE"));
    onClick(cmdImportMDB, [this] { cmdImportMDB_Click(); });
}

void AccountsBuildWindow::formLoad()
{
    setSizeTwips(2415, 4215);
    centre();
    BranchCode = ParamFile::readBranchCode(nullptr).value_or(QString());
}

void AccountsBuildWindow::cmdImportMDB_Click()
{
    // The build is handed forms::askYesNo for any yes/no question it puts.
    LastResult = makeVantMdb(progress_, forms::askYesNo);
}

BuildResult AccountsBuildWindow::MakeVANTMDB(std::function<void(int, const QString&)> progress)
{
    progress_ = std::move(progress);
    cmdImportMDB_Click();
    // The callback is cleared so that a later click on the button runs without it.
    progress_ = {};
    return LastResult;
}

} // namespace vantora::accountsdb
