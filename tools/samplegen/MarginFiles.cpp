#include "samplegen/MarginFiles.h"

#include "samplegen/NamePools.h"
#include "samplegen/TextFileWriter.h"

#include <algorithm>
#include <cstdio>

namespace vantora::samplegen {

namespace {

// Segment groups of the margin files: NSE F&O, BSE F&O, NCDEX, MCX.
enum Group { GroupFo, GroupFb, GroupFc, GroupMc, GroupCount };
const char* const kGroupCodes[GroupCount] = {"FO", "FB", "FC", "MC"};
const int kGroupSegment[GroupCount] = {FO, BF, FOC, MCX};

struct GroupSums {
    std::int64_t span = 0, exposure = 0, securities = 0;
};

struct Underlying {
    std::string symbol;
    std::int64_t pricePaise;
    int lot;
    bool index;
    std::int64_t strikeStep; // paise
};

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
    if (group == GroupFc || group == GroupMc) {
        const auto& c = group == GroupFc ? pools::ncdexCommodities[rng.below(pools::ncdexCommodityCount)]
                                         : pools::mcxCommodities[rng.below(pools::mcxCommodityCount)];
        const std::int64_t price = static_cast<std::int64_t>(c.priceRupees) * 100;
        return {c.symbol, price, c.lot, false, price >= 1000000 ? 10000 : 500};
    }
    if (rng.perMille(300))
        return rng.perMille(600) ? Underlying{"INDX50", 2241500, 50, true, 10000}
                                 : Underlying{"BANKIDX", 4783000, 15, true, 10000};
    std::size_t derivatives = 0;
    while (derivatives < b.securities.size() && b.securities[derivatives].derivatives)
        ++derivatives;
    const Security& s = b.securities[rng.skewed(derivatives ? derivatives : b.securities.size())];
    const std::int64_t step = s.pricePaise < 25000 ? 250 : s.pricePaise < 100000 ? 1000 : s.pricePaise < 300000 ? 2000 : 5000;
    return {s.symbol, s.pricePaise, s.lot, false, step};
}

} // namespace

MarginCounts writeMarginFiles(const Branch& b, Rng& rng, const std::filesystem::path& dir)
{
    TextFileWriter fas(dir / "FAS.txt", 20);
    TextFileWriter pos(dir / "POSITION.txt", 17);
    TextFileWriter sec(dir / "SECURITY.txt", 9);
    TextFileWriter tsecu(dir / "TSECU.txt", 8);
    const std::string branch = std::to_string(b.branchNumber);
    const DateStyle style = b.options.dates;
    const Day lastTradingDay = b.tradingDays.back();
    Day expiry = lastThursdayOfMonth(b.options.asOn);
    if (expiry <= b.options.asOn)
        expiry = lastThursdayOfMonth(firstOfNextMonth(b.options.asOn));
    const Day farExpiry = lastThursdayOfMonth(firstOfNextMonth(expiry));

    auto stockRow = [&](const Client& c, const char* holdingAccount, std::int64_t* sum) {
        const Security& s = b.securities[rng.skewed(b.securities.size())];
        const std::int64_t qty = std::max<std::int64_t>(1, rng.range(10000, 300000) * 100 / s.pricePaise);
        tsecu.text(branch).text(s.isin).text("EQ").text(s.symbol).text(c.code).number(qty).amount(s.pricePaise).text(holdingAccount);
        tsecu.endLine();
        if (sum)
            *sum += qty * s.pricePaise;
    };

    std::string marginClient;
    for (const auto& c : b.clients) {
        GroupSums sums[GroupCount];
        bool derivativesClient = false;
        const std::int64_t positionsBefore = pos.lines(), othersBefore = sec.lines() + tsecu.lines();
        for (int g = 0; g < GroupCount; ++g) {
            if (c.account[kGroupSegment[g]] < 0)
                continue;
            derivativesClient = true;
            if (!rng.perMille(g == GroupFo ? 550 : 450))
                continue;
            const int positions = 1 + static_cast<int>(rng.below(4));
            for (int p = 0; p < positions; ++p) {
                const Underlying u = pickUnderlying(b, rng, g);
                const bool commodity = g == GroupFc || g == GroupMc;
                const bool option = !commodity && rng.perMille(450);
                const bool isLong = rng.perMille(600);
                const std::int64_t lots = 1 + static_cast<std::int64_t>(rng.below(commodity ? 3 : 5));
                const std::int64_t qty = (isLong ? 1 : -1) * lots * u.lot;
                const char* instr = commodity ? "FUTCOM" : (u.index ? (option ? "OPTIDX" : "FUTIDX") : (option ? "OPTSTK" : "FUTSTK"));
                std::int64_t strike = 0, avg, close;
                std::string optionType = "XX";
                if (option) {
                    strike = (u.pricePaise + rng.range(-4, 4) * u.strikeStep) / u.strikeStep * u.strikeStep;
                    optionType = rng.perMille(550) ? "CE" : "PE";
                    avg = std::max<std::int64_t>(5, share(u.pricePaise, rng.range(5, 60), 1000) / 5 * 5);
                    close = std::max<std::int64_t>(5, share(avg, rng.range(600, 1400), 1000) / 5 * 5);
                } else {
                    avg = share(u.pricePaise, rng.range(970, 1030), 1000) / 5 * 5;
                    close = u.pricePaise;
                }
                const std::int64_t profit = (close - avg) * qty;
                const bool margined = !option || !isLong; // bought options carry no margin
                const std::int64_t notional = absolute(qty) * (option ? strike : close);
                const std::int64_t spanRate = margined ? rng.range(1100, 1800) : 0; // hundredths of a per cent
                const std::int64_t spanMargin = share(notional, spanRate, 10000);
                const std::int64_t exposure = margined ? share(notional, commodity ? 100 : 350, 10000) : 0;
                const std::int64_t optionMtm = option ? close * qty : 0;
                sums[g].span += spanMargin;
                sums[g].exposure += exposure;
                pos.text(c.code).text(branch).text(instr).text(u.symbol);
                pos.text(formatDate(rng.perMille(800) ? expiry : farExpiry, style));
                pos.amount(strike).text(optionType).number(qty).amount(avg).amount(close).amount(profit);
                pos.amount(spanRate).amount(spanMargin).amount(exposure).amount(optionMtm).amount(notional);
                pos.text(kGroupCodes[g]);
                pos.endLine();
            }
        }
        // Securities given as margin in NSE F&O.
        if (c.account[FO] >= 0 && rng.perMille(350)) {
            const int count = 1 + static_cast<int>(rng.below(3));
            for (int i = 0; i < count; ++i) {
                const Security& s = b.securities[rng.skewed(b.securities.size())];
                const std::int64_t qty = std::max<std::int64_t>(1, rng.range(20000, 500000) * 100 / s.pricePaise);
                sec.text(branch).text(c.code).text(s.isin).text(s.symbol).text("EQ").number(qty).amount(s.pricePaise);
                sec.amount(qty * s.pricePaise).text("FO");
                sec.endLine();
                sums[GroupFo].securities += qty * s.pricePaise;
            }
        }
        // Stock the house holds for the client, per exchange account.
        if (c.account[FO] >= 0 && rng.perMille(250))
            for (int i = 0, n = 1 + static_cast<int>(rng.below(3)); i < n; ++i)
                stockRow(c, "FONSE", nullptr);
        if (c.account[BF] >= 0 && rng.perMille(300))
            for (int i = 0, n = 1 + static_cast<int>(rng.below(2)); i < n; ++i)
                stockRow(c, "FOBSE", &sums[GroupFb].securities);
        if (c.account[CM] >= 0 && rng.perMille(150))
            stockRow(c, rng.perMille(600) ? "NSE" : "NSE_NEW", nullptr);
        if (c.account[BM] >= 0 && rng.perMille(100))
            stockRow(c, rng.perMille(600) ? "BSE" : "BSE_NEW", nullptr);

        if (!derivativesClient)
            continue;
        if (marginClient.empty() && c.dpId == pools::houseDpId && pos.lines() > positionsBefore &&
            sec.lines() + tsecu.lines() > othersBefore)
            marginClient = c.code;
        auto balance = [&](int segment) {
            return c.account[segment] < 0 ? 0 : b.accounts[static_cast<std::size_t>(c.account[segment])].balance();
        };
        fas.text(c.code).text(c.name).text(branch);
        fas.amount(balance(FO)).amount(sums[GroupFo].securities).amount(sums[GroupFo].span).amount(sums[GroupFo].exposure);
        fas.amount(balance(MCX)).amount(0).amount(sums[GroupMc].span).amount(sums[GroupMc].exposure);
        fas.amount(balance(FOC)).amount(0).amount(sums[GroupFc].span).amount(sums[GroupFc].exposure).amount(0);
        fas.amount(balance(BF)).amount(sums[GroupFb].securities).amount(sums[GroupFb].span).amount(sums[GroupFb].exposure);
        fas.endLine();
    }

    TextFileWriter params(dir / "ALLPARAM.txt", 5);
    const std::string billDate = formatDate(lastTradingDay, style);
    params.text(billDate).text(billDate).text(billDate).text(billDate).text(billDate);
    params.endLine();

    fas.close();
    pos.close();
    sec.close();
    tsecu.close();
    params.close();
    return {fas.lines(), pos.lines(), sec.lines(), tsecu.lines(), params.lines(), marginClient};
}

std::int64_t writeHoldingFiles(const Branch& b, Rng& rng, const std::filesystem::path& dir)
{
    TextFileWriter f(dir / "HPWA.txt", 13);
    std::int64_t lineNo = 0;
    int y, m, d;
    civilFromDay(b.tradingDays.back(), &y, &m, &d);
    const std::string recentSettlement = std::to_string(y) + zeroPadded(static_cast<std::int64_t>(rng.range(1, 60)), 3);
    for (const auto& c : b.clients) {
        if (c.dpId != pools::houseDpId || !rng.perMille(800))
            continue;
        const int count = 1 + static_cast<int>(rng.skewed(12));
        std::vector<std::size_t> held;
        for (int i = 0; i < count; ++i) {
            const std::size_t si = rng.skewed(b.securities.size());
            if (std::find(held.begin(), held.end(), si) != held.end())
                continue;
            held.push_back(si);
            const Security& s = b.securities[si];
            const auto roll = rng.below(100);
            const char* type = roll < 78 ? "11" : roll < 84 ? "10" : roll < 90 ? "14" : roll < 93 ? "16" : roll < 97 ? "12" : "13";
            const bool inSettlement = type[1] == '0';
            const std::int64_t qty = std::max<std::int64_t>(1, rng.range(5000, 400000) * 100 / s.pricePaise);
            f.text("02").number(++lineNo).text(b.options.branch).text(c.clientId).empty().text(s.isin).text(type);
            f.number(qty).empty().text(inSettlement ? "01" : "").text(inSettlement ? recentSettlement : "").empty().empty();
            f.endLine();
        }
    }
    f.close();

    TextFileWriter t(dir / "LHTIME.txt", 8);
    const int seconds = static_cast<int>(rng.range(18 * 3600, 21 * 3600));
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    const std::string asOn = formatDate(b.options.asOn, b.options.dates);
    t.text("01").text(pools::houseDpId).text(ddmmyyyy(b.options.asOn, 0)).text(ddmmyyyy(b.options.asOn, 0)).text(time);
    t.number(f.lines()).text(asOn).text(asOn);
    t.endLine();
    t.close();
    return f.lines();
}

} // namespace vantora::samplegen
