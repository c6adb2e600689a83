/*
 * Feeds the generated sample files into the real database builds and checks that they load. The
 * accounts build reads the archive, and the holding and receipt builds read their loose files,
 * each in both date styles. Row counts in the built databases are compared with the generator's
 * summary, and SQL checks that balances, dates and references agree.
 */
#include "SampleFiles.h"
#include "DbRows.h"
#include "accountsdb/AccountsBuilder.h"
#include "holdings/HoldingBuild.h"
#include "holdings/ReceiptBuild.h"
#include "platform/Db.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::test;

namespace {

// Returns the first column of the first row, or -1 when no row comes back, so an empty result
// never matches a real count.
std::int64_t count(db::Database& d, const char* sql)
{
    auto s = d.prepare(sql);
    return s.step() ? s.getInt(0) : -1;
}

} // namespace

// The generated files are what the accounts database build reads: every line loads, in
// either style of dates, and the loaded balances still add up.
TEST(SampleBuild, TheAccountsBuildLoadsTheGeneratedBranch)
{
    // Both styles run, so the build's date reading is tried on ISO and on day-first text, while
    // b.dayFirst stays true for both.
    for (const auto style : {samplegen::DateStyle::Iso, samplegen::DateStyle::DayFirst}) {
        SCOPED_TRACE(style == samplegen::DateStyle::Iso ? "ISO dates" : "day-first dates");
        TempHome home;
        auto o = smallBranch();
        o.dates = style;
        const std::filesystem::path data = home.data().toStdString();
        // The archive and its scratch files both go into the data folder, where the build looks
        // for its input.
        const auto summary = samplegen::writeSampleArchive(o, data, data);

        accountsdb::BuildOptions b;
        b.dataDir = home.data();
        b.branch = QStringLiteral("012");
        b.key = QStringLiteral("tubrek");
        // Today is the last day of the financial year that the date check below bounds, from
        // 2024-04-01 to 2025-03-31.
        b.today = QDate(2025, 3, 31);
        b.dayFirst = true;
        const auto r = accountsdb::buildAccountsDatabase(b);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Only the archive path is checked: the build removes it once loaded.
        EXPECT_FALSE(std::filesystem::exists(summary.archive)); // cleaned up after the build

        auto d = db::Database::openExisting(accountsdb::accountsDatabasePath(home.data(), "012"), "tubrek");
        // Each generated TRANFAS line must become exactly one row, so the count equals the lines
        // option.
        EXPECT_EQ(count(d, "SELECT count(*) FROM TRANFAS"), o.lines);
        EXPECT_EQ(count(d, "SELECT count(*) FROM ACMFAS"), summary.linesOf("ACMFAS.txt"));
        EXPECT_EQ(count(d, "SELECT count(*) FROM BR_BILLTRANS"), summary.linesOf("BILLTRAN.txt"));
        // No transaction may fall outside that year in either date style, so a day-first date
        // misread as month-first would show up here.
        EXPECT_EQ(count(d, "SELECT count(*) FROM TRANFAS WHERE date1 < '2024-04-01' OR date1 > '2025-03-31'"), 0);
        // Closing balance against the lines, in paise, per account and segment.
        EXPECT_EQ(count(d, "SELECT count(*) FROM ACMFAS a WHERE round(a.clb * 100) <> "
                           "(SELECT coalesce(round(sum(CASE t.sou WHEN 'C' THEN t.val ELSE -t.val END) * 100), 0) "
                           "FROM TRANFAS t WHERE t.acno = a.acno AND t.segcode = a.segcode)"),
                  0);
        // Every holding names a security and an account type the holding listing can show.
        EXPECT_EQ(count(d, "SELECT count(*) FROM PR_HOLDPWA"),
                  count(d, "SELECT count(*) FROM PR_HOLDPWA p, ISIN i, ACTYPE t "
                           "WHERE i.isin = p.isin_no AND p.ac_type = t.ac_type"));
    }
}

// The generated holding and receipt files load into their databases with nothing left empty.
TEST(SampleBuild, TheHoldingAndReceiptBuildsLoadTheGeneratedBranch)
{
    for (const auto style : {samplegen::DateStyle::Iso, samplegen::DateStyle::DayFirst}) {
        SCOPED_TRACE(style == samplegen::DateStyle::Iso ? "ISO dates" : "day-first dates");
        TempHome home;
        auto o = smallBranch();
        o.dates = style;
        const std::filesystem::path data = home.data().toStdString();
        // The first of the three folders is left empty, so only the holding and receipt sets are
        // written, both into the data folder.
        const auto summary = samplegen::writeSampleSets(o, {{}, data, data});

        holdings::BuildOptions b;
        b.dataDir = home.data();
        b.branch = QStringLiteral("012");
        b.key = QStringLiteral("tubrek");
        b.today = QDate(2025, 4, 1);
        const auto hold = holdings::buildHoldingDatabase(b);
        ASSERT_TRUE(hold.ok) << hold.message.toStdString();
        // Warnings fail the test as well, so every generated line has to load without complaint.
        EXPECT_TRUE(hold.warnings.isEmpty()) << hold.warnings.join('\n').toStdString();
        const auto rcpt = holdings::buildReceiptDatabase(b);
        ASSERT_TRUE(rcpt.ok) << rcpt.message.toStdString();
        EXPECT_TRUE(rcpt.warnings.isEmpty()) << rcpt.warnings.join('\n').toStdString();
        // The data folder must list exactly the two new databases.
        EXPECT_EQ(dataFiles(home), (QStringList{"HOLD012.mdb", "RCPT012.mdb"}));

        auto h = db::Database::openExisting(home.data() + "/HOLD012.mdb", "tubrek");
        EXPECT_EQ(count(h, "SELECT count(*) FROM HOLD012"), summary.holdingLines);
        // Every holding row carries the extract date 2025-03-31 and a time of the form 0_:__:__,
        // with a single hour digit after a zero.
        EXPECT_EQ(count(h, "SELECT count(*) FROM HOLD012 WHERE date <> '2025-03-31' OR time NOT LIKE '0_:__:__'"), 0);
        auto r = db::Database::openExisting(home.data() + "/RCPT012.mdb", "tubrek");
        for (const auto& [name, lines] : summary.receiptFiles) {
            // Each receipt table is named as its file without the four-character extension, so
            // "ISIN.txt" is counted in table ISIN.
            const std::string table = name.substr(0, name.size() - 4);
            EXPECT_EQ(count(r, ("SELECT count(*) FROM \"" + table + "\"").c_str()), lines) << name;
        }
    }
}
