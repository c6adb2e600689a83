// The holding and receipt archives of a generated branch: the same clients and securities as
// its accounts archive, the sizes asked for, and numbers that add up.
#include "SampleFiles.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <set>
#include <tuple>

using namespace vantora;
using namespace vantora::test;

namespace {

// A branch with all three sets of loose files in folders of the test's home.
struct GeneratedSets {
    TempHome home;
    std::filesystem::path accounts, holding, receipt;
    samplegen::SampleSummary summary;

    // Writes the accounts, holding and receipt sets into the folders vant, hold and rcpt of its
    // own home, and keeps the summary for the counts.
    explicit GeneratedSets(const samplegen::SampleOptions& o)
    {
        const std::filesystem::path root(home.root().toStdString());
        accounts = root / "vant";
        holding = root / "hold";
        receipt = root / "rcpt";
        summary = samplegen::writeSampleSets(o, {accounts, holding, receipt});
    }
};

// Lists the entry names of an archive in index order; an archive libzip cannot open or check gives
// an empty list, which then fails any comparison.
std::vector<std::string> zipEntries(const std::filesystem::path& zip)
{
    int error = 0;
    zip_t* za = zip_open(zip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    std::vector<std::string> names;
    if (!za)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.emplace_back(zip_get_name(za, static_cast<zip_uint64_t>(i), 0));
    zip_close(za);
    return names;
}

} // namespace

TEST(SampleHoldingFile, HoldsTheBranchClientsSecuritiesAndBalances)
{
    auto o = smallBranch();
    // holdingLines sets the exact number of holding lines written.
    o.holdingLines = 500;
    GeneratedSets g(o);
    // The accounts archive's clients (by demat id) and securities, and each client's balance.
    std::map<std::string, Row> clients;
    // Clients are keyed by their demat id in field 2, which holding field 1 refers to.
    for (const auto& r : readRows(g.accounts / "CLIENT.txt"))
        clients[r[2]] = r;
    std::set<std::string> isins;
    for (const auto& r : readRows(g.accounts / "HISIN.txt"))
        isins.insert(r[0]);
    std::map<std::string, std::int64_t> balance;
    // A client's balance sums field 8 of all its account rows across segments, keyed by the
    // account code in field 2.
    for (const auto& r : readRows(g.accounts / "ACMFAS.txt"))
        balance[r[2]] += paise(r[8]);

    bool wellFormed = false;
    const auto rows = readRows(g.holding / "HOLD012.txt", &wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_EQ(rows.size(), 500u);
    EXPECT_EQ(g.summary.holdingLines, 500);
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    std::set<std::string> time;
    for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 18u);
        SCOPED_TRACE(r[1]);
        ASSERT_TRUE(clients.count(r[1]));
        const Row& c = clients[r[1]];
        // Holding field 0 is the client's name from CLIENT field 1, cut to 25 characters.
        EXPECT_EQ(r[0], c[1].substr(0, 25));
        EXPECT_TRUE(isinValid(r[2]) && isins.count(r[2])) << r[2];
        // No client may hold the same ISIN twice under the same field 5 text.
        EXPECT_TRUE(seen.insert({r[1], r[2], r[5]}).second) << "held twice alike: " << r[2];
        EXPECT_GT(std::stoll(r[4]), 0);
        EXPECT_LE(r[3].size(), 50u);
        EXPECT_LE(r[5].size(), 20u);
        EXPECT_EQ(r[6], "2025-03-31");
        time.insert(r[7]);
        // A client with no account row reads a zero balance from the map, so its holding lines
        // must show 0.00 and CR.
        const std::int64_t b = balance[c[0]];
        // The amount is written as its absolute value with the sign in field 11, so -150000 paise
        // gives 1500.00 and DR.
        EXPECT_EQ(paise(r[10]), b < 0 ? -b : b);
        EXPECT_EQ(r[11], b < 0 ? "DR" : "CR");
        EXPECT_EQ(r[14], c[32]); // the first holder's PAN
        for (std::size_t i : {12u, 13u, 14u, 15u, 16u, 17u})
            EXPECT_LE(r[i].size(), 25u);
    }
    // One extract stamp, written as a number hhmmss.
    ASSERT_EQ(time.size(), 1u);
    // The stamp is written as a number, so an hour below ten has no leading zero, as in 93015, and
    // at least five digits remain.
    EXPECT_GE(time.begin()->size(), 5u);
}

TEST(SampleReceiptFiles, AreOfTheSizesAskedAndAddUp)
{
    auto o = smallBranch();
    // receiptLines and isinLines set the exact numbers of receipt and ISIN lines.
    o.receiptLines = 301;
    o.isinLines = 400;
    GeneratedSets g(o);
    std::set<std::string> codes;
    for (const auto& r : readRows(g.accounts / "CLIENT.txt"))
        codes.insert(r[0]);

    const auto tran = readRows(g.receipt / "TRANFAS.txt");
    ASSERT_EQ(tran.size(), 301u);
    EXPECT_EQ(g.summary.receiptLinesOf("TRANFAS.txt"), 301);
    // Each receipt: the clients' credits and the bank's debit of their sum, one receipt number.
    std::map<std::string, std::pair<std::int64_t, std::set<std::string>>> vouchers;
    for (const auto& r : tran) {
        ASSERT_EQ(r.size(), 27u);
        EXPECT_LE(r[5].size(), 8u);
        auto& v = vouchers[r[2]];
        // A C line adds and any other line subtracts, so a balanced voucher nets to 0.
        v.first += r[6] == "C" ? paise(r[10]) : -paise(r[10]);
        v.second.insert(r[26]);
        if (r[6] == "C") {
            // Only the credit lines must name a known client code.
            EXPECT_TRUE(codes.count(r[5])) << r[5];
        }
    }
    for (const auto& [docno, v] : vouchers) {
        EXPECT_EQ(v.first, 0) << docno;
        EXPECT_EQ(v.second.size(), 1u) << docno;
    }

    const auto isin = readRows(g.receipt / "ISIN.txt");
    ASSERT_EQ(isin.size(), 400u);
    std::set<std::string> unique;
    for (const auto& r : isin) {
        ASSERT_EQ(r.size(), 22u);
        EXPECT_TRUE(isinValid(r[2])) << r[2];
        EXPECT_TRUE(unique.insert(r[2]).second) << r[2];
    }
    std::set<std::string> clientCodes;
    for (const auto& r : readRows(g.receipt / "CLIENT.txt")) {
        ASSERT_EQ(r.size(), 8u);
        clientCodes.insert(r[0]);
    }
    // The receipt client file holds exactly the client codes of the accounts archive.
    EXPECT_EQ(clientCodes, codes);
    // The account master is the accounts archive's, with two columns more.
    const auto acmfas = readRows(g.receipt / "ACMFAS.txt");
    const auto accounts = readRows(g.accounts / "ACMFAS.txt");
    ASSERT_EQ(acmfas.size(), accounts.size());
    for (std::size_t i = 0; i < acmfas.size(); ++i)
        EXPECT_EQ(Row(acmfas[i].begin(), acmfas[i].end() - 2), accounts[i]);
    for (const auto& [name, lines] : g.summary.receiptFiles)
        EXPECT_EQ(static_cast<std::int64_t>(readRows(g.receipt / name).size()), lines) << name;
    EXPECT_EQ(g.summary.receiptFiles.size(), 11u);
}

TEST(SampleArchives, ThreeArchivesOfOneBranch)
{
    TempHome home;
    const std::filesystem::path root(home.root().toStdString());
    const auto o = smallBranch();
    // The accounts archive written together with the other two must match, byte for byte, one
    // written alone with the same options.
    const auto all = samplegen::writeSampleArchives(o, root / "all", {});
    const auto alone = samplegen::writeSampleArchive(o, root / "alone");
    // The holding and receipt sets leave the accounts archive as it was.
    EXPECT_EQ(readBytes(all.archive), readBytes(alone.archive));
    EXPECT_EQ(zipEntries(all.holdingArchive), std::vector<std::string>{"HOLD012.txt"});
    // The receipt archive holds these eleven files in this order.
    EXPECT_EQ(zipEntries(all.receiptArchive),
              (std::vector<std::string>{"ACMFAS.txt", "TRANFAS.txt", "BILLCTG.txt", "BS.txt", "fr1.txt", "ISIN.txt",
                                        "LOGIN.txt", "OB.txt", "SERVRCPT.txt", "STATUS.txt", "CLIENT.txt"}));
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(root / "all"))
        left.insert(e.path().filename().string());
    // Only the three archives stay in the folder once written.
    EXPECT_EQ(left, (std::set<std::string>{"HOLD012.zip", "RCPT012.zip", "VANT012.zip"}));
}

TEST(SampleArchives, RefusesHoldingsTheClientsCannotHold)
{
    auto o = smallBranch();
    o.clients = 2; // 60 securities, each held at most twice by each client
    o.holdingLines = 241;
    EXPECT_FALSE(samplegen::checkOptions(o).empty());
    // 2 clients times 60 securities times 2 gives 240, the most accepted; 241 is refused.
    o.holdingLines = 240;
    EXPECT_TRUE(samplegen::checkOptions(o).empty());
    // Fewer than 60 ISIN lines is refused as well.
    o.isinLines = 59;
    EXPECT_FALSE(samplegen::checkOptions(o).empty());
}

TEST(SampleHoldingFile, ShowsTheClientScreensHoldingsOfEveryHouseClient)
{
    GeneratedSets g(smallBranch(11));
    // The account types as the accounts database words them.
    const std::map<std::string, std::string> types = {{"11", "Beneficiary"}, {"10", "Beneficiary"},
                                                      {"14", "Pledge"},      {"16", "Pledge"},
                                                      {"12", "Pending Demat"}, {"13", "Pending Remat"}};
    std::set<std::string> houseIds;
    for (const auto& r : readRows(g.accounts / "CLIENT.txt"))
        if (r[3] == "IN904217")
            houseIds.insert(r[2]);
    using Holding = std::tuple<std::string, std::string, std::string>; // ISIN, type, quantity
    std::map<std::string, std::multiset<Holding>> screen, viewer;
    // Screen holdings are keyed by the demat id in HPWA field 3, with ISIN, type and quantity from
    // fields 5, 6 and 7.
    for (const auto& r : readRows(g.accounts / "HPWA.txt"))
        screen[r[3]].insert({r[5], r[6], r[7]});
    for (const auto& r : readRows(g.holding / "HOLD012.txt")) {
        ASSERT_TRUE(types.count(r[9])) << r[9];
        // Holding field 5 must carry the wording that the type code in field 9 maps to.
        EXPECT_EQ(r[5], types.at(r[9])); // the status the client screen names the type with
        if (houseIds.count(r[1]))
            viewer[r[1]].insert({r[2], r[9], r[4]});
    }
    ASSERT_GT(screen.size(), 3u);
    // Multisets count repeats, so each listed client's holding lines must match the screen's
    // entries one for one, and every screen entry must belong to a listed client.
    EXPECT_EQ(screen, viewer);
    for (const auto& [id, held] : screen)
        EXPECT_TRUE(houseIds.count(id)) << id;
}
