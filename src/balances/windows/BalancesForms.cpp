/*
 * Registers every balances window with the form registry in one call. The list and statement
 * classes register one factory per name they serve; the other three windows register by class.
 */
#include "balances/windows/BalancesForms.h"

#include "balances/windows/BalanceListWindow.h"
#include "balances/windows/BalanceStatementWindow.h"
#include "balances/windows/CombinedStatementWindow.h"
#include "balances/windows/DayDateWindow.h"
#include "balances/windows/DayViewWindow.h"
#include "platform/forms/FormRegistry.h"

namespace vantora::balances {

void registerBalancesForms()
{
    registerBalanceLists();
    registerBalanceStatements();
    forms::registerForm<CombinedStatementWindow>();
    forms::registerForm<DayDateWindow>();
    forms::registerForm<DayViewWindow>();
}

} // namespace vantora::balances
