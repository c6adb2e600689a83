#pragma once
#include "samplegen/BranchModel.h"
#include "samplegen/DematHoldings.h"

#include <filesystem>

namespace vantora::samplegen {

// HOLD<branch>.txt: the demat holdings of the branch's clients, 18 fields a line (first name,
// client id, ISIN, security, quantity, status, the as-on date and time of the extract, the
// branch, account type, the balance over all segments with CR or DR, joint holders, PANs and
// the client's status), holdingLinesOf(options) lines in client order. Returns the lines.
std::int64_t writeClientHoldings(const Branch& branch, const DematHoldings& holdings, Rng& rng,
                                 const std::filesystem::path& dir);

// "HOLD012.txt".
std::string holdingFileName(const std::string& branch);

} // namespace vantora::samplegen
