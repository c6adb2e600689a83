/*
 * Registers each of the seven client-information window types with the form registry, one call per
 * type, so they can be created by their names.
 */
#include "clientinfo/windows/ClientInfoForms.h"

#include "clientinfo/windows/AccountEntryWindow.h"
#include "clientinfo/windows/ClientInfoWindow.h"
#include "clientinfo/windows/MarginWindow.h"
#include "clientinfo/windows/QueryWindows.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::clientinfo {

void registerClientInfoForms()
{
    forms::registerForm<AccountEntryWindow>();
    forms::registerForm<ClientInfoWindow>();
    forms::registerForm<MarginWindow>();
    forms::registerForm<PositionWindow>();
    forms::registerForm<SecurityValueWindow>();
    forms::registerForm<StockValueWindow>();
    forms::registerForm<HoldingWindow>();
}

} // namespace vantora::clientinfo
