#pragma once
#include "holdings/HoldingBuild.h"
#include "holdings/ReceiptBuild.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QPushButton>

namespace vantora::holdings {

// "Import TXT To MDB" (frmImport): the hidden window that owns the holding database build.
// Nothing shows it; the holding download calls ImportToMDB once the archive is unpacked, and
// the build takes the branch code that the download read.
class HoldingImportWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::frmImport;
    HoldingImportWindow();

    // Runs the build (what cmdImport_Click runs) and returns its outcome; `progress` hears how
    // far it is. An existing database is replaced only after Yes to "Want to Override?".
    BuildResult ImportToMDB(std::function<void(int, const QString&)> progress = {});
    void cmdImport_Click();

    forms::Ctl<QPushButton> cmdImport{this, "cmdImport"};

    // The branch code of the last build, copied from the holding download at its start.
    QString BranchCode;
    BuildResult LastResult;

protected:
    void wire() override;
    void formLoad() override;

private:
    std::function<void(int, const QString&)> progress_;
};

// The hidden window (frmRecImport) that owns the receipt database build. Nothing shows it; the
// receipt download calls MakeRCPTMDB once the archive is unpacked.
class ReceiptImportWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::frmRecImport;
    ReceiptImportWindow();

    // Reads the branch code from Param.txt afresh and runs the build; an existing database is
    // replaced only after Yes to "Want to Override?".
    BuildResult MakeRCPTMDB(std::function<void(int, const QString&)> progress = {});

    // The branch code of the last build, from Param.txt.
    QString BranchCode;
    BuildResult LastResult;
};

} // namespace vantora::holdings
