#pragma once
#include <QString>

namespace vantora::balances {

// The four balance lists of a segment.
enum class BalanceList { Credit, Debit, NonZero, All };

// What sets one list apart from the others.
struct BalanceListKind {
    BalanceList list;
    const char* window;      // the window's name: "A4CB", "A4DB", "A4WNB", "ACNO"
    const char* captionTail; // caption after the segment word
    const char* condition;   // the condition on CLB, empty for every account
    bool debitColumn;        // shows a DR column and TOTALDR
    bool creditColumn;       // shows a CR column and TOTALCR
    int cellWidth;           // FormatAmount width of the amount cells
    int totalWidth;          // FormatAmount width of the totals
};

const BalanceListKind& balanceListKind(BalanceList list);

// The list window's caption: the segment word, then the list's own text.
QString balanceListCaption(BalanceList list, const QString& segCode);

} // namespace vantora::balances
