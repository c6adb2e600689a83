#pragma once
#include "balances/ListActions.h"

namespace vantora::balances {

// Hands an account to the ledger window (FORM44): writes it into its account field, then shows
// the window and/or runs its request (the OK button), as the opening asks.
void openLedger(const LedgerOpening& opening);

} // namespace vantora::balances
