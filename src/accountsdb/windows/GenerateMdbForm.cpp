/*
 * This form drives the same accounts build, but it makes its Import button in buildUi rather than
 * from a control table. The button is found by name through cmdImportMDB(), and the build is
 * called with only the progress callback. MakeVANTMDB sets progress_ for one click, clears it
 * again, and returns LastResult.
 */
#include "accountsdb/windows/GenerateMdbForm.h"

#include "branch/ParamFile.h"
#include "platform/forms/Controls.h"

#include <QPushButton>

namespace vantora::accountsdb {

GenerateMdbForm::GenerateMdbForm()
    : Form(QString::fromLatin1(kName))
{
}

void GenerateMdbForm::buildUi(QWidget* root)
{
    root->setWindowTitle(QStringLiteral("Generate VANT MDB FILE"));
    auto* button = forms::makeButton(root, "cmdImportMDB", QStringLiteral("&Import"));
    forms::placeTwips(button, 1200, 960, 1695, 495);
    onClick(button, [this] { cmdImportMDB_Click(); });
}

void GenerateMdbForm::formLoad()
{
    setSizeTwips(2415, 4215);
    centre();
    BranchCode = ParamFile::readBranchCode(nullptr).value_or(QString());
}

// The button is looked up by name on every call, so it is found only after buildUi has made it.
QPushButton* GenerateMdbForm::cmdImportMDB()
{
    return ctl<QPushButton>("cmdImportMDB");
}

void GenerateMdbForm::cmdImportMDB_Click()
{
    // Every click overwrites LastResult.
    LastResult = makeVantMdb(progress_);
}

BuildResult GenerateMdbForm::MakeVANTMDB(std::function<void(int, const QString&)> progress)
{
    progress_ = std::move(progress);
    cmdImportMDB_Click();
    progress_ = {};
    return LastResult;
}

} // namespace vantora::accountsdb
