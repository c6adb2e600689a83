#include "holdings/windows/HoldingsForms.h"

#include "holdings/windows/ClientSearchWindow.h"
#include "holdings/windows/ImportWindows.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::holdings {

namespace {

template <class Window>
BuildOutcome hiddenAfter(Window& window, const BuildResult& r)
{
    if (window.isVisible())
        window.hide();
    return {r.ok, r.message, r.warnings};
}

} // namespace

void registerHoldingsForms()
{
    forms::registerForm<HoldingImportWindow>();
    forms::registerForm<ReceiptImportWindow>();
    forms::registerForm<ClientSearchWindow>();
}

BuildOutcome holdingBuildForDownload(const BuildProgress& progress)
{
    auto& window = forms::form<HoldingImportWindow>();
    return hiddenAfter(window, window.ImportToMDB(progress));
}

BuildOutcome receiptBuildForDownload(const BuildProgress& progress)
{
    auto& window = forms::form<ReceiptImportWindow>();
    return hiddenAfter(window, window.MakeRCPTMDB(progress));
}

} // namespace vantora::holdings
