/*
 * Checks the generated branch's holding, margin and security files against their sources. Holdings
 * must belong to house clients with known ISINs, and the LHTIME stamp must count them. The FAS
 * rows must repeat the ACMFAS closing balances and the margins summed from POSITION and SECURITY
 * per client and group. The NSE F&O stock in TSECU must be the same as the SECURITY lines, and the
 * summary's margin client must appear in positions, securities and holdings.
 */
#include "SampleFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace vantora;
using namespace vantora::test;

TEST(SampleHoldings, BelongToHouseClientsAndKnownSecurities)
{
    GeneratedBranch g(smallBranch());
    std::set<std::string> isins, houseClientIds;
    for (const auto& r : g.rows("HISIN.txt")) {
        EXPECT_TRUE(isinValid(r[0])) << r[0];
        // An ISIN listed twice in HISIN is reported, so each security appears once.
        EXPECT_TRUE(isins.insert(r[0]).second) << "ISIN twice: " << r[0];
    }
    // Clients with this code in column 3 count as the house's, and their column 2 ids are the ones
    // holdings may use.
    for (const auto& r : g.rows("CLIENT.txt"))
        if (r[3] == "IN904217")
            houseClientIds.insert(r[2]);
    // Holdings may only use these account type codes; any other value in column 6 fails.
    const std::set<std::string> accountTypes = {"10", "11", "12", "13", "14", "16"};
    const auto holdings = g.rows("HPWA.txt");
    ASSERT_FALSE(holdings.empty());
    for (const auto& r : holdings) {
        EXPECT_TRUE(houseClientIds.count(r[3])) << r[3];
        EXPECT_TRUE(isins.count(r[5])) << r[5];
        EXPECT_TRUE(accountTypes.count(r[6])) << r[6];
        EXPECT_GT(std::stoll(r[7]), 0);
    }
    const auto stamp = g.rows("LHTIME.txt");
    ASSERT_EQ(stamp.size(), 1u);
    EXPECT_EQ(stamp[0][1], "IN904217");
    // The single LHTIME row names the same house code, and its column 5 must equal the number of
    // HPWA rows.
    EXPECT_EQ(std::stoul(stamp[0][5]), holdings.size());
}

TEST(SampleMargins, BalancesAndMarginsAgreeWithTheirSources)
{
    GeneratedBranch g(smallBranch());
    std::map<std::pair<std::string, std::string>, std::int64_t> clb;
    for (const auto& r : g.rows("ACMFAS.txt"))
        clb[{r[2], r[17]}] = paise(r[8]);
    // Span margin and exposure per client and group from the positions.
    std::map<std::pair<std::string, std::string>, std::pair<std::int64_t, std::int64_t>> margin;
    for (const auto& r : g.rows("POSITION.txt")) {
        ASSERT_TRUE(r[16] == "FO" || r[16] == "FB" || r[16] == "FC" || r[16] == "MC") << r[16];
        // Profit is the rate difference times the quantity: rates of 10000 and 10050 with a
        // quantity of 4 must show 200.
        EXPECT_EQ(paise(r[10]), (paise(r[9]) - paise(r[8])) * std::stoll(r[7])) << "profit of " << r[0];
        // Span and exposure are summed per client and group code, ready to be compared with the
        // FAS columns.
        margin[{r[0], r[16]}].first += paise(r[12]);
        margin[{r[0], r[16]}].second += paise(r[13]);
    }
    std::map<std::string, std::int64_t> securities;
    for (const auto& r : g.rows("SECURITY.txt")) {
        EXPECT_EQ(r[8], "FO");
        // Each security line's value must be its quantity times its rate, and those values are
        // summed per client for FAS column 4.
        EXPECT_EQ(paise(r[7]), std::stoll(r[5]) * paise(r[6]));
        securities[r[1]] += paise(r[7]);
    }
    const auto fas = g.rows("FAS.txt");
    ASSERT_FALSE(fas.empty());
    // Column of the balance, security value and the two margins per group.
    struct Group {
        const char* seg;
        const char* code;
        int balance, span, exposure;
    };
    // Each entry pairs the segment name used by ACMFAS with the group code used by POSITION, and
    // gives the FAS columns of its balance, span and exposure. For example, MCX has its balance in
    // column 7 and MC its margins in columns 9 and 10.
    const Group groups[] = {{"FO", "FO", 3, 5, 6}, {"MCX", "MC", 7, 9, 10}, {"FOC", "FC", 11, 13, 14}, {"BF", "FB", 16, 18, 19}};
    for (const auto& r : fas) {
        SCOPED_TRACE(r[0]);
        for (const auto& gr : groups) {
            const auto it = clb.find({r[0], gr.seg});
            // A client with no account in a segment must show a zero balance there.
            EXPECT_EQ(paise(r[static_cast<std::size_t>(gr.balance)]), it == clb.end() ? 0 : it->second) << gr.seg;
            // operator[] yields zero sums for a client without positions in the group, so both
            // margin columns must then be zero.
            const auto sums = margin[std::make_pair(r[0], std::string(gr.code))];
            EXPECT_EQ(paise(r[static_cast<std::size_t>(gr.span)]), sums.first) << gr.code;
            EXPECT_EQ(paise(r[static_cast<std::size_t>(gr.exposure)]), sums.second) << gr.code;
        }
        EXPECT_EQ(paise(r[4]), securities[r[0]]);
    }
    const std::set<std::string> stockAccounts = {"FONSE", "FOBSE", "NSE", "NSE_NEW", "BSE", "BSE_NEW"};
    for (const auto& r : g.rows("TSECU.txt"))
        EXPECT_TRUE(stockAccounts.count(r[7])) << r[7];
}

TEST(SampleMargins, TheNseFoStockIsTheSecurityLineAndTheMarginClientShowsEveryPart)
{
    GeneratedBranch g(smallBranch());
    using Stock = std::tuple<std::string, std::string, std::string, std::string>; // client, ISIN, qty, rate
    // Multisets keep repeated stock lines, so the comparison also checks how many times each line
    // appears.
    std::multiset<Stock> securities, foStock;
    for (const auto& r : g.rows("SECURITY.txt"))
        securities.insert({r[1], r[2], r[5], r[6]});
    for (const auto& r : g.rows("TSECU.txt"))
        if (r[7] == "FONSE")
            foStock.insert({r[4], r[1], r[5], r[6]});
    ASSERT_FALSE(securities.empty());
    EXPECT_EQ(foStock, securities);

    // The client the demo names: NSE F&O positions, securities and demat holdings at the house.
    const std::string client = g.summary.marginClient;
    ASSERT_FALSE(client.empty());
    std::string demat;
    for (const auto& r : g.rows("CLIENT.txt"))
        if (r[0] == client) {
            // The margin client must be a house client, and its column 2 id is what the holdings
            // use.
            EXPECT_EQ(r[3], "IN904217");
            demat = r[2];
        }
    EXPECT_EQ(g.summary.marginClientId, demat);
    // True when some row of the file has the value in the given column, and, when segColumn is
    // set, also has seg in that column.
    auto has = [&](const char* file, std::size_t column, const std::string& value, int segColumn = -1,
                   const char* seg = nullptr) {
        for (const auto& r : g.rows(file))
            if (r[column] == value && (segColumn < 0 || r[static_cast<std::size_t>(segColumn)] == seg))
                return true;
        return false;
    };
    EXPECT_TRUE(has("POSITION.txt", 0, client, 16, "FO"));
    EXPECT_TRUE(has("SECURITY.txt", 1, client));
    EXPECT_TRUE(has("HPWA.txt", 3, demat));
}

TEST(SampleLedger, TheLastBusinessDayHasTheLastVouchers)
{
    GeneratedBranch g(smallBranch());
    // Dates are compared as texts, which orders them by date only because both sides use the same
    // year-month-day layout.
    const std::string last = samplegen::isoDate(g.summary.lastBusinessDay);
    int onTheDay = 0;
    for (const auto& r : g.rows("TRANFAS.txt")) {
        EXPECT_LE(r[3], last);
        onTheDay += r[3] == last;
    }
    EXPECT_GT(onTheDay, 0);
}
