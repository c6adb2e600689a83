/*
 * Checks how stored balance rows merge into one entry per account and how the debit branch range
 * is found. Only accounts with a debit in CM, BM or FO come out, once each and sorted by account
 * number. Slots 0, 1 and 2 hold the CM, BM and FO rows, and the name and phone come from the
 * account's first stored row.
 */
#include "BranchDbFixture.h"
#include "balances/CombinedBalances.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::balances;
using vantora::test::Acct;

TEST(CombinedBalances, EachAccountInDebitOnceInAccountOrderWhateverTheStorageOrder)
{
    test::BranchDb b;
    b.add(Acct{"B2", "BEE TWO", 10.0, "CM", 12, "2025-03-01", "111"});
    b.add(Acct{"A1", "AY ONE", -5.0, "FO"});
    b.add(Acct{"B2", "BEE TWO LATER", -7.0, "BM", 14, "2025-03-02", "222"});
    b.add(Acct{"C3", "ONLY ELSEWHERE", -9.0, "MCX"});
    b.add(Acct{"A1", "AY ONE", 3.0, "CM"});
    b.add(Acct{"D4", "ALL CREDIT", 9.0, "CM"});
    b.add(Acct{"B2", "BEE TWO SECOND BM", -100.0, "BM"});
    b.add(Acct{"E5", "ZERO", 0.0, "FO"});

    const auto accounts = combinedAccounts(b.db());
    // C3 is in debit only in MCX, D4 only in credit and E5 at zero, so only A1 and B2 remain, A1
    // first even though B2 was stored first.
    ASSERT_EQ(accounts.size(), 2u);

    const CombinedAccount& a1 = accounts[0];
    EXPECT_EQ(a1.acno, "A1");
    ASSERT_TRUE(a1.segments[0] && a1.segments[2]);
    EXPECT_FALSE(a1.segments[1]);
    EXPECT_EQ(a1.segments[0]->clb, 3.0);
    EXPECT_EQ(a1.segments[2]->clb, -5.0);

    const CombinedAccount& b2 = accounts[1];
    EXPECT_EQ(b2.acno, "B2");
    EXPECT_EQ(b2.name, "BEE TWO");  // the account's first stored row
    EXPECT_EQ(b2.phone, "111");
    ASSERT_TRUE(b2.segments[1]);
    EXPECT_EQ(b2.segments[1]->clb, -7.0); // the first BM row, not the second
    EXPECT_EQ(b2.segments[1]->asOn, "2025-03-02");
    // B2 has no FO row, so its last slot stays empty.
    EXPECT_FALSE(b2.segments[2]);
}

TEST(CombinedBalances, BranchRangeOfTheRowsInDebit)
{
    test::BranchDb b;
    // With no rows both ends of the range are empty strings.
    EXPECT_EQ(debitBranchRange(b.db()).from, "");
    EXPECT_EQ(debitBranchRange(b.db()).to, "");
    b.add(Acct{"A", "A", -1.0, "CM", 12});
    b.add(Acct{"B", "B", -1.0, "MCX", 7});
    b.add(Acct{"C", "C", 1.0, "CM", 3});
    b.add(Acct{"D", "D", -1.0, "FO", 40});
    const BranchRange r = debitBranchRange(b.db());
    // Every debit row counts, whatever its segment: MCX branch 7 is the lowest and FO 40 the
    // highest, and credit branch 3 is left out. The ends compare as numbers; as text "12" would
    // sort before "7".
    EXPECT_EQ(r.from, "7");
    EXPECT_EQ(r.to, "40");
}
