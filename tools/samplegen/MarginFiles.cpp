/*
 * Writes the head office's margin extract and the house participant's holdings extract from the
 * branch model, drawing every random value from the shared rng in a fixed order, so moving a draw
 * changes all later output. writeMarginFiles visits each client once. For each margin group the
 * client has an account in, it may write random open positions to POSITION and add their span and
 * exposure to per-group sums. It then writes securities given as margin to SECURITY and TSECU, and
 * other exchange stock to TSECU. A client with any derivatives or commodity account then gets one
 * FAS row built from those sums and its ledger balances. writeHoldingFiles writes HPWA from the
 * demat holdings, then an LHTIME stamp that reports HPWA's line count.
 */
#include "samplegen/MarginFiles.h"

#include "samplegen/NamePools.h"
#include "samplegen/TextFileWriter.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace vantora::samplegen {

namespace {

// Segment groups of the margin files: NSE F&O, BSE F&O, NCDEX, MCX.
enum Group { GroupFo, GroupFb, GroupFc, GroupMc, GroupCount };
// Indexed by Group; the code is the last field of each POSITION row.
const char* const kGroupCodes[GroupCount] = {"FO", "FB", "FC", "MC"};
// The segment whose account a client must hold for the group; a negative account index skips the
// group.
const int kGroupSegment[GroupCount] = {FO, BF, FOC, MCX};

// One client's totals for one group, in paise, read back when its FAS row is written.
struct GroupSums {
    std::int64_t span = 0, exposure = 0, securities = 0;
};

// Instrument behind a position; strikeStep is the grid option strikes are floored to.
struct Underlying {
    std::string symbol;
    std::int64_t pricePaise;
    int lot;
    bool index;
    std::int64_t strikeStep; // paise
};

// Rounds half up for non-negative products, e.g. share(12345, 1, 10) = (12345 + 5) / 10 = 1235;
// value * numerator must fit in 64 bits.
std::int64_t share(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    return (value * numerator + denominator / 2) / denominator;
}

std::int64_t absolute(std::int64_t v)
{
    return v < 0 ? -v : v;
}

Underlying pickUnderlying(const Branch& b, Rng& rng, int group)
{
    // Commodity groups draw from their exchange's pool; these positions are never options, so
    // their strike step goes unused.
    if (group == GroupFc || group == GroupMc) {
        const auto& c = group == GroupFc ? pools::ncdexCommodities[rng.below(pools::ncdexCommodityCount)]
                                         : pools::mcxCommodities[rng.below(pools::mcxCommodityCount)];
        const std::int64_t price = static_cast<std::int64_t>(c.priceRupees) * 100;
        return {c.symbol, price, c.lot, false, price >= 1000000 ? 10000 : 500};
    }
    // 30% of equity positions are on an index, 60% of those on INDX50.
    if (rng.perMille(300))
        return rng.perMille(600) ? Underlying{"INDX50", 2241500, 50, true, 10000}
                                 : Underlying{"BANKIDX", 4783000, 15, true, 10000};
    // Counts only the leading run of securities flagged for derivatives and picks skewed within
    // it. If the first security has no derivatives, the whole list is used.
    std::size_t derivatives = 0;
    while (derivatives < b.securities.size() && b.securities[derivatives].derivatives)
        ++derivatives;
    const Security& s = b.securities[rng.skewed(derivatives ? derivatives : b.securities.size())];
    // Strike step grows with price, e.g. a 50000-paise stock gets a 1000-paise step.
    const std::int64_t step = s.pricePaise < 25000 ? 250 : s.pricePaise < 100000 ? 1000 : s.pricePaise < 300000 ? 2000 : 5000;
    return {s.symbol, s.pricePaise, s.lot, false, step};
}

} // namespace

MarginCounts writeMarginFiles(const Branch& b, const DematHoldings& demat, Rng& rng, const std::filesystem::path& dir)
{
    // Each writer's second argument equals the number of fields every row below writes to it, e.g.
    // 20 for FAS.
    TextFileWriter fas(dir / "FAS.txt", 20);
    TextFileWriter pos(dir / "POSITION.txt", 17);
    TextFileWriter sec(dir / "SECURITY.txt", 9);
    TextFileWriter tsecu(dir / "TSECU.txt", 8);
    const std::string branch = std::to_string(b.branchNumber);
    const DateStyle style = b.options.dates;
    const Day lastTradingDay = b.tradingDays.back();
    // The nearest expiry strictly after the as-on day: on the month's last Thursday itself it
    // moves to next month's; farExpiry is the one after.
    Day expiry = lastThursdayOfMonth(b.options.asOn);
    if (expiry <= b.options.asOn)
        expiry = lastThursdayOfMonth(firstOfNextMonth(b.options.asOn));
    const Day farExpiry = lastThursdayOfMonth(firstOfNextMonth(expiry));

    // Draws a holding worth 10000 to 300000 rupees. For example, 50000 rupees at a price of 250000
    // paise gives 5000000 / 250000 = 20 shares, and the quantity is never below 1. The holding's
    // value is added to *sum when one is given.
    auto stockRow = [&](const Client& c, const char* holdingAccount, std::int64_t* sum) {
        const Security& s = b.securities[rng.skewed(b.securities.size())];
        const std::int64_t qty = std::max<std::int64_t>(1, rng.range(10000, 300000) * 100 / s.pricePaise);
        tsecu.text(branch).text(s.isin).text("EQ").text(s.symbol).text(c.code).number(qty).amount(s.pricePaise).text(holdingAccount);
        tsecu.endLine();
        if (sum)
            *sum += qty * s.pricePaise;
    };

    MarginCounts counts;
    for (std::size_t ci = 0; ci < b.clients.size(); ++ci) {
        const Client& c = b.clients[ci];
        GroupSums sums[GroupCount];
        bool derivativesClient = false;
        // The first client of the house participant with an NSE F&O account and demat holdings
        // shows every part of the summary: NSE F&O positions and securities given as margin.
        const bool shown = counts.marginClient.empty() && c.dpId == pools::houseDpId && c.account[FO] >= 0 &&
                           demat.countOf(ci) > 0;
        // derivativesClient is set by holding any group account, even if no positions are drawn,
        // so such a client still gets a FAS row.
        for (int g = 0; g < GroupCount; ++g) {
            if (c.account[kGroupSegment[g]] < 0)
                continue;
            derivativesClient = true;
            // The shown client always gets NSE F&O positions; otherwise 55% of NSE F&O accounts
            // and 45% of the rest do.
            if (!(shown && g == GroupFo) && !rng.perMille(g == GroupFo ? 550 : 450))
                continue;
            const int positions = 1 + static_cast<int>(rng.below(4));
            for (int p = 0; p < positions; ++p) {
                const Underlying u = pickUnderlying(b, rng, g);
                const bool commodity = g == GroupFc || g == GroupMc;
                const bool option = !commodity && rng.perMille(450);
                const bool isLong = rng.perMille(600);
                const std::int64_t lots = 1 + static_cast<std::int64_t>(rng.below(commodity ? 3 : 5));
                // Quantity is signed, e.g. a short of 3 lots of 50 gives -150.
                const std::int64_t qty = (isLong ? 1 : -1) * lots * u.lot;
                const char* instr = commodity ? "FUTCOM" : (u.index ? (option ? "OPTIDX" : "FUTIDX") : (option ? "OPTSTK" : "FUTSTK"));
                std::int64_t strike = 0, avg, close;
                std::string optionType = "XX";
                if (option) {
                    // Moves the price up to four steps either way and floors it to the step, e.g.
                    // 2241500 + 2 * 10000 → 2260000.
                    strike = (u.pricePaise + rng.range(-4, 4) * u.strikeStep) / u.strikeStep * u.strikeStep;
                    optionType = rng.perMille(550) ? "CE" : "PE";
                    // Option premium is 0.5% to 6% of the underlying and its close 60% to 140% of
                    // that, both multiples of 5 paise and at least 5. Futures average within 3% of
                    // the price and close at it.
                    avg = std::max<std::int64_t>(5, share(u.pricePaise, rng.range(5, 60), 1000) / 5 * 5);
                    close = std::max<std::int64_t>(5, share(avg, rng.range(600, 1400), 1000) / 5 * 5);
                } else {
                    avg = share(u.pricePaise, rng.range(970, 1030), 1000) / 5 * 5;
                    close = u.pricePaise;
                }
                // Signed by qty, so a short gains when close falls below avg.
                const std::int64_t profit = (close - avg) * qty;
                const bool margined = !option || !isLong; // bought options carry no margin
                // Options take their notional on the strike, futures on the close.
                const std::int64_t notional = absolute(qty) * (option ? strike : close);
                const std::int64_t spanRate = margined ? rng.range(1100, 1800) : 0; // hundredths of a per cent
                // The rate is in hundredths of a per cent, hence 10000, e.g. 1000000 at 1500 →
                // 150000.
                const std::int64_t spanMargin = share(notional, spanRate, 10000);
                // Exposure is 1% of notional for commodities and 3.5% otherwise.
                const std::int64_t exposure = margined ? share(notional, commodity ? 100 : 350, 10000) : 0;
                const std::int64_t optionMtm = option ? close * qty : 0;
                sums[g].span += spanMargin;
                sums[g].exposure += exposure;
                pos.text(c.code).text(branch).text(instr).text(u.symbol);
                // 80% of positions take the near expiry.
                pos.text(formatDate(rng.perMille(800) ? expiry : farExpiry, style));
                pos.amount(strike).text(optionType).number(qty).amount(avg).amount(close).amount(profit);
                pos.amount(spanRate).amount(spanMargin).amount(exposure).amount(optionMtm).amount(notional);
                pos.text(kGroupCodes[g]);
                pos.endLine();
            }
        }
        // Securities given as margin in NSE F&O: the stock the house holds for the client in its
        // F&O NSE account, so the security line, its drill-down and the FO stock agree.
        if (c.account[FO] >= 0 && (shown || rng.perMille(350))) {
            // One to three securities, each worth 20000 to 500000 rupees; the same row goes to
            // SECURITY and, marked FONSE, to TSECU.
            const int count = 1 + static_cast<int>(rng.below(3));
            for (int i = 0; i < count; ++i) {
                const Security& s = b.securities[rng.skewed(b.securities.size())];
                const std::int64_t qty = std::max<std::int64_t>(1, rng.range(20000, 500000) * 100 / s.pricePaise);
                sec.text(branch).text(c.code).text(s.isin).text(s.symbol).text("EQ").number(qty).amount(s.pricePaise);
                sec.amount(qty * s.pricePaise).text("FO");
                sec.endLine();
                tsecu.text(branch).text(s.isin).text("EQ").text(s.symbol).text(c.code).number(qty).amount(s.pricePaise);
                tsecu.text("FONSE");
                tsecu.endLine();
                sums[GroupFo].securities += qty * s.pricePaise;
            }
        }
        // Stock the house holds for the client in the other exchange accounts; the BSE F&O
        // stock is the security value of that segment.
        if (c.account[BF] >= 0 && rng.perMille(300))
            for (int i = 0, n = 1 + static_cast<int>(rng.below(2)); i < n; ++i)
                stockRow(c, "FOBSE", &sums[GroupFb].securities);
        // Cash-segment stock is written to TSECU but added to no sum, so it never reaches FAS.
        if (c.account[CM] >= 0 && rng.perMille(150))
            stockRow(c, rng.perMille(600) ? "NSE" : "NSE_NEW", nullptr);
        if (c.account[BM] >= 0 && rng.perMille(100))
            stockRow(c, rng.perMille(600) ? "BSE" : "BSE_NEW", nullptr);

        // Only derivatives or commodity clients get a FAS row; their stock rows above are written
        // regardless.
        if (!derivativesClient)
            continue;
        // shown needs an NSE F&O account, so a shown client always reaches here; once marginClient
        // is set, no later client can be shown.
        if (shown) {
            counts.marginClient = c.code;
            counts.marginClientId = c.clientId;
        }
        // A segment without an account reports a zero balance.
        auto balance = [&](int segment) {
            return c.account[segment] < 0 ? 0 : b.accounts[static_cast<std::size_t>(c.account[segment])].balance();
        };
        fas.text(c.code).text(c.name).text(branch);
        fas.amount(balance(FO)).amount(sums[GroupFo].securities).amount(sums[GroupFo].span).amount(sums[GroupFo].exposure);
        // The MCX and NCDEX security columns are always zero.
        fas.amount(balance(MCX)).amount(0).amount(sums[GroupMc].span).amount(sums[GroupMc].exposure);
        fas.amount(balance(FOC)).amount(0).amount(sums[GroupFc].span).amount(sums[GroupFc].exposure).amount(0);
        fas.amount(balance(BF)).amount(sums[GroupFb].securities).amount(sums[GroupFb].span).amount(sums[GroupFb].exposure);
        fas.endLine();
    }

    // One row holding the last trading day five times.
    TextFileWriter params(dir / "ALLPARAM.txt", 5);
    const std::string billDate = formatDate(lastTradingDay, style);
    params.text(billDate).text(billDate).text(billDate).text(billDate).text(billDate);
    params.endLine();

    // Line counts are read only after each writer is closed.
    fas.close();
    pos.close();
    sec.close();
    tsecu.close();
    params.close();
    counts.fas = fas.lines();
    counts.positions = pos.lines();
    counts.securities = sec.lines();
    counts.stock = tsecu.lines();
    counts.params = params.lines();
    return counts;
}

std::int64_t writeHoldingFiles(const Branch& b, const DematHoldings& demat, Rng& rng, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / "HPWA.txt", 13);
    std::int64_t lineNo = 0;
    int y, m, d;
    civilFromDay(b.tradingDays.back(), &y, &m, &d);
    // The year of the last trading day followed by a random number from 1 to 60, passed through
    // zeroPadded with width 3.
    const std::string recentSettlement = std::to_string(y) + zeroPadded(static_cast<std::int64_t>(rng.range(1, 60)), 3);
    for (std::size_t ci = 0; ci < b.clients.size(); ++ci) {
        const Client& c = b.clients[ci];
        // Only clients at the house participant appear in HPWA.
        if (c.dpId != pools::houseDpId)
            continue;
        for (const DematHolding& h : demat.of(b, ci)) {
            // Holdings with account type "10" carry "01" and the settlement number; all others
            // leave both empty.
            const bool inSettlement = std::string_view(h.acType) == "10";
            // Serial numbers start at 1 and run on across clients.
            f.text("02").number(++lineNo).text(b.options.branch).text(c.clientId).empty();
            f.text(b.securities[h.security].isin).text(h.acType).number(h.qty).empty();
            f.text(inSettlement ? "01" : "").text(inSettlement ? recentSettlement : "").empty().empty();
            f.endLine();
        }
    }
    f.close();

    TextFileWriter t(dir / "LHTIME.txt", 8);
    // A random time from 18:00:00 to 21:00:00, e.g. 66615 seconds → 18:30:15.
    const int seconds = static_cast<int>(rng.range(18 * 3600, 21 * 3600));
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    const std::string asOn = formatDate(b.options.asOn, b.options.dates);
    t.text("01").text(pools::houseDpId).text(ddmmyyyy(b.options.asOn, 0)).text(ddmmyyyy(b.options.asOn, 0)).text(time);
    // Reports the number of HPWA lines, so f must be written and closed before this.
    t.number(f.lines()).text(asOn).text(asOn);
    t.endLine();
    t.close();
    return f.lines();
}

} // namespace vantora::samplegen
