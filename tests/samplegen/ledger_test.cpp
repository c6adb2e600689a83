/*
 * Checks that the sample branch generator's ledger files agree with one another. Each test builds
 * its own GeneratedBranch from smallBranch() options, sometimes changed, and reads files through
 * rows(), whose columns are addressed by index. ledgerTotals folds TRANFAS voucher lines into sums
 * per account and segment, and several tests compare those sums with the ACMFAS master rows. Other
 * tests check that vouchers balance and number their lines, that the requested line and client
 * counts are met exactly, that cash bill lines tie to BILLDET and BILLTRAN, and how the
 * every-segment and busy-account options behave.
 */
#include "SampleFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace vantora;
using namespace vantora::test;

namespace {

// Sums for one account in one segment: dr and cr add every line on their side, and opening is
// signed with credits positive, the same sign rule the closing balance uses.
struct Totals {
    std::int64_t dr = 0, cr = 0, opening = 0;
};

// Account and segment -> totals of its TRANFAS lines.
std::map<std::pair<std::string, std::string>, Totals> ledgerTotals(const std::vector<Row>& tranfas)
{
    // Keyed by (account, segment), so the same account in two segments gets two separate totals.
    std::map<std::pair<std::string, std::string>, Totals> t;
    for (const auto& r : tranfas) {
        // operator[] creates a zero Totals the first time an account and segment pair is seen.
        auto& a = t[{r[5], r[25]}];
        const std::int64_t v = paise(r[10]);
        (r[6] == "C" ? a.cr : a.dr) += v;
        // An opening line counts toward dr or cr like any other line, and also toward opening. For
        // example, a debit OPBL line of 200 adds 200 to dr and -200 to opening.
        if (r[16] == "OPBL")
            a.opening += r[6] == "C" ? v : -v;
    }
    return t;
}

} // namespace

// Each master row must hold the sums of its account's lines. Every line's account must have a
// master row, and the ledger must hold accounts with balances of both signs.
TEST(SampleLedger, ClosingBalancesAreTheSumsOfTheTransactions)
{
    GeneratedBranch g(smallBranch());
    const auto tranfas = g.rows("TRANFAS.txt");
    auto totals = ledgerTotals(tranfas);
    std::set<std::pair<std::string, std::string>> master;
    for (const auto& r : g.rows("ACMFAS.txt")) {
        SCOPED_TRACE(r[2] + " " + r[17]);
        // A second master row for the same account and segment stops the test here, so the totals
        // below are compared once per account.
        ASSERT_TRUE(master.insert({r[2], r[17]}).second) << "account listed twice";
        // operator[] gives zero totals to a master account with no lines, so such an account must
        // show zero debit, credit, closing and opening.
        const Totals t = totals[{r[2], r[17]}];
        EXPECT_EQ(paise(r[6]), t.dr);
        EXPECT_EQ(paise(r[7]), t.cr);
        // Closing is credit minus debit: cr 500 and dr 200 must show 300, and the reverse must
        // show -300.
        EXPECT_EQ(paise(r[8]), t.cr - t.dr);
        EXPECT_EQ(paise(r[5]), t.opening);
        EXPECT_EQ(r[13], "12");
    }
    // Every line's account stands in the master of its segment.
    for (const auto& [key, t] : totals)
        EXPECT_TRUE(master.count(key)) << key.first << " " << key.second;
    // Balances of both signs, and some accounts that never moved.
    int debit = 0, credit = 0;
    // Counts accounts by the sign of their closing balance; accounts at zero add to neither count.
    for (const auto& r : g.rows("ACMFAS.txt")) {
        debit += paise(r[8]) < 0;
        credit += paise(r[8]) > 0;
    }
    EXPECT_GT(debit, 5);
    EXPECT_GT(credit, 5);
}

// Checks each TRANFAS line's side, account width and amount sign. Lines of one voucher must be
// consecutive and numbered from 1, non-opening vouchers must net to zero, and the five voucher
// kinds must all appear.
TEST(SampleLedger, VouchersBalanceAndNumberTheirLines)
{
    GeneratedBranch g(smallBranch());
    std::map<std::string, std::int64_t> net;
    std::map<std::string, int> lines;
    std::set<std::string> kinds;
    std::string lastDoc;
    int lastSrno = 0;
    for (const auto& r : g.rows("TRANFAS.txt")) {
        ASSERT_TRUE(r[6] == "C" || r[6] == "D");
        ASSERT_LE(r[5].size(), 8u);
        ASSERT_GE(paise(r[10]), 0);
        kinds.insert(r[16]);
        // Lines of a voucher follow one another, numbered from 1.
        const int srno = std::stoi(r[0]);
        // Numbering restarts whenever the voucher number changes. Vouchers A, A, B must be
        // numbered 1, 2, 1, and a first row whose voucher number differs from the empty lastDoc
        // must be 1.
        EXPECT_EQ(srno, r[2] == lastDoc ? lastSrno + 1 : 1) << "voucher " << r[2];
        lastDoc = r[2];
        lastSrno = srno;
        ++lines[r[2]];
        // Opening-balance lines are left out of the net, so only the other vouchers must sum to
        // zero per voucher.
        if (r[16] != "OPBL")
            net[r[2]] += (r[6] == "C" ? 1 : -1) * paise(r[10]);
    }
    for (const auto& [doc, n] : net)
        EXPECT_EQ(n, 0) << "voucher " << doc;
    int multiLine = 0;
    for (const auto& [doc, n] : lines)
        multiLine += n > 2;
    EXPECT_GT(multiLine, 20);
    EXPECT_EQ(kinds, (std::set<std::string>{"OPBL", "BILL", "RCPT", "PYMT", "JV"}));
}

// The line budget must be met exactly, from one line up to thousands, with few or many clients,
// and the balances must still add up.
TEST(SampleLedger, WritesExactlyTheLinesAskedFor)
{
    struct Case {
        int clients;
        std::int64_t lines;
    };
    // These cases include budgets smaller than the client count, such as 200 clients with 150
    // lines, and budgets of one to three lines.
    const Case cases[] = {{1, 1}, {1, 2}, {1, 3}, {3, 17}, {40, 2501}, {200, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clients) + " clients, " + std::to_string(c.lines) + " lines");
        auto o = smallBranch();
        o.clients = c.clients;
        o.lines = c.lines;
        GeneratedBranch g(o);
        const auto tranfas = g.rows("TRANFAS.txt");
        EXPECT_EQ(static_cast<std::int64_t>(tranfas.size()), c.lines);
        EXPECT_EQ(g.rows("CLIENT.txt").size(), static_cast<std::size_t>(c.clients));
        // Balances still add up when the budget is tight.
        const auto totals = ledgerTotals(tranfas);
        for (const auto& r : g.rows("ACMFAS.txt")) {
            const auto it = totals.find({r[2], r[17]});
            // A master account with no lines at all must show a zero closing balance; find is used
            // because totals is const here.
            const std::int64_t clb = it == totals.end() ? 0 : it->second.cr - it->second.dr;
            EXPECT_EQ(paise(r[8]), clb) << r[2];
        }
    }
}

// Each cash-segment bill line in TRANFAS must match exactly one BILLDET summary and some BILLTRAN
// trade rows. The bill's value must be rebuilt from its tax lines and charges, and BICLIENT must
// address exactly the billed clients.
TEST(SampleLedger, CashBillLinesHaveTheirBills)
{
    GeneratedBranch g(smallBranch());
    // Client, settlement number and type -> the bill summary row.
    std::map<std::tuple<std::string, std::string, std::string>, Row> bills;
    // A repeated (client, settlement, type) key in BILLDET stops the test, so each key maps to one
    // bill.
    for (const auto& r : g.rows("BILLDET.txt"))
        ASSERT_TRUE(bills.emplace(std::make_tuple(r[18], r[21], r[22]), r).second) << "two bills for " << r[18];
    // Tax lines summed per bill: buy side and sell side.
    std::map<std::tuple<std::string, std::string, std::string>, std::pair<std::int64_t, std::int64_t>> tax;
    std::set<std::tuple<std::string, std::string, std::string>> traded;
    for (const auto& r : g.rows("BILLTRAN.txt")) {
        const auto key = std::make_tuple(r[14], r[13], r[15]);
        ASSERT_TRUE(r[16] == "N" || r[16] == "Y");
        // Rows whose first column trims to "STT:" are tax lines and are summed; every other row
        // counts as a trade for its bill.
        if (trimmed(r[0]) == "STT:") {
            tax[key].first += paise(r[9]);
            tax[key].second += paise(r[10]);
        } else {
            traded.insert(key);
        }
    }
    std::set<std::string> billedClients;
    int cashBills = 0;
    for (const auto& r : g.rows("TRANFAS.txt")) {
        // Only BILL vouchers in the CM and BM segments count, and the CLEARING account's side of
        // each bill is skipped.
        if (r[7] != "BILL" || (r[25] != "CM" && r[25] != "BM") || r[5] == "CLEARING")
            continue;
        ++cashBills;
        // The bill view cuts the settlement from characters 1-7 and 9-18 of the narration.
        ASSERT_GE(r[12].size(), 18u);
        // The account in column 5 is the client, so this key lines up with the BILLDET key of
        // client, settlement and type.
        const auto key = std::make_tuple(r[5], trimmed(r[12].substr(0, 7)), trimmed(r[12].substr(8, 10)));
        SCOPED_TRACE(r[5] + " " + r[12]);
        ASSERT_TRUE(bills.count(key));
        ASSERT_TRUE(traded.count(key));
        const Row& b = bills.at(key);
        EXPECT_EQ(paise(b[16]), paise(r[10])) << "bill value";
        // The payable/receivable text must agree with the line's side: a credit line goes with the
        // receivable wording, a debit line with any other.
        EXPECT_EQ(b[15] == "NET AMOUNT RECEIVABLE BY YOU", r[6] == "C");
        // The bill view's totals: buy side plus charges against the sell side.
        const std::int64_t debit = tax[key].first + paise(b[1]) + paise(b[4]) + paise(b[6]) + paise(b[9]) + paise(b[12]);
        const std::int64_t credit = tax[key].second;
        const std::int64_t value = credit - debit + paise(b[14]);
        // The bill value is stored unsigned, so only the magnitude is compared; the sign is
        // already checked through the side above.
        EXPECT_EQ(value < 0 ? -value : value, paise(b[16]));
        EXPECT_EQ(value % 100, 0) << "rounded to the rupee";
        billedClients.insert(r[5]);
    }
    // The counts must be equal, and every cash line above found its bill, so no bill is left
    // without a ledger line.
    EXPECT_EQ(cashBills, static_cast<int>(bills.size()));
    EXPECT_EQ(g.summary.cashBills, cashBills);
    std::set<std::string> addressed;
    for (const auto& r : g.rows("BICLIENT.txt"))
        addressed.insert(r[0]);
    // BICLIENT must list exactly the clients that have a cash bill: no more and no fewer.
    EXPECT_EQ(addressed, billedClients);
}

TEST(SampleLedger, EverySegmentGivesEachClientAnAccountInAllSix)
{
    samplegen::SampleOptions o = smallBranch();
    o.everySegment = true;
    GeneratedBranch g(o);
    std::map<std::string, int> perSegment;
    for (const auto& r : g.rows("ACMFAS.txt"))
        ++perSegment[r[17]];
    // The every-segment option must spread the master across exactly six segments.
    ASSERT_EQ(perSegment.size(), 6u);
    // Each segment: the clients and the branch's four own accounts.
    for (const auto& [segment, count] : perSegment)
        EXPECT_EQ(count, o.clients + 4) << segment;
}

// Sets 5000 of the 20000 lines aside for one busy account and checks that they are spread over
// many days, about a third of them narrated, with the account still balancing.
TEST(SampleLedger, BusyAccountTakesItsLinesOverTheYearAndStillBalances)
{
    samplegen::SampleOptions o = smallBranch();
    o.lines = 20000;
    o.busyLines = 5000;
    GeneratedBranch g(o);
    ASSERT_FALSE(g.summary.busyAccount.empty());
    EXPECT_EQ(g.summary.busyLines, 5000);
    const auto tranfas = g.rows("TRANFAS.txt");
    EXPECT_EQ(static_cast<std::int64_t>(tranfas.size()), 20000);
    std::int64_t busy = 0, narrated = 0;
    std::set<std::string> days;
    for (const auto& r : tranfas) {
        if (r[5] != g.summary.busyAccount || r[25] != "CM")
            continue;
        ++busy;
        narrated += !r[12].empty();
        days.insert(r[3]);
    }
    // Only lines in the CM segment are counted for the busy account.
    EXPECT_GE(busy, 5000); // the account's own vouchers besides
    // Narrated lines must fall strictly between a quarter and a half of the busy lines; with 5000
    // lines that is between 1250 and 2500.
    EXPECT_GT(narrated, busy / 4);
    EXPECT_LT(narrated, busy / 2);
    // More than 200 distinct dates shows that the lines spread across the year rather than a few
    // days.
    EXPECT_GT(days.size(), 200u);
    // Its master row still holds the sums of its lines.
    auto totals = ledgerTotals(tranfas);
    const Totals t = totals[{g.summary.busyAccount, "CM"}];
    for (const auto& r : g.rows("ACMFAS.txt")) {
        if (r[2] == g.summary.busyAccount && r[17] == "CM") {
            EXPECT_EQ(paise(r[8]), t.cr - t.dr);
        }
    }
}

// checkOptions returns a non-empty answer for a rejected option set. With 1000 lines, for example,
// 501 busy lines must be refused.
TEST(SampleLedger, BusyLinesBeyondHalfTheLinesAreRefused)
{
    samplegen::SampleOptions o = smallBranch();
    o.busyLines = o.lines / 2 + 1;
    EXPECT_FALSE(samplegen::checkOptions(o).empty());
}
