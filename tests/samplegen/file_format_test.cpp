/*
 * Checks the form of each generated file: the field count per line, CR LF endings, printable
 * single-byte text with no quotes, line counts that match the summary, and field widths that fit
 * their columns. It also checks well-formed client identities, and that TextFileWriter refuses
 * fields or lines that would break the form. Amounts are checked as paise written with two
 * decimals.
 */
#include "SampleFiles.h"
#include "samplegen/TextFileWriter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>

using namespace vantora;
using namespace vantora::test;

namespace {

// Fields per line of each file, as the load maps of the accounts database read them.
const std::map<std::string, std::size_t> kFieldCounts = {
    {"ACMFAS.txt", 18}, {"TRANFAS.txt", 26}, {"CLIENT.txt", 37}, {"FR.txt", 5},
    {"TSECU.txt", 8},   {"SECURITY.txt", 9}, {"POSITION.txt", 17}, {"ALLPARAM.txt", 5},
    {"FAS.txt", 20},    {"BROK.txt", 30},    {"HPWA.txt", 13},     {"LHTIME.txt", 8},
    {"HISIN.txt", 18},  {"BICLIENT.txt", 13}, {"BILLTRAN.txt", 19}, {"BILLDET.txt", 26},
};

// A maximum length in bytes, for one field or for all fields of a file.
struct Width {
    const char* file;
    int field; // -1: every text field of the file not named otherwise
    std::size_t max;
};

// Text widths of the tables' columns.
const Width kWidths[] = {
    {"TRANFAS.txt", 5, 8},   {"TRANFAS.txt", 6, 155}, {"TRANFAS.txt", -1, 255},
    {"ACMFAS.txt", -1, 255}, {"CLIENT.txt", 32, 50},  {"CLIENT.txt", -1, 255},
    {"FR.txt", -1, 200},     {"BROK.txt", 0, 200},    {"BROK.txt", 7, 2},
    {"BROK.txt", 9, 2},      {"BROK.txt", 23, 2},     {"BROK.txt", 29, 3},
    {"TSECU.txt", -1, 200},  {"SECURITY.txt", -1, 200}, {"POSITION.txt", -1, 200},
    {"FAS.txt", -1, 200},    {"HPWA.txt", -1, 255},   {"LHTIME.txt", -1, 255},
    {"HISIN.txt", -1, 255},  {"BICLIENT.txt", -1, 255}, {"BILLTRAN.txt", -1, 255},
    {"BILLDET.txt", -1, 255},
};

} // namespace

TEST(SampleFiles, EveryLineHasTheFieldsOfItsLoadMapAndEndsWithCrLf)
{
    GeneratedBranch g(smallBranch());
    // The sixteen names must each have an entry in the field-count table.
    ASSERT_EQ(samplegen::inputFileNames().size(), 16u);
    for (const auto& name : samplegen::inputFileNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(kFieldCounts.count(name));
        bool wellFormed = false;
        const auto rows = readRows(g.dir / name, &wellFormed);
        EXPECT_TRUE(wellFormed);
        EXPECT_FALSE(rows.empty());
        // The summary's line count for each file must agree with what is read back.
        EXPECT_EQ(static_cast<std::int64_t>(rows.size()), g.summary.linesOf(name));
        for (std::size_t i = 0; i < rows.size(); ++i)
            ASSERT_EQ(rows[i].size(), kFieldCounts.at(name)) << "line " << i + 1;
        // Single-byte text without quoting: printable ASCII, a subset of Windows-1252.
        for (const char c : readBytes(g.dir / name)) {
            // Bytes are checked as unsigned, so a byte above 0x7F cannot slip through as a
            // negative char.
            const auto u = static_cast<unsigned char>(c);
            // Double quotes are refused along with control bytes, because fields are split at
            // every comma with no quoting.
            ASSERT_TRUE((u >= 0x20 && u < 0x7F && c != '"') || c == '\r' || c == '\n') << int(u);
        }
    }
}

TEST(SampleFiles, TextFitsTheWidthsOfItsColumns)
{
    GeneratedBranch g(smallBranch());
    for (const auto& w : kWidths) {
        SCOPED_TRACE(std::string(w.file) + " field " + std::to_string(w.field));
        for (const auto& row : g.rows(w.file)) {
            for (std::size_t f = 0; f < row.size(); ++f) {
                // A width with field -1 is applied to every field of each line, including those a
                // narrower entry also covers.
                if (w.field >= 0 && static_cast<std::size_t>(w.field) != f)
                    continue;
                ASSERT_LE(row[f].size(), w.max) << row[f];
            }
        }
    }
    // The narrow columns are not just short by luck: they carry their codes.
    std::set<std::string> segments;
    // BROK field 29 holds the segment code and field 7 a Y or N flag, which fit their widths of 3
    // and 2.
    for (const auto& row : g.rows("BROK.txt")) {
        segments.insert(row[29]);
        EXPECT_TRUE(row[7] == "Y" || row[7] == "N");
    }
    // All six segment codes must appear in the small branch.
    EXPECT_EQ(segments, (std::set<std::string>{"CM", "BM", "FO", "BF", "FOC", "MCX"}));
}

TEST(SampleFiles, ClientMasterHoldsWellFormedIdentities)
{
    GeneratedBranch g(smallBranch());
    int withPan = 0, houseDp = 0;
    for (const auto& r : g.rows("CLIENT.txt")) {
        SCOPED_TRACE(r[0]);
        EXPECT_GE(r[0].size(), 5u);
        const std::string& pan = r[32];
        if (!pan.empty()) {
            ++withPan;
            ASSERT_EQ(pan.size(), 10u);
            for (int i = 0; i < 10; ++i) {
                // A PAN is five upper-case letters, four digits and a final letter, so positions 0
                // to 4 and 9 are letters and 5 to 8 are digits.
                const bool letter = i < 5 || i == 9;
                EXPECT_TRUE(letter ? std::isupper(static_cast<unsigned char>(pan[i])) : std::isdigit(static_cast<unsigned char>(pan[i])))
                    << pan;
            }
        }
        // Counts the clients whose field 3 is IN904217, which must be between 6 and 39 of the 40.
        houseDp += r[3] == "IN904217";
        EXPECT_EQ(r[33], "12");
        EXPECT_TRUE(r[36] == "0" || r[36] == "1");
    }
    // More than 30 of the 40 clients must carry a PAN, so a blank PAN is allowed but rare.
    EXPECT_GT(withPan, 30);
    EXPECT_GT(houseDp, 5);
    EXPECT_LT(houseDp, 40);
}

TEST(SampleFiles, WriterRefusesFieldsThatWouldBreakTheFormat)
{
    TempHome home;
    const std::filesystem::path p = home.root().toStdString() + "/x.txt";
    // A comma, CR, LF or a byte above 0x7F each make text throw logic_error.
    for (const char* bad : {"A,B", "line\r", "line\n", "caf\xe9"}) {
        samplegen::TextFileWriter w(p, 1);
        EXPECT_THROW(w.text(bad), std::logic_error) << bad;
    }
    // A writer made for two fields throws when a line ends after only one.
    samplegen::TextFileWriter w(p, 2);
    w.text("only one");
    EXPECT_THROW(w.endLine(), std::logic_error);
}

TEST(SampleFiles, AmountsAreWrittenWithTwoDecimals)
{
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0.00"}, {5, "0.05"}, {-7, "-0.07"}, {123456, "1234.56"}, {-100, "-1.00"},
        {INT64_MIN, "-92233720368547758.08"},
    };
    for (const auto& [p, text] : cases)
        EXPECT_EQ(samplegen::amountText(p), text);
}
