#pragma once
#include "accountsdb/AccountsBuilder.h"
#include "platform/forms/Form.h"
#include "platform/forms/WindowNames.h"

#include <QPushButton>

namespace vantora::accountsdb {

// "Generate VANT MDB FILE" (frmGenerateMDB): the hidden window that owns the accounts database build. Nothing
// shows it; the accounts download calls MakeVANTMDB once the archive is unpacked.
class AccountsBuildWindow : public forms::Form {
    Q_OBJECT

public:
    static constexpr const char* kName = win::frmGenerateMDB;
    AccountsBuildWindow();

    // Runs the build (cmdImportMDB_Click) and returns its outcome; `progress` hears how far it is.
    BuildResult MakeVANTMDB(std::function<void(int, const QString&)> progress = {});
    void cmdImportMDB_Click();

    forms::Ctl<QPushButton> cmdImportMDB{this, "cmdImportMDB"};

    // The outcome of the last build.
    BuildResult LastResult;
    // The branch code as the load read it from Param.txt (the build reads it again itself).
    QString BranchCode;

protected:
    void wire() override;
    void formLoad() override;

private:
    std::function<void(int, const QString&)> progress_;
};

} // namespace vantora::accountsdb
