/*
 * Tests two in-memory helpers of the balance lists. findAccountPrefix finds the first row whose
 * account starts with the typed text in capitals. ledgerOpening decides, for each list and
 * trigger, which account a ledger opens on and whether it is shown and run.
 */
#include "balances/ListActions.h"

#include <gtest/gtest.h>

using namespace vantora::balances;

namespace {

// Builds rows with only acno set, which is all the search reads.
std::vector<BalanceRow> rows(std::initializer_list<const char*> acnos)
{
    std::vector<BalanceRow> out;
    for (const char* a : acnos) {
        BalanceRow r;
        r.acno = QLatin1String(a);
        out.push_back(r);
    }
    return out;
}

} // namespace

TEST(ListActions, PrefixSearchFindsTheFirstAccountStartingWithTheTextInCapitals)
{
    const auto list = rows({"A100", "AB10", "AB20", "ab30", "B100"});
    // The text is raised to capitals but stored accounts are not. So "ab" finds AB10 at row 1,
    // while "ab3" misses the lower-case "ab30". Empty text finds nothing rather than row 0.
    const struct {
        const char* text;
        std::optional<std::size_t> row;
    } cases[] = {
        {"ab", 1}, {"AB2", 2}, {"a", 0}, {"b1", 4}, {"ab3", std::nullopt}, {"", std::nullopt}, {"Z", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findAccountPrefix(list, QLatin1String(c.text)), c.row) << c.text;
}

TEST(ListActions, EachTriggerOfEachList)
{
    using L = BalanceList;
    using T = LedgerTrigger;
    // row stands for the selected row's account and typed for the search box text.
    const std::optional<QString> row = QStringLiteral("AB10");
    const QString typed = QStringLiteral("ab");
    // SearchEnter opens the typed text as written in Credit and NonZero, but the selected row in
    // All. A double click in All opens nothing. ClickButton always shows the ledger but runs it
    // only in NonZero and All.
    const struct {
        L list;
        T trigger;
        const char* account; // nullptr: nothing happens
        bool show, run;
    } cases[] = {
        {L::Credit, T::GridEnter, "AB10", false, true},    {L::All, T::GridEnter, "AB10", false, true},
        {L::Debit, T::DoubleClick, "AB10", false, true},   {L::NonZero, T::DoubleClick, "AB10", false, true},
        {L::All, T::DoubleClick, nullptr, false, false},   {L::Credit, T::ClickButton, "AB10", true, false},
        {L::Debit, T::ClickButton, "AB10", true, false},   {L::NonZero, T::ClickButton, "AB10", true, true},
        {L::All, T::ClickButton, "AB10", true, true},      {L::Credit, T::SearchEnter, "ab", false, true},
        {L::NonZero, T::SearchEnter, "ab", false, true},   {L::All, T::SearchEnter, "AB10", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(balanceListKind(c.list).window) + " trigger " + std::to_string(int(c.trigger)));
        const auto o = ledgerOpening(c.list, c.trigger, row, typed);
        // A nullptr account in the table means ledgerOpening must return nullopt.
        ASSERT_EQ(o.has_value(), c.account != nullptr);
        if (!o)
            continue;
        EXPECT_EQ(o->account, QLatin1String(c.account));
        EXPECT_EQ(o->show, c.show);
        EXPECT_EQ(o->run, c.run);
    }
}

TEST(ListActions, NoRowAnEmptyCellOrAnEmptySearchOpensNothing)
{
    for (BalanceList list : {BalanceList::Credit, BalanceList::Debit, BalanceList::NonZero, BalanceList::All}) {
        for (LedgerTrigger t : {LedgerTrigger::GridEnter, LedgerTrigger::DoubleClick, LedgerTrigger::ClickButton}) {
            // A missing row and a row with an empty account both open nothing, whatever is typed.
            EXPECT_FALSE(ledgerOpening(list, t, std::nullopt, QStringLiteral("AB")));
            EXPECT_FALSE(ledgerOpening(list, t, QString(), QStringLiteral("AB")));
        }
        // Empty search text opens nothing. All is also given no row, since it opens the row rather
        // than the text.
        EXPECT_FALSE(ledgerOpening(list, LedgerTrigger::SearchEnter,
                                   list == BalanceList::All ? std::nullopt : std::optional<QString>("A1"), QString()));
    }
}
