#include "samplegen/ClientHoldingFile.h"

#include "samplegen/TextFileWriter.h"

#include <cstdio>
#include <numeric>
#include <vector>

namespace vantora::samplegen {

namespace {

struct HoldingState {
    const char* status;
    const char* acType;
};

// The first holding of a security is mostly free; the second of the same security is pledged.
constexpr HoldingState kFree = {"Beneficiary", "11"};
constexpr HoldingState kOthers[] = {{"Pending Demat", "12"}, {"Pending Remat", "13"}, {"Lock-in", "10"}};
constexpr HoldingState kPledged = {"Pledged", "14"};

// How many lines each client gets: random shares of the total, each at most `cap`.
std::vector<std::int64_t> shares(Rng& rng, std::size_t clients, std::int64_t total, std::int64_t cap)
{
    std::vector<std::int64_t> weight(clients);
    for (auto& w : weight)
        w = 1 + static_cast<std::int64_t>(rng.below(12));
    const std::int64_t sum = std::accumulate(weight.begin(), weight.end(), std::int64_t{0});
    std::vector<std::int64_t> count(clients);
    std::int64_t assigned = 0;
    for (std::size_t i = 0; i < clients; ++i) {
        count[i] = std::min(cap, static_cast<std::int64_t>(static_cast<double>(total) * weight[i] / sum));
        assigned += count[i];
    }
    for (std::size_t i = rng.below(clients); assigned < total; i = (i + 1) % clients) {
        if (count[i] < cap) {
            ++count[i];
            ++assigned;
        }
    }
    return count;
}

} // namespace

std::string holdingFileName(const std::string& branch)
{
    return "HOLD" + branch + ".txt";
}

std::int64_t writeClientHoldings(const Branch& b, Rng& rng, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / holdingFileName(b.options.branch), 18);
    const std::size_t securities = b.securities.size();
    const std::vector<std::int64_t> counts =
        shares(rng, b.clients.size(), holdingLinesOf(b.options), static_cast<std::int64_t>(securities) * 2);
    // One extract stamp for the whole file: its day and a morning time written hhmmss.
    const std::string asOn = formatDate(b.options.asOn, b.options.dates);
    const int seconds = static_cast<int>(rng.range(6 * 3600, 10 * 3600 - 1));
    const std::string time = std::to_string(seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60);

    std::vector<std::size_t> order(securities);
    for (std::size_t ci = 0; ci < b.clients.size(); ++ci) {
        const Client& c = b.clients[ci];
        const std::int64_t balance = clientBalance(b, c);
        const std::string balanceText = amountText(balance < 0 ? -balance : balance);
        // A shuffle of the securities: the first ones held, then pledged again if need be.
        std::iota(order.begin(), order.end(), std::size_t{0});
        for (std::size_t i = securities; i > 1; --i)
            std::swap(order[i - 1], order[rng.below(i)]);
        for (std::int64_t k = 0; k < counts[ci]; ++k) {
            const bool again = k >= static_cast<std::int64_t>(securities);
            const Security& s = b.securities[order[static_cast<std::size_t>(k) % securities]];
            const HoldingState state = again ? kPledged : rng.perMille(880) ? kFree : rng.pick(kOthers);
            const std::int64_t qty = std::max<std::int64_t>(1, rng.range(5000, 400000) * 100 / s.pricePaise);
            f.text(c.name.substr(0, 25)).text(c.clientId).text(s.isin).text(s.name).number(qty).text(state.status);
            f.text(asOn).text(time).text(b.options.branch).text(state.acType);
            f.text(balanceText).text(balance < 0 ? "DR" : "CR");
            f.text(c.secondName).text(c.thirdName).text(c.pan).text(c.pan2).text(c.pan3).text(c.status);
            f.endLine();
        }
    }
    f.close();
    return f.lines();
}

} // namespace vantora::samplegen
