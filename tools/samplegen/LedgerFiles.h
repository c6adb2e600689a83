#pragma once
#include "samplegen/BranchModel.h"

#include <filesystem>

namespace vantora::samplegen {

struct LedgerCounts {
    std::int64_t tranfas = 0;
    std::int64_t vouchers = 0;
    std::int64_t cashBills = 0;
    std::int64_t billTrans = 0;
    std::string busyAccount;     // code of the busy account; empty without one
    std::int64_t busyLines = 0;  // its lines
    Day lastDay = 0;             // the last day with a voucher
};

// A year of vouchers up to the as-on day: TRANFAS.txt with exactly options.lines lines, and
// the bills of the cash segments behind its BILL lines in BILLTRAN.txt and BILLDET.txt.
// Leaves each account's debit and credit totals in branch.accounts.
LedgerCounts writeLedgerFiles(Branch& branch, Rng& rng, const std::filesystem::path& dir);

// ACMFAS.txt: one row per account and segment, its totals and closing balance as the ledger
// left them; the receipt archive's copy adds the account's status (0 active, 1 not) and its
// holding-nil mark. BICLIENT.txt: the bill address of every client with a cash bill.
std::int64_t writeAccountMaster(const Branch& branch, const std::filesystem::path& dir, bool receiptColumns = false);
std::int64_t writeBillClients(const Branch& branch, const std::filesystem::path& dir);

} // namespace vantora::samplegen
