/*
 * Checks the text forms of numbers used by the reports: the two-decimal texts and the whole cents
 * behind them, the default number text with its switch to exponent form, and the reading of text
 * back into a number. Each test walks a table of inputs against expected outputs.
 */
#include "reports/ValueText.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vantora;

TEST(ValueText, TwoDecimalFormsRoundTheFifteenDigitTextHalfAwayFromZero)
{
    struct Case {
        double value;
        const char* fixed;      // "0.00", "Fixed", "#####0.00"
        const char* pointFirst; // "######.00"
        int64_t cents;
    };
    // The cases pin half-away-from-zero rounding on values whose binary form lies just below the
    // half, such as 2.675. They also show that a value which rounds to zero loses its minus sign,
    // so -0.004 gives "0.00".
    const Case cases[] = {
        {2.675, "2.68", "2.68", 268},          // 2.67499999999999982 in binary
        {-2.675, "-2.68", "-2.68", -268},
        {1.005, "1.01", "1.01", 101},
        {0.125, "0.13", ".13", 13},
        {0.5, "0.50", ".50", 50},
        {-0.5, "-0.50", "-.50", -50},
        {0, "0.00", ".00", 0},
        {-0.004, "0.00", ".00", 0},            // no minus on a zero
        {0.006, "0.01", ".01", 1},
        {0.995, "1.00", "1.00", 100},
        {99.99999999999999, "100.00", "100.00", 10000},
        {1234567.5, "1234567.50", "1234567.50", 123456750},
        {-9999999.995, "-10000000.00", "-10000000.00", -1000000000},
        {12, "12.00", "12.00", 1200},
        {1e20, "100000000000000000000.00", "100000000000000000000.00", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        EXPECT_EQ(fixed2Text(c.value), c.fixed);
        EXPECT_EQ(pointFixed2Text(c.value), c.pointFirst);
        // 1e20 in cents does not fit the cent count, so for that case only the two texts are
        // checked and its 0 cents is never compared.
        if (c.value != 1e20) {
            EXPECT_EQ(roundedCents(c.value), c.cents);
        }
    }
    // centsText puts the minus before the leading zero, so -5 cents reads "-0.05".
    EXPECT_EQ(centsText(-5), "-0.05");
    EXPECT_EQ(centsText(123456750), "1234567.50");
    EXPECT_EQ(centsText(0), "0.00");
}

TEST(ValueText, DefaultNumberText)
{
    // Fifteen significant digits stay plain, while 1e15 switches to "1E+15" and 0.00000025 to
    // "2.5E-07". Binary noise such as 0.1 + 0.2 or 36825.000000000004 is dropped from the text.
    const std::pair<double, const char*> numbers[] = {
        {0.05, "0.05"}, {12, "12"}, {0, "0"}, {-0.0, "0"}, {-1.5, "-1.5"}, {0.1 + 0.2, "0.3"},
        {123456789012345, "123456789012345"}, {1e15, "1E+15"}, {2.5e20, "2.5E+20"}, {0.00001, "0.00001"},
        {0.00000025, "2.5E-07"}, {1234.5678, "1234.5678"}, {36825.000000000004, "36825"},
    };
    for (const auto& [v, text] : numbers)
        EXPECT_EQ(numberText(v), text) << text;
}

TEST(ValueText, NumbersReadBack)
{
    // Surrounding spaces and grouping commas are accepted, so "12,34,567.50" gives 1234567.5.
    // Empty or blank text, letters, exponent form and a bare minus give no value.
    const std::pair<const char*, std::optional<double>> texts[] = {
        {"0", 0.0},        {"0.00", 0.0},  {" 12.5 ", 12.5}, {"-3", -3.0},     {"12,34,567.50", 1234567.5},
        {".5", 0.5},       {"", std::nullopt}, {" ", std::nullopt}, {"abc", std::nullopt}, {"1e5", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& [text, value] : texts)
        EXPECT_EQ(numberFromText(text), value) << text;
}
