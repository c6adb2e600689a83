/*
 * Tests fillBalanceList and its text helpers directly against a BranchDb in a home of its own,
 * with no window involved. Each test stores accounts, fills one of the four lists for a branch and
 * segment, and checks the account numbers in order, the values a row carries, the debit and credit
 * cell texts, the totals and the caption. It also checks the message returned when the query
 * fails. fillBranch gives the shared data: accounts of branch 12 in CM in each balance state,
 * inserted out of account order, plus two accounts that the branch or the segment filter must
 * drop.
 */
#include "BranchDbFixture.h"
#include "balances/BalanceListFill.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vantora;
using namespace vantora::balances;
using vantora::test::Acct;

namespace {

// The order of fill.rows is kept, so comparing these lists also checks how the fill sorts.
QStringList acnos(const BalanceListFill& fill)
{
    QStringList out;
    for (const auto& r : fill.rows)
        out << r.acno;
    return out;
}

// Accounts of branch 12 in CM in every state, stored out of order, beside accounts that no
// list of branch 12 in CM may show.
void fillBranch(test::BranchDb& b)
{
    // Z01 is inserted first and D02 before D01, so only the fill's own ordering can produce the
    // expected account order.
    b.add(Acct{"Z01", "ZERO", 0.0});
    b.add(Acct{"D02", "DEBIT TWO", -1234567.891});
    b.add(Acct{"C01", "CREDIT ONE", 250.5});
    // A NULL balance: among the four lists, only All shows it.
    b.add(Acct{"N01", "NO BALANCE", std::nullopt});
    b.add(Acct{"D01", "DEBIT ONE", -0.01});
    // X01 differs from the query only by branch (13), and X02 only by segment (BM), so each one
    // tests a single filter.
    b.add(Acct{"X01", "OTHER BRANCH", -5.0, "CM", 13});
    b.add(Acct{"X02", "OTHER SEGMENT", -5.0, "BM"});
}

} // namespace

TEST(BalanceListFill, EachListShowsItsAccountsOfTheBranchAndSegmentInAccountOrder)
{
    test::BranchDb b;
    fillBranch(b);
    // Credit keeps only C01's 250.5, Debit the two negative balances, NonZero both sides, and All
    // adds the zero balance and the NULL balance.
    const struct {
        BalanceList list;
        QStringList expected;
    } cases[] = {
        {BalanceList::Credit, {"C01"}},
        {BalanceList::Debit, {"D01", "D02"}},
        {BalanceList::NonZero, {"C01", "D01", "D02"}},
        {BalanceList::All, {"C01", "D01", "D02", "N01", "Z01"}},
    };
    for (const auto& c : cases) {
        const BalanceListFill fill = fillBalanceList(b.db(), c.list, 12, QStringLiteral("CM"));
        EXPECT_TRUE(fill.error.isEmpty()) << fill.error.toStdString();
        // The window name attached to the failure message shows which list failed.
        EXPECT_EQ(acnos(fill), c.expected) << balanceListKind(c.list).window;
    }
}

TEST(BalanceListFill, RowCarriesTheStoredValuesAsTheGridShowsThem)
{
    test::BranchDb b;
    // The date is stored in ISO form and expected as day/month/year. The branch, bound as the
    // number 12, comes back as the text "12".
    b.add(Acct{"A1", "ANANT SHAH", -1234567.891, "FO", 12, "2025-03-07", "022-2345"});
    // Null QStrings bind a NULL date and a NULL phone, which the row carries as empty text.
    b.add(Acct{"A2", "NO DATE", 5.0, "FO", 12, QString(), QString()});
    const BalanceListFill fill = fillBalanceList(b.db(), BalanceList::All, 12, QStringLiteral("FO"));
    // ASSERT ends the test before rows[1] is read if the result is shorter.
    ASSERT_EQ(fill.rows.size(), 2u);
    const BalanceRow& r = fill.rows[0];
    EXPECT_EQ(r.name, "ANANT SHAH");
    EXPECT_EQ(r.clb, -1234567.891);
    EXPECT_EQ(r.branchCode, "12");
    EXPECT_EQ(r.asOn, "07/03/2025");
    EXPECT_EQ(r.phone, "022-2345");
    EXPECT_EQ(fill.rows[1].asOn, "");
    EXPECT_EQ(fill.rows[1].phone, "");
}

TEST(BalanceListFill, SegmentWithoutAccountsGivesNoRow)
{
    test::BranchDb b;
    fillBranch(b);
    for (BalanceList list : {BalanceList::Credit, BalanceList::Debit, BalanceList::NonZero, BalanceList::All}) {
        // fillBranch stores nothing in MCX; the expected result for every list is no rows together
        // with an empty error.
        const BalanceListFill fill = fillBalanceList(b.db(), list, 12, QStringLiteral("MCX"));
        EXPECT_TRUE(fill.rows.empty());
        EXPECT_TRUE(fill.error.isEmpty());
    }
}

TEST(BalanceListFill, FailingQueryStopsWithTheFillMessage)
{
    test::BranchDb b;
    // Dropping the table makes the query fail. The fill then returns no rows and a message that
    // includes the database's own error text.
    b.db().exec("DROP TABLE ACMFAS");
    const BalanceListFill fill = fillBalanceList(b.db(), BalanceList::NonZero, 12, QStringLiteral("CM"));
    EXPECT_TRUE(fill.rows.empty());
    EXPECT_TRUE(fill.error.startsWith("Unexpected error in procedure: DISPLAY \nError #1: ")) << fill.error.toStdString();
    EXPECT_TRUE(fill.error.contains("no such table")) << fill.error.toStdString();
}

TEST(BalanceListKind, CaptionStartsWithTheSegmentWord)
{
    const struct {
        BalanceList list;
        const char* seg;
        const char* caption;
    } cases[] = {
        {BalanceList::Credit, "BM", "BSE - ACCOUNT NUMBER OF CREDIT BALANCE ONLY"},
        {BalanceList::Debit, "CM", "NSE - ACCOUNT NUMBER OF DEBIT BALANCE ONLY"},
        {BalanceList::NonZero, "FO", "FO - ACCOUNT NUMBER OF WITHOUT NILL BALANCE ONLY"},
        {BalanceList::All, "MCX", " - ACCOUNT NUMBER OF ALL BALANCE "},
        {BalanceList::Credit, "BF", " - ACCOUNT NUMBER OF CREDIT BALANCE ONLY"},
        {BalanceList::Debit, "FOC", " - ACCOUNT NUMBER OF DEBIT BALANCE ONLY"},
    };
    // BM gives BSE, CM gives NSE and FO stays FO. MCX, BF and FOC give no word, so their captions
    // start with a space and a dash.
    for (const auto& c : cases)
        EXPECT_EQ(balanceListCaption(c.list, QLatin1String(c.seg)), QLatin1String(c.caption));
}

TEST(BalanceListFill, CellsAndTotalsOfEachList)
{
    test::BranchDb b;
    fillBranch(b);
    b.add(Acct{"C02", "TENTHS", 0.1});
    b.add(Acct{"C03", "TENTHS", 0.2});
    const QString blank;
    const struct {
        BalanceList list;
        const char* acno;
        QString dr, cr;
    } cells[] = {
        {BalanceList::Debit, "D02", "   12,34,567.89", blank},
        {BalanceList::Credit, "C01", blank, "         250.50"},
        {BalanceList::NonZero, "D01", "           0.01", blank},
        {BalanceList::NonZero, "C01", blank, "         250.50"},
        {BalanceList::All, "Z01", QString(18, ' ') + "0.00", QString(18, ' ') + "0.00"},
        {BalanceList::All, "N01", QString(18, ' ') + "0.00", QString(18, ' ') + "0.00"},
        {BalanceList::All, "D02", "          12,34,567.89", blank},
    };
    // Cells of Credit, Debit and NonZero are 15 characters wide and cells of All are 22, grouped
    // in the 12,34,567 style. A debit shows without its minus sign. In All, both a zero and a NULL
    // balance show 0.00 on both sides.
    for (const auto& c : cells) {
        const BalanceListKind& kind = balanceListKind(c.list);
        const BalanceListFill fill = fillBalanceList(b.db(), c.list, 12, QStringLiteral("CM"));
        // Rows are found by account rather than by position; ASSERT stops the loop if the account
        // is missing from that list.
        const auto row = std::find_if(fill.rows.begin(), fill.rows.end(), [&](const BalanceRow& r) { return r.acno == c.acno; });
        ASSERT_NE(row, fill.rows.end());
        EXPECT_EQ(debitCell(kind, *row), c.dr) << kind.window << " " << c.acno;
        EXPECT_EQ(creditCell(kind, *row), c.cr) << kind.window << " " << c.acno;
    }

    // Totals are exact: 250.50 + 0.10 + 0.20 is 250.80; the debits -1234567.891 - 0.01.
    const struct {
        BalanceList list;
        QString dr, cr;
    } totals[] = {
        {BalanceList::Credit, blank, "         250.80"},
        {BalanceList::Debit, "   12,34,567.90", blank},
        {BalanceList::NonZero, "   12,34,567.90", "         250.80"},
        {BalanceList::All, "        12,34,567.90", "              250.80"},
    };
    // Totals of All are 20 characters wide and the others 15. For example, -1234567.891 - 0.01 is
    // -1234567.901, which shows as 12,34,567.90 while D02's own cell shows .89.
    for (const auto& t : totals) {
        const BalanceListKind& kind = balanceListKind(t.list);
        const BalanceListFill fill = fillBalanceList(b.db(), t.list, 12, QStringLiteral("CM"));
        EXPECT_EQ(debitTotalText(kind, fill.totals), t.dr) << kind.window;
        EXPECT_EQ(creditTotalText(kind, fill.totals), t.cr) << kind.window;
    }
}

TEST(BalanceListFill, TotalLabelsStayBlankWithoutARowOfTheirSide)
{
    test::BranchDb b;
    b.add(Acct{"Z1", "ZERO", 0.0});
    b.add(Acct{"C1", "CREDIT", 5.0, "BM"});
    const BalanceListKind& all = balanceListKind(BalanceList::All);
    // Only Z01 is in CM, so All shows one row whose cells read 0.00, yet both totals stay blank
    // rather than showing 0.00.
    BalanceListFill fill = fillBalanceList(b.db(), BalanceList::All, 12, QStringLiteral("CM"));
    EXPECT_EQ(fill.rows.size(), 1u);
    EXPECT_EQ(debitTotalText(all, fill.totals), "");
    EXPECT_EQ(creditTotalText(all, fill.totals), "");
    const BalanceListKind& nonZero = balanceListKind(BalanceList::NonZero);
    // In BM the only account is a credit: the credit total is filled and the debit total stays
    // blank.
    fill = fillBalanceList(b.db(), BalanceList::NonZero, 12, QStringLiteral("BM"));
    EXPECT_EQ(debitTotalText(nonZero, fill.totals), "");
    EXPECT_EQ(creditTotalText(nonZero, fill.totals), "           5.00");
}
