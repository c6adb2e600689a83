#include "accountsdb/windows/AccountsDbForms.h"

#include "accountsdb/windows/AccountsBuildWindow.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::accountsdb {

void registerAccountsDbForms()
{
    forms::registerForm<AccountsBuildWindow>();
}

BuildOutcome buildForDownload(const BuildProgress& progress)
{
    auto& window = forms::form<AccountsBuildWindow>();
    const BuildResult result = window.MakeVANTMDB(progress);
    if (window.isVisible())
        window.hide();
    return {result.ok, result.message, result.warnings};
}

} // namespace vantora::accountsdb
