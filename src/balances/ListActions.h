#pragma once
#include "balances/BalanceListFill.h"

#include <QString>

#include <optional>
#include <vector>

namespace vantora::balances {

// The first row whose account starts with the search text in capitals, compared exactly (an
// account stored in small letters is not found); nothing for an empty text or no match.
std::optional<std::size_t> findAccountPrefix(const std::vector<BalanceRow>& rows, const QString& text);

// The ways a list opens a ledger.
enum class LedgerTrigger {
    GridEnter,   // Enter on a row of the grid
    DoubleClick, // double-click on a row
    ClickButton, // "&CLICK"
    SearchEnter, // Enter in the search field
};

// What the list asks of the ledger window.
struct LedgerOpening {
    QString account; // written into the ledger window's account field
    bool show = false; // show the ledger window for the user to run it
    bool run = false;  // run the ledger request at once
};

// What a trigger does in this list, with the current row's account (nothing without a row) and
// the search text. Nothing happens for an empty account: no row, an empty cell or an empty
// search text opens no ledger.
std::optional<LedgerOpening> ledgerOpening(BalanceList list, LedgerTrigger trigger,
                                           const std::optional<QString>& currentAccount, const QString& searchText);

} // namespace vantora::balances
