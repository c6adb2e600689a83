/*
 * Runs the ledger request against small case databases and checks what it gives back. The checks
 * cover whole statement files compared with each case's expected file, the OB work table and the
 * opening balance, and the NoRecord and NoData answers with what they leave in the output file.
 * They also cover Failed results when the path cannot be written, the disk is full or a table is
 * gone. Each test builds its database in a fresh TempHome, from a LedgerCase folder or from
 * makeReportsDatabase. All but one call runLedgerRequest; that one calls fillOpeningBalance alone.
 */
#include "LedgerCase.h"
#include "QStringPrint.h"
#include "FileSizeLimit.h"
#include "TempHome.h"
#include "reports/ledger/LedgerRequest.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::reports;

namespace {

LedgerResult runCase(const test::LedgerCase& c, db::Database& db, const QString& path)
{
    // Builds the request in the order account, segment, from, to, path, taking the account and
    // segment from the case's request values and the two dates from its from and to entries.
    return runLedgerRequest(db, {c.request.value("account"), c.request.value("segment"), c.date("from"), c.date("to"), path});
}

} // namespace

// Each case folder holds a small database, the request and the whole file it must give.
TEST(LedgerStatement, WholeFilesOfEachCase)
{
    // Each case gets its own TempHome and database, so no file or table from one case reaches the
    // next.
    for (const char* name : {"cm_narrations_and_zero_balance", "fo_carried_over_pages", "mcx_credit_opening"}) {
        test::TempHome home;
        const test::LedgerCase c{QLatin1String(name)};
        db::Database db = c.makeDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
        const QString out = home.path(QStringLiteral("LEDGER.TXT"));
        const LedgerResult r = runCase(c, db, out);
        ASSERT_EQ(r.outcome, LedgerResult::Written) << name << ": " << r.message.toStdString();
        // compareWithExpected gives an empty string when the written file matches, and anything
        // else fails the check with the case name.
        EXPECT_EQ(test::compareWithExpected(out, c.file(QStringLiteral("expected.txt"))), QString()) << name;
        // A second run in the same place gives the same bytes.
        ASSERT_EQ(runCase(c, db, out).outcome, LedgerResult::Written);
        // The second run writes over the first run's LEDGER.TXT, so a run that appended to an
        // existing file would fail here.
        EXPECT_EQ(test::compareWithExpected(out, c.file(QStringLiteral("expected.txt"))), QString()) << name;
    }
}

TEST(LedgerRequest, WorkTableHoldsTheExactOpeningBalance)
{
    test::TempHome home;
    const test::LedgerCase c(QStringLiteral("cm_narrations_and_zero_balance"));
    db::Database db = c.makeDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
    const LedgerResult r = runCase(c, db, home.path(QStringLiteral("L.TXT")));
    ASSERT_EQ(r.outcome, LedgerResult::Written);
    EXPECT_EQ(r.opening.account, QStringLiteral("AB'12"));
    // The opening is the credit sum less the debit sum in OB: 1000.10 - 2500.25 = -1500.15.
    EXPECT_EQ(r.opening.opening(), Money::fromDouble(-1500.15));
    // The request leaves its work in OB, one row for the account holding both sums, the opening
    // balance and the period's first and last days.
    auto q = db.prepare("SELECT ACNO, SOFCAMT, SOFDAMT, OPBAL, PERDF, PERDT FROM OB");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.getText(0), QStringLiteral("AB'12"));
    EXPECT_DOUBLE_EQ(q.getDouble(1), 1000.10);
    EXPECT_DOUBLE_EQ(q.getDouble(2), 2500.25);
    EXPECT_DOUBLE_EQ(q.getDouble(3), -1500.15);
    EXPECT_EQ(q.getText(4), QStringLiteral("2024-04-01"));
    EXPECT_EQ(q.getText(5), QStringLiteral("2024-04-30"));
    // Exactly one row: a second step finds nothing.
    EXPECT_FALSE(q.step());
}

TEST(LedgerRequest, OpeningBalanceCountsOnlyDaysBeforeThePeriod)
{
    test::TempHome home;
    const test::LedgerCase c(QStringLiteral("mcx_credit_opening"));
    db::Database db = c.makeDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
    const struct {
        QDate from;
        Money opening;
    } cases[] = {
        {QDate(2024, 9, 30), Money()},                        // the first day's lines are in the period
        {QDate(2024, 10, 1), Money::fromDouble(0.3)},         // the day before counts: 0.1 + 0.2 exactly
        {QDate(2024, 10, 2), Money::fromDouble(-0.05)},
        {QDate(2030, 1, 1), Money::fromDouble(-0.10)},
    };
    // The same database serves every from date; only the days before from count toward the
    // opening.
    for (const auto& k : cases) {
        // The end date is far past every line, so only the from date decides each opening.
        const auto ob = fillOpeningBalance(db, QStringLiteral("mx77"), QStringLiteral("MCX"), k.from, QDate(2030, 12, 31));
        ASSERT_TRUE(ob.has_value());
        EXPECT_EQ(ob->opening(), k.opening) << k.from.toString().toStdString();
    }
}

TEST(LedgerRequest, NoRecordNoDataAndBoundAccounts)
{
    test::TempHome home;
    const test::LedgerCase c(QStringLiteral("cm_narrations_and_zero_balance"));
    db::Database db = c.makeDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
    const QString out = home.path(QStringLiteral("CMLEDGER.TXT"));
    const struct {
        QString account;
        QString segment;
        QDate from, to;
        LedgerResult::Outcome outcome;
        QString message;
    } cases[] = {
        {"NOBODY", "CM", {2024, 4, 1}, {2024, 4, 30}, LedgerResult::NoRecord, "NO RECORD FOUND"},
        {"", "CM", {2024, 4, 1}, {2024, 4, 30}, LedgerResult::NoRecord, "NO RECORD FOUND"},
        {"AB'12", "FO", {2024, 4, 1}, {2024, 4, 30}, LedgerResult::NoRecord, "NO RECORD FOUND"},
        {"X' OR '1'='1", "CM", {2024, 4, 1}, {2024, 4, 30}, LedgerResult::NoRecord, "NO RECORD FOUND"},
        {"'; DELETE FROM TRANFAS; --", "CM", {2024, 4, 1}, {2024, 4, 30}, LedgerResult::NoRecord, "NO RECORD FOUND"},
        {"AB'12", "CM", {2025, 1, 1}, {2025, 1, 31}, LedgerResult::NoData, "DATA NOT FOUND"},
        {"AB'12", "CM", {2024, 4, 30}, {2024, 4, 1}, LedgerResult::NoData, "DATA NOT FOUND"},
        {"BANK01", "BM", {2024, 1, 1}, {2024, 12, 31}, LedgerResult::NoRecord, "NO RECORD FOUND"},
    };
    // Every case starts from the same old file, so the final check can see whether that case
    // wrote, emptied or left it.
    for (const auto& k : cases) {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older ledger\r\n");
        f.close();
        // The cases include an unknown account, an empty account, a segment the account has no
        // lines in, account texts holding quotes and SQL words, a period with no lines and a
        // period whose from date is after its to date.
        const LedgerResult r = runLedgerRequest(db, {k.account, k.segment, k.from, k.to, out});
        EXPECT_EQ(r.outcome, k.outcome) << k.account.toStdString();
        EXPECT_EQ(r.message, k.message) << k.account.toStdString();
        // NO RECORD FOUND writes nothing; DATA NOT FOUND leaves the file empty.
        EXPECT_EQ(test::fileBytes(out), k.outcome == LedgerResult::NoData ? QByteArray() : QByteArray("older ledger\r\n"));
    }
    // Twelve rows remain after all cases, including the one whose account text holds a DELETE
    // statement, so no request changed TRANFAS.
    auto count = db.prepare("SELECT COUNT(*) FROM TRANFAS");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.getInt(0), 12);
}

TEST(LedgerRequest, AccountWithoutItsSegmentsMasterRowHasNoData)
{
    test::TempHome home;
    db::Database db = test::makeReportsDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
    // The only line is posted under CM, while the account's master row is under BM only.
    db.exec("INSERT INTO TRANFAS (SRNO, DOCNO, DATE1, ACNO, SOU, REFACNO, VAL, SEGCODE) "
            "VALUES (1, 1, '2024-04-02', 'LONE1', 'D', ' ', 10, 'CM')");
    db.exec("INSERT INTO ACMFAS (ACNO, NAM, SEGCODE) VALUES ('LONE1', 'ONLY IN BSE', 'BM')");
    const LedgerResult r =
        runLedgerRequest(db, {"LONE1", "CM", {2024, 4, 1}, {2024, 4, 30}, home.path(QStringLiteral("CMLEDGER.TXT"))});
    // The answer is NoData, not NoRecord, so the account is known but has no master row in the
    // requested segment.
    EXPECT_EQ(r.outcome, LedgerResult::NoData);
}

TEST(LedgerRequest, AFileThatCannotBeWrittenIsAMessageAndNothingIsLost)
{
    test::TempHome home;
    const test::LedgerCase c(QStringLiteral("mcx_credit_opening"));
    db::Database db = c.makeDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
    // A plain file named afile stands where the output path needs a folder, so the ledger file
    // cannot be created.
    home.write(QStringLiteral("afile"), "not a folder");
    const QString out = home.path(QStringLiteral("afile/MCXLEDGER.TXT"));
    const LedgerResult r = runCase(c, db, out);
    EXPECT_EQ(r.outcome, LedgerResult::Failed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("MCXLEDGER.TXT"))) << r.message.toStdString();
    // The failed write leaves the blocking file's bytes as they were.
    EXPECT_EQ(test::fileBytes(home.path(QStringLiteral("afile"))), QByteArray("not a folder"));

    // Dropping OB, the work table, makes the next run fail with a non-empty message instead of
    // writing.
    db.exec("DROP TABLE OB");
    const LedgerResult broken = runCase(c, db, home.path(QStringLiteral("MCXLEDGER.TXT")));
    EXPECT_EQ(broken.outcome, LedgerResult::Failed);
    EXPECT_FALSE(broken.message.isEmpty());
}

// A full disk: the ledger is not reported as written and last week's file stays whole.
TEST(LedgerRequest, AFullDiskIsAFailureThatNamesTheFileAndKeepsTheOldOne)
{
    test::TempHome home;
    const test::LedgerCase c(QStringLiteral("fo_carried_over_pages"));
    // The database lives in memory, so the size limit can only stop the ledger file and not the
    // database.
    db::Database db = c.makeDatabase(QStringLiteral(":memory:"));
    const QString out = home.path(QStringLiteral("FOLEDGER.TXT"));
    const QByteArray old(5000, 'o');
    // 5000 bytes of 'o' stand as the earlier ledger that must survive.
    home.write(QStringLiteral("FOLEDGER.TXT"), old);
    LedgerResult r;
    {
        // The limit holds only inside this block, so later file checks in this test are not
        // limited.
        test::FileSizeLimit fullDisk(0);
        r = runCase(c, db, out);
    }
    EXPECT_EQ(r.outcome, LedgerResult::Failed);
    // The message names the output path and the reason the size limit gives.
    EXPECT_TRUE(r.message.contains(out)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(test::FileSizeLimit::reason())) << r.message.toStdString();
    EXPECT_EQ(test::fileBytes(out), old);
}

// Names, accounts and narrations beyond ASCII reach the file as the code page has them: one
// byte a character ('?' where it has none, two for a character beyond the 16-bit range), the
// columns counted in characters, a date with a time after it cut to its day; a narration of
// blanks of any kind is none, and a SOU outside ASCII is neither side.
TEST(LedgerStatement, TextsBeyondAsciiKeepTheirColumns)
{
    test::TempHome home;
    db::Database db = test::makeReportsDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
    auto account = db.prepare("INSERT INTO ACMFAS (ACNO, NAM, SEGCODE) VALUES (?1, ?2, 'CM')");
    const char16_t* accounts[][2] = {
        {u"\u00c9LAN1", u"\u00c9LAN CAF\u00c9"},
        {u"CTR\u20ac1", u"CAF\u00c9 \u20ac TRADERS \u2026 LIMITED MUMBAI"},
        {u"\u0930\u093e\u092e1", u"\u0930\u093e\u092e TRADERS"},
        {u"EMOJI", u"\U0001F600 SMILE"},
    };
    // Each account row binds its code to ?1 and its name to ?2, all under CM.
    for (const auto& a : accounts)
        account.bind(1, QString::fromUtf16(a[0])).bind(2, QString::fromUtf16(a[1])).run();
    auto line = db.prepare("INSERT INTO TRANFAS (SRNO, DOCNO, DATE1, ACNO, SOU, REFACNO, VAL, DESC1, DESC2, DESC3, "
                           "SOUDES, SEGCODE) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 'CM')");
    const struct {
        int docno;
        const char16_t* date;
        const char16_t* sou;
        const char16_t* counter;
        double value;
        const char16_t* desc[3];
        const char16_t* soudes;
    } lines[] = {
        {1, u"2024-04-01", u"D", u"CTR\u20ac1", 100.5,
         {u"NARRATION \u00abQUOTED\u00bb \u2014 DASH", u"\u00a0\u00a0", u"\u2003"}, u"JV\u00c91"},
        {2, u"2024-04-02", u"c", u"\u0930\u093e\u092e1", 50, {u"\u0930\u093e\u092e", u" ", u" "}, u"RCPT"},
        {3, u"2024-04-03", u"D", u"EMOJI", 1, {u"\U0001F600", u" ", u" "}, u"\u20ac\u20ac\u20ac\u20ac\u20ac"},
        {4, u"2024-04-04", u"C", u"LONGCOUNT\u00c9R", 2, {u" ", u" ", u" "}, u"JV"},
        {5, u"2024-04-05 10:30:00", u"\uff44", u"CTR\u20ac1", 7, {u"NOT A SIDE", u" ", u" "}, u"JV"},
        {6, u"2024-04-05 10:30:00", u"d", u"\u00a0", 3, {u" ", u" ", u" "}, u"JV"},
    };
    for (const auto& l : lines) {
        // Every line is posted to the first account, with the counter account in REFACNO.
        line.bind(1, l.docno).bind(2, QString::fromUtf16(l.date)).bind(3, QString::fromUtf16(accounts[0][0]));
        line.bind(4, QString::fromUtf16(l.sou)).bind(5, QString::fromUtf16(l.counter)).bind(6, l.value);
        for (int i = 0; i < 3; ++i)
            line.bind(7 + i, QString::fromUtf16(l.desc[i]));
        line.bind(10, QString::fromUtf16(l.soudes)).run();
    }
    const QString out = home.path(QStringLiteral("CMLEDGER.TXT"));
    // The request asks for that first account over April 2024, so all six lines fall in the
    // period.
    const LedgerResult r =
        runLedgerRequest(db, {QString::fromUtf16(accounts[0][0]), "CM", {2024, 4, 1}, {2024, 4, 30}, out});
    ASSERT_EQ(r.outcome, LedgerResult::Written) << r.message.toStdString();
    EXPECT_EQ(test::compareWithExpected(out, test::testDataPath(QStringLiteral("reports/ledger/texts_beyond_ascii/expected.txt"))),
              QString());
}
