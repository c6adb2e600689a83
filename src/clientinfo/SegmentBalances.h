#pragma once
#include "platform/Db.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vantora::clientinfo {

// The client screen's six segments in the order the load fills them; the BSE and NSE rows
// carry the phone.
struct InfoSegment {
    const char* code;
    bool hasPhone;
};
inline constexpr std::array<InfoSegment, 6> kInfoSegments{{
    {"BM", true},
    {"CM", true},
    {"FO", false},
    {"BF", false},
    {"FOC", false},
    {"MCX", false},
}};

// The last transaction of an account in a segment (latest DATE1, then highest DOCNO).
struct LastTransaction {
    // Debit or credit by SOU, whatever its letter case; nothing for any other SOU.
    std::optional<bool> debit;
    double amount = 0;   // VAL, 0 when empty; keeps its own sign
    QString description; // "BILL" for a bill, else SOUDES
};

// One segment's ACMFAS row as the first tab shows it.
struct SegmentBalance {
    QString payout;
    QString phone;
    double closing = 0;  // CLB: negative is a debit
    QString asOn;        // ASON as DD-MM-YYYY; empty for a zero balance or no date
    QString asOnStored;  // ASON as stored, where asOn is shown
    std::optional<LastTransaction> last; // only where an as-on date is shown
};

// The segment's balance for the account; nothing when ACMFAS has no row for it.
std::optional<SegmentBalance> readSegmentBalance(db::Database& db, int32_t branchCode, const QString& acno,
                                                 const QString& segCode);

// "DR", "CR" or one blank, and the colour of mark and balance (red, blue, black).
QString balanceMark(double closing);
uint32_t balanceColour(double closing);
// The size of the balance, without a sign: Indian grouping, two decimals, 15 wide.
QString balanceText(double closing);
// The last transaction's amount with its own sign, 15 wide, then " DR" or " CR"; and its colour
// (red for a debit, blue for a credit). Only for a transaction with a debit or credit SOU.
QString lastAmountText(const LastTransaction& last);
uint32_t lastAmountColour(const LastTransaction& last);

} // namespace vantora::clientinfo
