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
    return runLedgerRequest(db, {c.request.value("account"), c.request.value("segment"), c.date("from"), c.date("to"), path});
}

} // namespace

// Each case folder holds a small database, the request and the whole file it must give.
TEST(LedgerStatement, WholeFilesOfEachCase)
{
    for (const char* name : {"cm_narrations_and_zero_balance", "fo_carried_over_pages", "mcx_credit_opening"}) {
        test::TempHome home;
        const test::LedgerCase c{QLatin1String(name)};
        db::Database db = c.makeDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
        const QString out = home.path(QStringLiteral("LEDGER.TXT"));
        const LedgerResult r = runCase(c, db, out);
        ASSERT_EQ(r.outcome, LedgerResult::Written) << name << ": " << r.message.toStdString();
        EXPECT_EQ(test::compareWithExpected(out, c.file(QStringLiteral("expected.txt"))), QString()) << name;
        // A second run in the same place gives the same bytes.
        ASSERT_EQ(runCase(c, db, out).outcome, LedgerResult::Written);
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
    EXPECT_EQ(r.opening.opening(), Money::fromDouble(-1500.15));
    auto q = db.prepare("SELECT ACNO, SOFCAMT, SOFDAMT, OPBAL, PERDF, PERDT FROM OB");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.getText(0), QStringLiteral("AB'12"));
    EXPECT_DOUBLE_EQ(q.getDouble(1), 1000.10);
    EXPECT_DOUBLE_EQ(q.getDouble(2), 2500.25);
    EXPECT_DOUBLE_EQ(q.getDouble(3), -1500.15);
    EXPECT_EQ(q.getText(4), QStringLiteral("2024-04-01"));
    EXPECT_EQ(q.getText(5), QStringLiteral("2024-04-30"));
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
    for (const auto& k : cases) {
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
    for (const auto& k : cases) {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("older ledger\r\n");
        f.close();
        const LedgerResult r = runLedgerRequest(db, {k.account, k.segment, k.from, k.to, out});
        EXPECT_EQ(r.outcome, k.outcome) << k.account.toStdString();
        EXPECT_EQ(r.message, k.message) << k.account.toStdString();
        // NO RECORD FOUND writes nothing; DATA NOT FOUND leaves the file empty.
        EXPECT_EQ(test::fileBytes(out), k.outcome == LedgerResult::NoData ? QByteArray() : QByteArray("older ledger\r\n"));
    }
    auto count = db.prepare("SELECT COUNT(*) FROM TRANFAS");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.getInt(0), 12);
}

TEST(LedgerRequest, AccountWithoutItsSegmentsMasterRowHasNoData)
{
    test::TempHome home;
    db::Database db = test::makeReportsDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
    db.exec("INSERT INTO TRANFAS (SRNO, DOCNO, DATE1, ACNO, SOU, REFACNO, VAL, SEGCODE) "
            "VALUES (1, 1, '2024-04-02', 'LONE1', 'D', ' ', 10, 'CM')");
    db.exec("INSERT INTO ACMFAS (ACNO, NAM, SEGCODE) VALUES ('LONE1', 'ONLY IN BSE', 'BM')");
    const LedgerResult r =
        runLedgerRequest(db, {"LONE1", "CM", {2024, 4, 1}, {2024, 4, 30}, home.path(QStringLiteral("CMLEDGER.TXT"))});
    EXPECT_EQ(r.outcome, LedgerResult::NoData);
}

TEST(LedgerRequest, AFileThatCannotBeWrittenIsAMessageAndNothingIsLost)
{
    test::TempHome home;
    const test::LedgerCase c(QStringLiteral("mcx_credit_opening"));
    db::Database db = c.makeDatabase(home.data() + QStringLiteral("/VANT012.mdb"));
    home.write(QStringLiteral("afile"), "not a folder");
    const QString out = home.path(QStringLiteral("afile/MCXLEDGER.TXT"));
    const LedgerResult r = runCase(c, db, out);
    EXPECT_EQ(r.outcome, LedgerResult::Failed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("MCXLEDGER.TXT"))) << r.message.toStdString();
    EXPECT_EQ(test::fileBytes(home.path(QStringLiteral("afile"))), QByteArray("not a folder"));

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
    db::Database db = c.makeDatabase(QStringLiteral(":memory:"));
    const QString out = home.path(QStringLiteral("FOLEDGER.TXT"));
    const QByteArray old(5000, 'o');
    home.write(QStringLiteral("FOLEDGER.TXT"), old);
    LedgerResult r;
    {
        test::FileSizeLimit fullDisk(0);
        r = runCase(c, db, out);
    }
    EXPECT_EQ(r.outcome, LedgerResult::Failed);
    EXPECT_TRUE(r.message.contains(out)) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(test::FileSizeLimit::reason())) << r.message.toStdString();
    EXPECT_EQ(test::fileBytes(out), old);
}
