/*
 * Decides how many demat holdings each client of a branch gets and draws them on demand. The
 * constructor spends the shared Rng on the per-client counts first and then on one seed per
 * client. of() rebuilds a client's list from that seed alone, so repeated calls in any order
 * return the same holdings.
 */
#include "samplegen/DematHoldings.h"

#include <algorithm>
#include <numeric>

namespace vantora::samplegen {

namespace {

struct AccountType {
    const char* code;
    const char* description;
};

// The first holding of a security is mostly free; the second of the same security is pledged.
constexpr AccountType kFree = {"11", "Beneficiary"};
// Used when the perMille(880) draw does not pick kFree.
constexpr AccountType kOthers[] = {{"12", "Pending Demat"}, {"13", "Pending Remat"}, {"10", "Beneficiary"}};
constexpr AccountType kPledged = {"14", "Pledge"};

// How many holdings each client gets: random shares of the total, each at most `cap`.
std::vector<std::int64_t> shares(Rng& rng, std::size_t clients, std::int64_t total, std::int64_t cap)
{
    std::vector<std::int64_t> weight(clients);
    for (auto& w : weight)
        w = 1 + static_cast<std::int64_t>(rng.below(12));
    const std::int64_t sum = std::accumulate(weight.begin(), weight.end(), std::int64_t{0});
    std::vector<std::int64_t> count(clients);
    std::int64_t assigned = 0;
    for (std::size_t i = 0; i < clients; ++i) {
        // Proportional share, rounded down and capped: weights 2, 5 and 5 (sum 12) with a total of
        // 10 and a cap of 8 start at 1, 4 and 4.
        count[i] = std::min(cap, static_cast<std::int64_t>(static_cast<double>(total) * weight[i] / sum));
        assigned += count[i];
    }
    // Hands out what rounding left over, one holding at a time, round-robin from a random client
    // and skipping clients at the cap; in the example, the one missing holding goes to the first
    // client visited.
    for (std::size_t i = rng.below(clients); assigned < total; i = (i + 1) % clients) {
        if (count[i] < cap) {
            ++count[i];
            ++assigned;
        }
    }
    return count;
}

} // namespace

// The cap is twice the number of securities, one free and one pledged holding each. counts_ takes
// its draws from the Rng before seeds_, so changing that order changes every seed.
DematHoldings::DematHoldings(const Branch& branch, Rng& rng)
    : counts_(shares(rng, branch.clients.size(), holdingLinesOf(branch.options),
                     static_cast<std::int64_t>(branch.securities.size()) * 2))
{
    seeds_.reserve(branch.clients.size());
    for (std::size_t i = 0; i < branch.clients.size(); ++i)
        seeds_.push_back(rng.next());
}

std::vector<DematHolding> DematHoldings::of(const Branch& branch, std::size_t client) const
{
    Rng rng(seeds_[client]);
    const std::size_t securities = branch.securities.size();
    // A shuffle of the securities: the first ones held, then pledged again if need be.
    std::vector<std::size_t> order(securities);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Fisher-Yates shuffle of the security indices.
    for (std::size_t i = securities; i > 1; --i)
        std::swap(order[i - 1], order[rng.below(i)]);
    std::vector<DematHolding> held;
    held.reserve(static_cast<std::size_t>(counts_[client]));
    for (std::int64_t k = 0; k < counts_[client]; ++k) {
        // Once k reaches the number of securities, the order wraps around; that second holding of
        // a security is pledged and skips the account-type draws.
        const bool again = k >= static_cast<std::int64_t>(securities);
        DematHolding h;
        h.security = order[static_cast<std::size_t>(k) % securities];
        const AccountType type = again ? kPledged : rng.perMille(880) ? kFree : rng.pick(kOthers);
        h.acType = type.code;
        h.status = type.description;
        // The drawn value in rupees is turned into paise and divided by the price: 20000 rupees at
        // 250000 paise gives 8. A price above the value still yields 1.
        h.qty = std::max<std::int64_t>(1, rng.range(5000, 400000) * 100 / branch.securities[h.security].pricePaise);
        held.push_back(h);
    }
    return held;
}

} // namespace vantora::samplegen
