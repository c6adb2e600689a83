/*
 * Tests the loader's conversion of one text field into the value a column stores, one case per
 * column type and rule, and then the order of day and month, the parsing of numbers and the change
 * from Windows-1252 to UTF-8. The helper convert builds a ColumnConverter for a single column and
 * flattens its CellValue into a string, so each case compares one string. A refusal becomes "!"
 * and its reason, a null becomes "<null>", a number becomes "#" and its %g form, and text is
 * returned as stored. Every converter gets the same fixed today.
 */
#include "accountsdb/loader/ColumnRules.h"
#include "accountsdb/loader/Cp1252.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace vantora::loader;

namespace {
// The date that empty fields take under DI and DU, and blanks-only fields under BD, so cases
// expecting "2024-03-15" follow from this value.
const Ymd kToday{2024, 3, 15};

// The value a column of `type` with `rule` stores for `field`; "!" followed by the reason
// when the field is refused.
std::string convert(ColumnType type, Rule rule, std::string_view field, int width = 255, bool dayFirst = true)
{
    // The width bounds the length check on text; the default of 255 keeps that check out of the
    // way for every case but the length test.
    ColumnDef col{"c", type, width, rule};
    ColumnConverter conv(col, kToday, dayFirst);
    CellValue v;
    std::string reason;
    // Failure is checked before null and number, so the value is never read for a refused field.
    if (!conv.convert(field, v, reason))
        return "!" + reason;
    if (v.isNull)
        return "<null>";
    if (v.isNumber) {
        // %g keeps six significant digits: 2147483647 prints as 2.14748e+09 and -1234.50 as
        // -1234.5, which is how the number cases below are written.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", v.number);
        return std::string("#") + buf;
    }
    return std::string(v.text);
}
} // namespace

struct RuleCase {
    const char* what;
    ColumnType type;
    Rule rule;
    const char* field;
    const char* stored; // "#n" a number, "!..." refused with a reason starting so
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.what;
}

class ColumnRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(ColumnRuleTest, StoresWhatTheRuleGives)
{
    const RuleCase& c = GetParam();
    const std::string got = convert(c.type, c.rule, c.field);
    // rfind(x, 0) == 0 tests for a prefix, so a refused case names only the start of the reason it
    // expects.
    if (c.stored[0] == '!') {
        EXPECT_EQ(got.rfind(c.stored, 0), 0u) << c.what << ": " << got;
    } else {
        EXPECT_EQ(got, c.stored) << c.what;
    }
}

// Empty and blanks-only part ways by rule: N turns "" into 0 but refuses "   ", BN turns "  " into
// 0, TT and BT turn either into one blank, and HMS turns " " into no value at all.
INSTANTIATE_TEST_SUITE_P(
    Rules, ColumnRuleTest,
    testing::Values(
        RuleCase{"T empty is one blank", ColumnType::Text, Rule::T, "", " "},
        RuleCase{"T keeps blanks around and inside", ColumnType::Text, Rule::T, "  a b  ", "  a b  "},
        RuleCase{"T blanks only kept", ColumnType::Text, Rule::T, "   ", "   "},
        RuleCase{"TT trims", ColumnType::Text, Rule::TT, "  Ravi Kumar  ", "Ravi Kumar"},
        RuleCase{"TT empty is one blank", ColumnType::Text, Rule::TT, "", " "},
        RuleCase{"TT blanks only is one blank", ColumnType::Text, Rule::TT, "    ", " "},
        RuleCase{"N empty is 0", ColumnType::Double, Rule::N, "", "#0"},
        RuleCase{"N number with blanks and sign", ColumnType::Double, Rule::N, " -1234.50 ", "#-1234.5"},
        RuleCase{"N blanks only is not empty and fails", ColumnType::Double, Rule::N, "   ", "!\"   \" is not a number"},
        RuleCase{"N text fails", ColumnType::Double, Rule::N, "12x", "!\"12x\" is not a number"},
        RuleCase{"Z empty in a number column is 0", ColumnType::Double, Rule::Z, "", "#0"},
        RuleCase{"Z empty in a text column is \"0\"", ColumnType::Text, Rule::Z, "", "0"},
        RuleCase{"Z text column keeps the field", ColumnType::Text, Rule::Z, " 12 ", " 12 "},
        RuleCase{"DI empty is today", ColumnType::Date, Rule::DI, "", "2024-03-15"},
        RuleCase{"DU empty is today", ColumnType::Date, Rule::DU, "", "2024-03-15"},
        RuleCase{"DI date and time gives the date", ColumnType::Date, Rule::DI, "2023-12-31 17:45:00", "2023-12-31"},
        RuleCase{"DU day first", ColumnType::Date, Rule::DU, "05/04/2024", "2024-04-05"},
        RuleCase{"DU short day and month with time", ColumnType::Date, Rule::DU, "5/4/2024 10:30:00", "2024-04-05"},
        RuleCase{"DU month out of range", ColumnType::Date, Rule::DU, "05/13/2024", "!\"05/13/2024\" is not a date"},
        RuleCase{"DU day out of range", ColumnType::Date, Rule::DU, "2023-02-29", "!\"2023-02-29\" is not a date"},
        RuleCase{"DU blanks only fails", ColumnType::Date, Rule::DU, "  ", "!\"  \" is not a date"},
        RuleCase{"BT blanks only is one blank", ColumnType::Text, Rule::BT, "   ", " "},
        RuleCase{"BT empty is one blank", ColumnType::Text, Rule::BT, "", " "},
        RuleCase{"BT keeps blanks around text", ColumnType::Text, Rule::BT, " a ", " a "},
        RuleCase{"BN blanks only is 0", ColumnType::Double, Rule::BN, "  ", "#0"},
        RuleCase{"BN text fails", ColumnType::Double, Rule::BN, "x", "!\"x\" is not a number"},
        RuleCase{"BD blanks only is today", ColumnType::Date, Rule::BD, "  ", "2024-03-15"},
        RuleCase{"BD reads a date", ColumnType::Date, Rule::BD, "31/01/2024", "2024-01-31"},
        RuleCase{"HMS five digits get a leading zero", ColumnType::Text, Rule::HMS, "93015", "09:30:15"},
        RuleCase{"HMS six digits", ColumnType::Text, Rule::HMS, "235959", "23:59:59"},
        RuleCase{"HMS blanks only is no value", ColumnType::Text, Rule::HMS, " ", "<null>"},
        RuleCase{"HMS not a number fails", ColumnType::Text, Rule::HMS, "9:30", "!\"9:30\" is not a time"},
        RuleCase{"Long rounds a half to even", ColumnType::Long, Rule::N, "2.5", "#2"},
        RuleCase{"Long largest", ColumnType::Long, Rule::N, "2147483647", "#2.14748e+09"},
        RuleCase{"Long beyond 32 bits fails", ColumnType::Long, Rule::N, "2147483648", "!\"2147483648\" is not a whole number"},
        RuleCase{"Integer beyond 16 bits fails", ColumnType::Integer, Rule::N, "-32769", "!\"-32769\" is not a whole number"},
        RuleCase{"Integer empty is 0", ColumnType::Integer, Rule::N, "", "#0"}));

TEST(ColumnRules, TextLongerThanItsColumnIsRefused)
{
    EXPECT_EQ(convert(ColumnType::Text, Rule::T, "ABCDEFGH", 8), "ABCDEFGH");
    // Nine characters against a width of 8 is refused; eight fits exactly.
    EXPECT_EQ(convert(ColumnType::Text, Rule::T, "ABCDEFGHI", 8), "!\"ABCDEFGHI\" is longer than 8 characters");
    // TT measures the trimmed text.
    EXPECT_EQ(convert(ColumnType::Text, Rule::TT, "  AB  ", 2), "AB");
    // One Windows-1252 byte is one character, though it takes more bytes in the database.
    EXPECT_EQ(convert(ColumnType::Text, Rule::T, "\xE9\xE9", 2), "\xC3\xA9\xC3\xA9");
}

TEST(ColumnRules, DayAndMonthOrderFollowsTheSetting)
{
    struct Case {
        const char* field;
        const char* dayFirst;
        const char* monthFirst;
    };
    // "!" means the field is refused under that order: 13 cannot be a month, and 29/02/2024 is a
    // real day only when read day first, since 2024 is a leap year.
    const Case cases[] = {
        {"05/04/2024", "2024-04-05", "2024-05-04"},
        {"5-4-2024", "2024-04-05", "2024-05-04"},
        {"05.04.2024", "2024-04-05", "2024-05-04"},
        {"13/04/2024", "2024-04-13", "!"},
        {"04/13/2024", "!", "2024-04-13"},
        {"2024-04-05", "2024-04-05", "2024-04-05"}, // year first is never ambiguous
        {"29/02/2024", "2024-02-29", "!"},
    };
    for (const Case& c : cases) {
        for (const bool dayFirst : {true, false}) {
            const std::string want = dayFirst ? c.dayFirst : c.monthFirst;
            // The width of 255 only fills the argument that comes before dayFirst.
            const std::string got = convert(ColumnType::Date, Rule::DU, c.field, 255, dayFirst);
            if (want == "!") {
                // The bare "!" prefix accepts any refusal, whatever its reason.
                EXPECT_EQ(got.rfind("!", 0), 0u) << c.field << " dayFirst=" << dayFirst;
            } else {
                EXPECT_EQ(got, want) << c.field << " dayFirst=" << dayFirst;
            }
        }
    }
}

TEST(ColumnRules, NumbersAsTheOldEngineReadThem)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Accepted are an optional sign, a point with digits on only one side, an exponent and blanks
    // around the number; refused are commas, hex, inf and nan, an exponent without digits, 1e999,
    // which is beyond the range of a double, and blanks inside the number.
    const Case cases[] = {
        {"0", 0.0},       {"12", 12.0},     {"+7", 7.0},        {"-0.25", -0.25}, {".5", 0.5},
        {"5.", 5.0},      {"1E3", 1000.0},  {"2.5e-2", 0.025},  {" 42 ", 42.0},   {"", std::nullopt},
        {" ", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"1,000", std::nullopt},
        {"0x10", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e", std::nullopt},
        {"1e999", std::nullopt}, {"--1", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = parseNumber(c.text);
        // ASSERT ends the test at the first case whose presence differs, so the optional values
        // are dereferenced only when both hold one.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.value) << c.text;
        }
    }
}

TEST(ColumnRules, WindowsTextBecomesUtf8)
{
    std::string out;
    // 0x81 has no character in Windows-1252 and comes out as C2 81, the UTF-8 of the code point
    // with that same number.
    cp1252ToUtf8("a\x80\xA3\xFF\x81", out);
    EXPECT_EQ(out, "a\xE2\x82\xAC\xC2\xA3\xC3\xBF\xC2\x81");
    EXPECT_TRUE(isAscii("plain text, long enough to pass eight bytes"));
    // The one high byte sits at the end of the string, after the first eight bytes.
    EXPECT_FALSE(isAscii("plain text, long enough\xE9"));
}
