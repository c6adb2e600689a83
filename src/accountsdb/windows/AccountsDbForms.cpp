#include "accountsdb/windows/AccountsDbForms.h"

#include "accountsdb/windows/GenerateMdbForm.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::accountsdb {

void registerAccountsDbForms()
{
    forms::registerForm<GenerateMdbForm>();
}

BuildOutcome buildForDownload()
{
    auto& window = forms::form<GenerateMdbForm>();
    const BuildResult result = window.MakeVANTMDB();
    if (window.isVisible())
        window.hide();
    return {result.ok, result.message, result.warnings};
}

} // namespace vantora::accountsdb
