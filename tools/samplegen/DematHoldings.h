#pragma once
#include "samplegen/BranchModel.h"

#include <cstdint>
#include <vector>

namespace vantora::samplegen {

// One line of a client's demat account: the security, its quantity and its account type with
// the type's description, as the accounts database's account-type table words it.
struct DematHolding {
    std::size_t security = 0; // index into Branch::securities
    std::int64_t qty = 0;
    const char* acType = "11";
    const char* status = "Beneficiary";
};

// The demat holdings of the branch's clients, drawn once for both archives that carry them:
// the accounts archive lists those of the house participant's clients (HPWA.txt, the client
// screen's holdings) and the holding archive those of every client (HOLD<branch>.txt, the
// holding viewer), so a client shows the same holdings in both. holdingLinesOf(options)
// holdings in all; a client holds each security at most twice, the second time pledged.
class DematHoldings {
public:
    DematHoldings(const Branch& branch, Rng& rng);

    // The holdings of the client at that index of Branch::clients, in the order the files list them.
    std::vector<DematHolding> of(const Branch& branch, std::size_t client) const;
    std::int64_t countOf(std::size_t client) const { return counts_[client]; }

private:
    std::vector<std::int64_t> counts_;
    std::vector<std::uint64_t> seeds_; // each client's holdings are drawn from their own stream
};

} // namespace vantora::samplegen
