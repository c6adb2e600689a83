/*
 * Finds a list row by account prefix and decides how each trigger of a balance list opens the
 * ledger window.
 */
#include "balances/ListActions.h"

namespace vantora::balances {

std::optional<std::size_t> findAccountPrefix(const std::vector<BalanceRow>& rows, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString wanted = text.toUpper();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].acno.startsWith(wanted, Qt::CaseSensitive))
            return i;
    return std::nullopt;
}

std::optional<LedgerOpening> ledgerOpening(BalanceList list, LedgerTrigger trigger,
                                           const std::optional<QString>& currentAccount, const QString& searchText)
{
    const bool all = list == BalanceList::All;
    // Enter in the search field of the list of all accounts acts as "&CLICK".
    if (trigger == LedgerTrigger::SearchEnter && all)
        trigger = LedgerTrigger::ClickButton;
    if (trigger == LedgerTrigger::DoubleClick && all)
        return std::nullopt; // only the click's painting
    LedgerOpening o;
    // Enter in the search field uses the typed text; every other trigger uses the current row's
    // account. For example, ClickButton with account A1 gives show and run on the NonZero list,
    // and show only on the Credit list.
    o.account = trigger == LedgerTrigger::SearchEnter ? searchText : currentAccount.value_or(QString());
    if (o.account.isEmpty())
        return std::nullopt;
    if (trigger == LedgerTrigger::ClickButton) {
        o.show = true;
        o.run = all || list == BalanceList::NonZero;
    } else {
        // Grid Enter and a double-click on any list but All, and search Enter on any list but All,
        // run the ledger at once without showing the window.
        o.run = true;
    }
    return o;
}

} // namespace vantora::balances
