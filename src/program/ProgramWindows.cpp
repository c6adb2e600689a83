#include "program/ProgramWindows.h"

#include "accountsdb/windows/AccountsDbForms.h"
#include "app/windows/AppForms.h"
#include "balances/windows/BalancesForms.h"
#include "app/windows/ProgramHooks.h"
#include "clientinfo/windows/ClientInfoForms.h"
#include "holdings/windows/HoldingsForms.h"
#include "program/ProgramIcon.h"
#include "reports/windows/ReportsForms.h"
#include "transfer/windows/TransferForms.h"

namespace vantora {

void registerProgram()
{
    useProgramIcon();
    app::registerAppForms();
    app::registerProgramHooks();
    // transfer:   its windows by name, and the FTP client's boxes (Form2 hidden on a refused
    //             connection, "File Unavailable At The Moment!!!, Contact HO")
    registerTransferForms();
    installTransferHooks();
    // accountsdb: frmGenerateMDB by name, and the accounts builder behind the download
    accountsdb::registerAccountsDbForms();
    accountsdb::installAccountsBuilder();
    // holdings:   frmImport, frmRecImport and frmClientSearch by name, and the holding and
    //             receipt builders behind their downloads
    holdings::registerHoldingsForms();
    holdings::installHoldingBuilders();
    // reports:    the ledger window and grid, the voucher and bill views, the report viewer and
    //             the ledger text window by name
    reports::registerReportsForms();
    // balances:   the balance lists, the balance statements and the transactions view by name
    balances::registerBalancesForms();
    // clientinfo: account entry, client screen, margin summary and the query windows by name
    clientinfo::registerClientInfoForms();
}

} // namespace vantora
