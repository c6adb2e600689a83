/*
 * Checks the report formatters against tables of inputs and expected texts: FormatAmount for
 * doubles and for Money, PadText, FileNameOfPath, NumberText and DrCr. Each table test loops over
 * its cases and streams the inputs into the failure message, so a failing row names itself. The
 * last test compares decimalText15's digit layout with what snprintf's "%.14e" writes for chosen,
 * random-paise and random-bit doubles. It reduces both to significant digits and the power of ten
 * of the first digit before comparing them.
 */
#include "QStringPrint.h"
#include "reports/DecimalText.h"
#include "reports/Formatters.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace vantora::reports;

namespace {

// Leading padding spelled out as a count, so a case shows how wide its text is: at width 15,
// "12,34,567.89" has 12 characters and needs blanks(3).
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

struct AmountCase {
    double amount;
    int width;
    int decimals;
    QString expected;
};

} // namespace

TEST(FormatAmount, TableOfCases)
{
    // The expected texts group the last three integer digits, then pairs. An amount too wide for
    // its width becomes one right-aligned "*": -123456789 needs "-12,34,56,789.00", 16 characters,
    // so width 15 gives blanks(14) + "*". The double nearest 2.675 lies below it, so 2.675 prints
    // 2.67.
    const AmountCase cases[] = {
        {1234567.891, 15, 2, blanks(3) + "12,34,567.89"},
        {-1234567.891, 15, 2, blanks(2) + "-12,34,567.89"},
        {0, 15, 2, blanks(11) + "0.00"},
        {-0.0, 15, 2, blanks(11) + "0.00"},
        {0.29, 15, 2, blanks(11) + "0.29"},
        {0.5, 15, 2, blanks(11) + "0.50"},
        {2.675, 15, 2, blanks(11) + "2.67"},
        {-0.004, 15, 2, blanks(10) + "-0.00"},
        {-0.5, 15, 2, blanks(10) + "-0.50"},
        {1234, 15, 2, blanks(7) + "1,234.00"},
        {12345, 15, 2, blanks(6) + "12,345.00"},
        {123456, 15, 2, blanks(4) + "1,23,456.00"},
        {12345678, 15, 2, blanks(1) + "1,23,45,678.00"},
        {123456789, 15, 2, "12,34,56,789.00"},
        {-12345678, 15, 2, "-1,23,45,678.00"},
        {-123456789, 15, 2, blanks(14) + "*"},
        {1234567890, 15, 2, blanks(14) + "*"},
        {1234567890, 20, 2, blanks(3) + "1,23,45,67,890.00"},
        {1234567.891, 12, 2, "12,34,567.89"},
        {1234567.891, 11, 2, blanks(10) + "*"},
        {1234.99, 10, 0, blanks(5) + "1,234"},
        {1234.5, 12, 3, blanks(3) + "1,234.500"},
        {0.29, 6, 1, blanks(3) + "0.2"},
        {-0.4, 5, 0, blanks(3) + "-0"},
        {999, 4, 0, " 999"},
        {0.1 + 0.2, 8, 2, blanks(4) + "0.30"},
        // One positional text gives both the integer digits and the decimals.
        {99.99999999999999, 15, 2, blanks(9) + "100.00"},
        {-99.99999999999999, 15, 2, blanks(8) + "-100.00"},
        {0.1 + 0.2 - 0.3, 15, 2, blanks(11) + "0.00"},
        {1e15, 26, 2, "1,00,00,00,00,00,00,000.00"},
        {1.5e-7, 8, 2, blanks(4) + "0.00"},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(FormatAmount(c.amount, c.width, 1, c.decimals), c.expected)
            << "amount " << c.amount << " width " << c.width << " decimals " << c.decimals;
}

// The length holds for every width tried, including 1, and for NaN.
TEST(FormatAmount, ResultIsAlwaysTheWidth)
{
    for (int width : {1, 2, 12, 13, 14, 15, 20, 22})
        for (double a : {0.0, -1.0, 1234567.891, 1e12, -5e-9, std::nan("")})
            EXPECT_EQ(FormatAmount(a, width, 1, 2).size(), width) << a << " in " << width;
}

TEST(FormatAmount, ExactAmountsPrintTheirOwnDigits)
{
    // Ten additions of 0.10 must print exactly 1.00, which the Money sum is expected to keep.
    Money tenCredits;
    for (int i = 0; i < 10; ++i)
        tenCredits += Money::fromDouble(0.10);
    // In the expected texts, fromUnits(123456789134) prints 12345678.91 and
    // fromUnits(-123456789199) prints -12345678.91. The digits past the second decimal are
    // dropped, not rounded, and -1 unit still shows its sign.
    const struct {
        Money amount;
        int width;
        int decimals;
        QString expected;
    } cases[] = {
        {tenCredits, 8, 2, blanks(4) + "1.00"},
        {Money::fromUnits(-1), 8, 2, blanks(3) + "-0.00"},
        {Money::fromUnits(0), 8, 2, blanks(4) + "0.00"},
        {Money::fromUnits(123456789134), 15, 2, blanks(1) + "1,23,45,678.91"},
        {Money::fromUnits(-123456789199), 15, 2, "-1,23,45,678.91"},
        {Money::fromDouble(2.675), 15, 2, blanks(11) + "2.67"},
        {Money::fromDouble(1234.5), 12, 3, blanks(3) + "1,234.500"},
        {Money::fromDouble(1234.99), 10, 0, blanks(5) + "1,234"},
        {Money::fromDouble(1234567890), 15, 2, blanks(14) + "*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmount(c.amount, c.width, 1, c.decimals), c.expected) << c.amount.units();
}

// With cut set, an overlong text keeps its first width characters. Without it, the text becomes
// "*" padded to the width. Leading spaces are kept either way.
TEST(PadText, TableOfCases)
{
    const struct {
        QString text;
        int width;
        bool cut;
        QString expected;
    } cases[] = {
        {"", 4, true, "    "},
        {"", 4, false, "    "},
        {"AB", 4, true, "AB  "},
        {"ABCD", 4, true, "ABCD"},
        {"ABCD", 4, false, "ABCD"},
        {"ABCDE", 4, true, "ABCD"},
        {"ABCDE", 4, false, "*   "},
        {"O'BRIEN TRADERS", 6, false, "*     "},
        {" X", 3, true, " X "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadText(c.text, c.width, c.cut), c.expected) << c.text.toStdString() << " " << c.width;
}

// Both backslash and slash separate folders. A path ending in a separator has no file name.
TEST(FileNameOfPath, TableOfCases)
{
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {"C:\\VBTEMP\\RecPrnFile.txt", "RecPrnFile.txt"},
        {"C:\\CMDBS.TXT", "CMDBS.TXT"},
        {"C:\\VBTEMP\\", ""},
        {"/home/u/.local/share/vantora/CMLEDGER.TXT", "CMLEDGER.TXT"},
        {"/home/u/drives/C/", ""},
        {"CMLEDGER.TXT", "CMLEDGER.TXT"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameOfPath(c.path), c.expected) << c.path.toStdString();
}

// Integers print without ".0" or an exponent, even at 2e16. Negative zero prints "0", and 0.1 +
// 0.2 prints "0.3" rather than its full binary digits.
TEST(NumberText, TableOfCases)
{
    const struct {
        double value;
        QString expected;
    } cases[] = {{100234, "100234"}, {0, "0"}, {-0.0, "0"}, {-3, "-3"}, {1.5, "1.5"}, {0.1 + 0.2, "0.3"},
                 {123456789012345.0, "123456789012345"}, {2e16, "20000000000000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

// Any negative value is Dr and any positive one Cr. Zero, including -0.0 and an empty Money, gives
// two spaces.
TEST(DrCr, TableOfCases)
{
    EXPECT_EQ(DrCr(-0.01), "Dr");
    EXPECT_EQ(DrCr(0.01), "Cr");
    EXPECT_EQ(DrCr(0.0), "  ");
    EXPECT_EQ(DrCr(-0.0), "  ");
    EXPECT_EQ(DrCr(Money::fromUnits(-1)), "Dr");
    EXPECT_EQ(DrCr(Money::fromUnits(1)), "Cr");
    EXPECT_EQ(DrCr(Money()), "  ");
}

namespace {

// A number's significant digits (no zeros at either end) and the power of ten of the first.
struct Significant {
    std::string digits;
    int exponent = 0;
    bool operator==(const Significant&) const = default;
};

// Each leading zero removed lowers the exponent by one, while trailing zeros go without changing
// it. For example, "00120" with exponent 2 becomes "12" with exponent 0. All zeros give empty
// digits and exponent 0.
Significant trimmed(std::string digits, int exponent)
{
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return {};
    digits = digits.substr(first, digits.find_last_not_of('0') + 1 - first);
    return {digits, exponent - static_cast<int>(first)};
}

// As printf's "%.14e" writes |x|.
Significant ofPrintf(double x)
{
    // "%.14e" keeps 15 significant digits. Even the largest double, "1.79769313486232e+308", fits
    // in 40 characters.
    char text[40];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(x));
    std::string s(text);
    const size_t e = s.find('e');
    // The leading digit joins the 14 after the point, skipping the '.'. For 2.675,
    // "2.67500000000000e+00" gives "2675" with exponent 0.
    return trimmed(s.substr(0, 1) + s.substr(2, e - 2), std::atoi(s.c_str() + e + 1));
}

// As decimalText15 lays |x| out.
Significant ofDecimalText(const DecimalText& t)
{
    // The first integer character sits at power integer.size()-1. Integer "0" with fraction "05"
    // gives "005" at 0, which trims to "5" at -2.
    return trimmed(t.integer + t.fraction, static_cast<int>(t.integer.size()) - 1);
}

} // namespace

// Every amount, number and Money read from a double goes through these digits: they are
// printf's, for amounts in paise up to a lakh crore, halves that round, and doubles of every
// size.
TEST(DecimalText, FifteenDigitsAsPrintfRoundsThem)
{
    // Fixed edge values: a half that rounds, a near-100 value, amounts around 15 digits, the
    // smallest subnormal and the largest double.
    std::vector<double> values = {2.675, 0.1 + 0.2, 99.99999999999999, 999999999999999.4, 1e15 + 0.5, 5e-324,
                                  1.7976931348623157e308, 0.000123456789012345678, 123.456e-10, 1e21};
    // A fixed seed makes every run test the same values, so a failure repeats.
    std::mt19937_64 random(20250401);
    std::uniform_int_distribution<std::int64_t> paise(-100000000000000, 100000000000000);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 100000; ++i) {
        values.push_back(static_cast<double>(paise(random)) / 100);
        // Values ending in a half at the fourth decimal, where rounding to 15 digits is most
        // sensitive.
        values.push_back(static_cast<double>(paise(random) % 100000) / 1000 + 0.0005);
        // Random bit patterns cover every exponent. Infinities and NaN are skipped, since they
        // have no digits to compare.
        const double any = std::bit_cast<double>(bits(random));
        if (std::isfinite(any))
            values.push_back(any);
    }
    for (const double x : values) {
        const DecimalText t = decimalText15(x);
        ASSERT_TRUE(ofDecimalText(t) == ofPrintf(x)) << x << ": " << t.integer << "." << t.fraction;
        // The layout is also checked for form: no leading zero except a lone "0", and no trailing
        // fraction zero.
        ASSERT_TRUE(t.integer == "0" || t.integer[0] != '0') << x;
        ASSERT_TRUE(t.fraction.empty() || t.fraction.back() != '0') << x;
    }
}
