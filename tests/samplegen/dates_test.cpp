/*
 * Checks the dates the generator writes and the calendar helpers behind them. One branch is
 * generated in ISO style and one in day-first style from the same options, and every listed date
 * field must parse in each and name the same day. The transaction span and the weekday rule are
 * checked for several as-on days, including a leap day.
 */
#include "SampleFiles.h"
#include "samplegen/CivilDate.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::test;
using samplegen::Day;

namespace {

// Every date field the loads read as a date (and the bill date the bill view reads as one).
struct DateField {
    const char* file;
    // Zero-based position of the field among the comma-split fields of a line.
    std::size_t field;
};
const DateField kDateFields[] = {
    {"ACMFAS.txt", 9},   {"TRANFAS.txt", 3},  {"CLIENT.txt", 35}, {"POSITION.txt", 4},
    {"ALLPARAM.txt", 0}, {"ALLPARAM.txt", 1}, {"ALLPARAM.txt", 2}, {"ALLPARAM.txt", 3},
    {"ALLPARAM.txt", 4}, {"LHTIME.txt", 6},   {"LHTIME.txt", 7},  {"BILLDET.txt", 20},
};

// Day-first text is rearranged into ISO form and passed to parseIsoDate, so both styles pass the
// same validity check; "05/04/2025" becomes "2025-04-05".
std::optional<Day> parseDayFirst(const std::string& t)
{
    // DD/MM/YYYY, two-digit day and month.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return std::nullopt;
    return samplegen::parseIsoDate(t.substr(6, 4) + "-" + t.substr(3, 2) + "-" + t.substr(0, 2));
}

} // namespace

TEST(SampleDates, EveryDateFieldParsesInBothStylesAndNamesTheSameDay)
{
    auto iso = smallBranch();
    auto dmy = smallBranch();
    dmy.dates = samplegen::DateStyle::DayFirst;
    GeneratedBranch a(iso), b(dmy);
    const Day asOn = iso.asOn;
    for (const auto& f : kDateFields) {
        SCOPED_TRACE(std::string(f.file) + " field " + std::to_string(f.field));
        const auto rowsA = a.rows(f.file), rowsB = b.rows(f.file);
        // Apart from the style the options are the same, so line i of one branch is compared with
        // line i of the other.
        ASSERT_EQ(rowsA.size(), rowsB.size());
        ASSERT_FALSE(rowsA.empty());
        for (std::size_t i = 0; i < rowsA.size(); ++i) {
            const auto dayA = samplegen::parseIsoDate(rowsA[i][f.field]);
            const auto dayB = parseDayFirst(rowsB[i][f.field]);
            ASSERT_TRUE(dayA) << rowsA[i][f.field];
            ASSERT_TRUE(dayB) << rowsB[i][f.field];
            EXPECT_EQ(*dayA, *dayB);
            // Days are integers, so the bounds allow about ten years before the as-on day and
            // under 100 days after it.
            EXPECT_GT(*dayA, asOn - 3660);
            EXPECT_LT(*dayA, asOn + 100);
        }
    }
}

TEST(SampleDates, TransactionsSpanTheYearEndingOnTheAsOnDay)
{
    for (const char* asOnText : {"2025-03-31", "2024-02-29", "2030-12-31"}) {
        SCOPED_TRACE(asOnText);
        auto o = smallBranch();
        o.asOn = *samplegen::parseIsoDate(asOnText);
        GeneratedBranch g(o);
        // first starts at the as-on day and last 1000 days before it, so real transaction dates
        // move both of them.
        Day first = o.asOn, last = o.asOn - 1000;
        for (const auto& r : g.rows("TRANFAS.txt")) {
            const Day d = *samplegen::parseIsoDate(r[3]);
            first = std::min(first, d);
            last = std::max(last, d);
            // OPBL lines are left out of the weekday check; every other transaction must fall on a
            // weekday.
            if (r[16] != "OPBL") {
                EXPECT_TRUE(samplegen::isWeekday(d)) << r[3];
            }
        }
        // The earliest transaction is exactly 364 days before the as-on day, so the span covers
        // 365 days ending on it, and the latest lies within its last three days.
        EXPECT_EQ(first, o.asOn - 364);
        EXPECT_GT(last, o.asOn - 4);
        EXPECT_LE(last, o.asOn);
        // The account master's date field must equal the as-on text, since the default ISO style
        // is used.
        for (const auto& r : g.rows("ACMFAS.txt"))
            ASSERT_EQ(r[9], asOnText);
    }
}

TEST(SampleDates, CalendarArithmetic)
{
    // dayFromCivil counts days from 1970-01-01 as day 0.
    EXPECT_EQ(samplegen::dayFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(samplegen::isoDate(samplegen::dayFromCivil(2024, 2, 29)), "2024-02-29");
    EXPECT_EQ(samplegen::weekday(samplegen::dayFromCivil(2025, 3, 31)), 1); // a Monday
    // From any day of April 2025, such as the 2nd, the last Thursday of that month is the 24th.
    EXPECT_EQ(samplegen::isoDate(samplegen::lastThursdayOfMonth(samplegen::dayFromCivil(2025, 4, 2))), "2025-04-24");
    // parseIsoDate rejects 29 February of a non-leap year, month 13 and day-first text.
    EXPECT_FALSE(samplegen::parseIsoDate("2025-02-29"));
    EXPECT_FALSE(samplegen::parseIsoDate("2025-13-01"));
    EXPECT_FALSE(samplegen::parseIsoDate("31/03/2025"));
}
