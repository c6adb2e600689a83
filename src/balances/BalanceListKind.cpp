/*
 * Keeps one fixed description per balance list and finds it by the enum's value. The caption joins
 * the segment's short word from shortSegmentWord with the list's own tail text.
 */
#include "balances/BalanceListKind.h"

#include "branch/SegmentCodes.h"

#include <array>

namespace vantora::balances {

namespace {

// The rows must stay in the enum's order (Credit, Debit, NonZero, All), because balanceListKind
// uses the value as the index. The list of all accounts has no condition and wider amount cells
// (22) and totals (20).
constexpr std::array<BalanceListKind, 4> kKinds{{
    {BalanceList::Credit, "A4CB", " - ACCOUNT NUMBER OF CREDIT BALANCE ONLY", "CLB > 0", false, true, 15, 15},
    {BalanceList::Debit, "A4DB", " - ACCOUNT NUMBER OF DEBIT BALANCE ONLY", "CLB < 0", true, false, 15, 15},
    {BalanceList::NonZero, "A4WNB", " - ACCOUNT NUMBER OF WITHOUT NILL BALANCE ONLY", "CLB <> 0", true, true, 15, 15},
    {BalanceList::All, "ACNO", " - ACCOUNT NUMBER OF ALL BALANCE ", "", true, true, 22, 20},
}};

} // namespace

const BalanceListKind& balanceListKind(BalanceList list)
{
    return kKinds[static_cast<std::size_t>(list)];
}

QString balanceListCaption(BalanceList list, const QString& segCode)
{
    return shortSegmentWord(segCode) + QLatin1String(balanceListKind(list).captionTail);
}

} // namespace vantora::balances
