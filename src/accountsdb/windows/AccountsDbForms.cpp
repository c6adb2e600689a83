/*
 * Registers the build window by name and runs its build for the download, hiding the window
 * afterwards if it became visible.
 */
#include "accountsdb/windows/AccountsDbForms.h"

#include "accountsdb/windows/AccountsBuildWindow.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::accountsdb {

void registerAccountsDbForms()
{
    forms::registerForm<AccountsBuildWindow>();
}

BuildResult buildForDownload(const BuildProgress& progress)
{
    // The registered instance of the window is used, so LastResult and BranchCode stay on that
    // same object.
    auto& window = forms::form<AccountsBuildWindow>();
    BuildResult result = window.MakeVANTMDB(progress);
    if (window.isVisible())
        window.hide();
    return result;
}

} // namespace vantora::accountsdb
