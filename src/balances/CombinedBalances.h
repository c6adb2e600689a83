#pragma once
#include "platform/Db.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantora::balances {

// An account's row in one segment: the first row stored for the account there.
struct SegmentBalance {
    double clb = 0;  // the closing balance, 0 when the row holds none
    QString asOn;    // ISO date; empty when null
};

// One account of the combined statement.
struct CombinedAccount {
    QString acno;
    QString name;  // of the account's first stored row, in any segment
    QString phone;
    std::array<std::optional<SegmentBalance>, 3> segments; // CM, BM, FO; empty without a row
};

// The query: one row per account in account order, with its first row in each of the three
// segments, only accounts below zero in at least one of them.
std::string combinedAccountsSql();

// Every account in debit in CM, BM or FO, of every branch, once each, in account order.
// Throws db::Error when the query fails.
std::vector<CombinedAccount> combinedAccounts(db::Database& db);

// The lowest and highest branch code of the rows in debit, as text ("12"); empty when no row
// is in debit.
struct BranchRange {
    QString from;
    QString to;
};
BranchRange debitBranchRange(db::Database& db);

} // namespace vantora::balances
