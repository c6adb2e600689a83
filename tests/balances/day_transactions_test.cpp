/*
 * Tests dayLines, which picks the stored lines of one date and one segment code and turns them
 * into text cells. Also tests plainNumber, which writes a double without exponent, trailing zeros
 * or a minus on zero.
 */
#include "BranchDbFixture.h"
#include "balances/DayTransactions.h"
#include "balances/PlainNumber.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::balances;
using vantora::test::Line;

namespace {

// Gathers one text field from every line through a pointer to member, so a whole column compares
// in one check.
QStringList column(const std::vector<DayLine>& lines, QString DayLine::*field)
{
    QStringList out;
    for (const auto& l : lines)
        out << l.*field;
    return out;
}

} // namespace

TEST(DayTransactions, LinesOfTheDateAndSegmentOfEveryBranchByAccountAsStored)
{
    test::BranchDb b;
    b.add(Line{"2007-11-07", "B2", "D", 10, "CM", "first of B2"});
    b.add(Line{"2007-11-07", "A1", "C", 20, "CM", QString("A1"), QString(), QString(), 99});
    b.add(Line{"2007-11-06", "A0", "D", 30, "CM", "day before"});
    b.add(Line{"2007-11-07", "A5", "D", 40, "BM", "other segment"});
    b.add(Line{"2007-11-07", "B2", "C", 50, "CM", "second of B2"});
    b.add(Line{"2007-11-07", "B1", "D", 60, "CM", "between"});

    const auto cm = dayLines(b.db(), QDate(2007, 11, 7), QStringLiteral("CM"));
    // Lines sort by account and keep their stored order within an account, so B2's two lines stay
    // as added. A1 carries branch 99 and still shows, so branches are not filtered. Dates are
    // day/month/year without leading zeros.
    EXPECT_EQ(column(cm, &DayLine::desc1), (QStringList{"A1", "between", "first of B2", "second of B2"}));
    EXPECT_EQ(column(cm, &DayLine::date), (QStringList{"7/11/2007", "7/11/2007", "7/11/2007", "7/11/2007"}));

    // Only A5 is BM, and the 2007-11-06 line is dropped by its date.
    EXPECT_EQ(dayLines(b.db(), QDate(2007, 11, 7), QStringLiteral("BM")).size(), 1u);
    for (const char* seg : {"FO", "BF", "FOC", "MCX"})
        EXPECT_TRUE(dayLines(b.db(), QDate(2007, 11, 7), QLatin1String(seg)).empty()) << seg;
}

TEST(DayTransactions, CellsHoldTheValuesAsPlainText)
{
    test::BranchDb b;
    // The nullopt third narration field becomes an empty desc2 cell.
    b.add(Line{"2008-02-29", "A1", "D", 1500, "MCX", QString("NARR"), std::nullopt, QString("X")});
    b.add(Line{"2008-02-29", "A2", "C", 1234.5, "MCX"});
    const auto lines = dayLines(b.db(), QDate(2008, 2, 29), QStringLiteral("MCX"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].date, "29/2/2008");
    EXPECT_EQ(lines[0].acno, "A1");
    EXPECT_EQ(lines[0].sou, "D");
    // val is optional, so it is dereferenced before formatting.
    EXPECT_EQ(plainNumber(*lines[0].val), "1500");
    EXPECT_EQ(lines[0].desc1, "NARR");
    EXPECT_EQ(lines[0].desc2, "");
    EXPECT_EQ(lines[0].desc3, "X");
    EXPECT_EQ(plainNumber(*lines[1].val), "1234.5");
}

TEST(DayTransactions, PlainNumberText)
{
    // 0.1 + 0.2 is not exactly 0.3 in binary yet must print "0.3". -0.0 prints without a sign, and
    // 1e15 is written out in full.
    const struct {
        double value;
        const char* text;
    } cases[] = {{1500, "1500"}, {1234.5, "1234.5"}, {0.1 + 0.2, "0.3"}, {-12.25, "-12.25"},
                 {0, "0"},       {-0.0, "0"},       {1e15, "1000000000000000"}, {12, "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(plainNumber(c.value), QLatin1String(c.text)) << c.value;
}
