/*
 * Registers the three holdings windows by name and sends each download hand-over to the hidden
 * window that owns its build. Each build runs through that window, and the window is hidden again
 * afterwards.
 */
#include "holdings/windows/HoldingsForms.h"

#include "holdings/windows/ClientSearchWindow.h"
#include "holdings/windows/ImportWindows.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::holdings {

namespace {

template <class Window>
BuildResult hiddenAfter(Window& window, BuildResult r)
{
    // The window is hidden only if the build left it visible. The result passes through unchanged
    // either way.
    if (window.isVisible())
        window.hide();
    return r;
}

} // namespace

void registerHoldingsForms()
{
    forms::registerForm<HoldingImportWindow>();
    forms::registerForm<ReceiptImportWindow>();
    forms::registerForm<ClientSearchWindow>();
}

BuildResult holdingBuildForDownload(const BuildProgress& progress)
{
    auto& window = forms::form<HoldingImportWindow>();
    return hiddenAfter(window, window.ImportToMDB(progress));
}

BuildResult receiptBuildForDownload(const BuildProgress& progress)
{
    auto& window = forms::form<ReceiptImportWindow>();
    return hiddenAfter(window, window.MakeRCPTMDB(progress));
}

} // namespace vantora::holdings
