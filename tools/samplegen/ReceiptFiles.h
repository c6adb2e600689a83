#pragma once
#include "samplegen/BranchModel.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vantora::samplegen {

// The eleven files of the receipt archive, in the order the receipt build loads them.
const std::vector<std::string>& receiptFileNames();

// Writes them into `dir`: the account master with the receipt's two extra columns, the
// receipts of the year (receiptLinesOf(options) TRANFAS lines: each receipt a client's credit
// and the house bank's debit, numbered), the security master (isinLinesOf(options) lines with
// valid ISINs, the branch's securities first), the clients with their joint holders, opening
// balances, and the small lists (bill categories, banks, branch, users, services, statuses).
// Returns each file's name and line count.
std::vector<std::pair<std::string, std::int64_t>> writeReceiptFiles(const Branch& branch, Rng& rng,
                                                                    const std::filesystem::path& dir);

} // namespace vantora::samplegen
