/*
 * Writes the branch's master files from the model. CLIENT gets a client's depository routing for
 * three exchange groups and bank details, one row per client. FR gets the head office, the branch
 * itself and up to five other areas. BROK gets one row per client account, laid out differently
 * for cash and derivative segments. HISIN gets one row per security. Only the branch and brokerage
 * writers draw from rng, so their contents depend on the rng's state when called.
 */
#include "samplegen/MasterFiles.h"

#include "samplegen/NamePools.h"
#include "samplegen/TextFileWriter.h"

namespace vantora::samplegen {

namespace {
// The house's pool accounts at its own depository participant, per exchange group.
constexpr const char* kNsePool = "10000012";
constexpr const char* kBsePool = "10000029";
constexpr const char* kFoPool = "10000036";

// "022-", a digit from 2 to 7, then seven random digits.
std::string branchPhone(Rng& rng)
{
    return "022-" + std::to_string(2 + rng.below(6)) + randomDigits(rng, 7);
}
} // namespace

std::int64_t writeClientMaster(const Branch& b, const std::filesystem::path& dir)
{
    // 37 fields: 11 for the client's and NSE routing, 8 per other group, then bank and personal
    // fields.
    TextFileWriter f(dir / "CLIENT.txt", 37);
    const std::string branch = std::to_string(b.branchNumber);
    for (const auto& c : b.clients) {
        const auto& bank = pools::banks[c.bank];
        f.text(c.code).text(c.name).text(c.clientId).text(c.dpId).text(c.dpName);
        // NSE group: inward into the house pool, outward to the client's own demat account.
        f.text(kNsePool).text(pools::houseDpId).text(pools::houseDpName);
        f.text(c.clientId).text(c.dpId).text(c.dpName);
        // The BSE and F&O groups likewise, after the client's depository; empty for a client
        // outside the group.
        auto group = [&](bool member, const char* pool) {
            // A non-member writes 8 empty fields, as many as a member writes, so later columns
            // stay aligned.
            if (!member) {
                for (int i = 0; i < 8; ++i)
                    f.empty();
                return;
            }
            f.text(c.dpId).text(c.dpName);
            f.text(pool).text(pools::houseDpId).text(pools::houseDpName);
            f.text(c.clientId).text(c.dpId).text(c.dpName);
        };
        group(c.bseGroup, kBsePool);
        group(c.foGroup, kFoPool);
        f.text(c.bankAc).text(bank.name).text(c.bankBranch + " BRANCH").text(c.bankPlace);
        f.text(c.web ? "Y" : "N").text(c.pan).text(branch).text(c.phone);
        f.text(formatDate(c.opened, b.options.dates)).number(c.poa ? 1 : 0);
        f.endLine();
    }
    f.close();
    return f.lines();
}

std::int64_t writeBranchMaster(const Branch& b, Rng& rng, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / "FR.txt", 5);
    auto row = [&](int code, const std::string& name, bool thirdPhone) {
        f.number(code).text(name).text(branchPhone(rng)).text(branchPhone(rng));
        if (thirdPhone)
            f.text(branchPhone(rng));
        else
            f.empty();
        f.endLine();
    };
    // The head office is always code 1, followed by the branch's own number.
    row(1, "HEAD OFFICE FORT", true);
    row(b.branchNumber, b.options.branchName, true);
    int code = 3;
    // Codes start at 3 and rise by 2 to 5 per area, skipping the branch's own area name. A code
    // equal to the branch number moves up by 2, e.g. branch 3 makes the first area 5. Fewer than
    // five areas appear if the pool runs out.
    for (std::size_t i = 0, added = 0; i < pools::branchAreaCount && added < 5; ++i) {
        const std::string area = pools::branchAreas[i];
        if (area == b.options.branchName)
            continue;
        if (code == b.branchNumber)
            code += 2;
        row(code, area, rng.perMille(500));
        code += 2 + static_cast<int>(rng.below(4));
        ++added;
    }
    f.close();
    return f.lines();
}

std::int64_t writeBrokerage(const Branch& b, Rng& rng, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / "BROK.txt", 30);
    const std::string branch = std::to_string(b.branchNumber);
    static const char* const deliveryRates[] = {"0.20", "0.25", "0.30", "0.40", "0.50"};
    static const char* const intradayRates[] = {"0.02", "0.03", "0.05"};
    static const char* const futureRates[] = {"0.02", "0.03", "0.05"};
    static const char* const optionLotRates[] = {"20", "30", "50", "75"};
    static const char* const commodityRates[] = {"0.01", "0.02", "0.03"};
    for (const auto& c : b.clients) {
        // One row per segment where the client holds an account.
        for (int s = 0; s < SegmentCount; ++s) {
            if (c.account[s] < 0)
                continue;
            f.text(c.code);
            // Both layouts write 27 rate fields between the client code and the branch and
            // segment, 30 in all.
            if (isCashSegment(s)) {
                const char* delivery = rng.pick(deliveryRates);
                const char* intraday = rng.pick(intradayRates);
                f.text(delivery).text(delivery).text("0.05").text(intraday).text("0").text("0.02");
                f.text(rng.perMille(700) ? "Y" : "N").text("0.01").text("Y");
                for (int i = 0; i < 13; ++i) // futures and options rates do not apply
                    f.text("0");
                f.text("N").text("0").text("0.00325").text("18").text("15.93");
            } else {
                // FOC and MCX take commodity rates and zeros where equity derivatives put option
                // lot rates.
                const bool commodity = s == FOC || s == MCX;
                const char* fut = commodity ? rng.pick(commodityRates) : rng.pick(futureRates);
                const char* lot = rng.pick(optionLotRates);
                f.text("0").text("0").text("0").text("0").text("0").text("0.05");
                f.text("N").text("0").text(rng.perMille(300) ? "Y" : "N");
                f.text(fut).text(fut).text(commodity ? "0.01" : "0.02").text("0").text("0").text("0");
                if (commodity) {
                    for (int i = 0; i < 7; ++i)
                        f.text("0");
                } else {
                    f.text("0").text("0").text("0").text("0").text(lot).text(lot).text("25");
                }
                f.text("Y").text("100").text(commodity ? "0.0026" : "0.0019").text("18").text("0");
            }
            f.text(branch).text(segmentCode(s));
            f.endLine();
        }
    }
    f.close();
    return f.lines();
}

std::int64_t writeSecurityMaster(const Branch& b, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / "HISIN.txt", 18);
    int ino = 0;
    for (const auto& s : b.securities) {
        const bool tradeToTrade = s.bseGroup == 'T';
        // Securities in BSE group 'T' are listed in series BE, all others in EQ.
        f.text(s.isin).text(s.name).text(s.name + " EQ").text(tradeToTrade ? "BE" : "EQ").text("1");
        f.text(s.symbol).text(s.symbol).text(s.bseCode).text("Y");
        // A renamed company keeps its former symbol.
        if (++ino % 17 == 0)
            f.text(s.symbol.substr(0, 6) + "OLD");
        else
            f.empty();
        // Five empty fields follow the former-symbol field.
        for (int i = 0; i < 5; ++i)
            f.empty();
        // ino is the same 1-based serial that picked every 17th security above.
        f.text(std::string(1, s.bseGroup)).text(tradeToTrade ? "BE" : "EQ").number(ino);
        f.endLine();
    }
    f.close();
    return f.lines();
}

} // namespace vantora::samplegen
