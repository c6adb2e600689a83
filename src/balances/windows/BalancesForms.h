#pragma once

namespace vantora::balances {

// Registers the balance lists, the statements and the transactions view by their names.
void registerBalancesForms();

} // namespace vantora::balances
