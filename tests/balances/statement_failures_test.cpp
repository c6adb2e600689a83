/*
 * Checks how the balance and combined statement writers fail. A missing table, a path that cannot
 * be written and a full disk each make them return false with a message. The file already at the
 * path keeps its bytes, and no file is left behind.
 */
#include "BranchDbFixture.h"
#include "ExpectedFile.h"
#include "FileSizeLimit.h"
#include "balances/BalanceStatement.h"
#include "balances/CombinedStatement.h"
#include "reports/list/ReportList.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::balances;
using vantora::test::Acct;

// A statement that fails leaves no trace: the old file stays whole and no temporary is left.
TEST(StatementFailures, FailingStatementLeavesTheOldFileWhole)
{
    test::BranchDb b;
    const QString file = reports::localReportPath(QStringLiteral("C:\\ADBS.TXT"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("last week's statement\r\n");
    old.close();
    // Without ACMFAS both writers' queries fail.
    b.db().exec("DROP TABLE ACMFAS");
    QString error;
    EXPECT_FALSE(writeCombinedStatement(b.db(), {QDate(2025, 3, 31), "12", file}, &error));
    EXPECT_TRUE(error.contains("no such table")) << error.toStdString();
    // Only the result is checked for the balance writer; the combined writer's message was checked
    // above.
    EXPECT_FALSE(writeBalanceStatement(b.db(), {StatementSide::Credit, "BM", 12, QDate(2025, 3, 31), file}, &error));
    EXPECT_EQ(test::fileBytes(file), QByteArray("last week's statement\r\n"));
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{"ADBS.TXT"}); // no temporary left
}

TEST(StatementFailures, PathThatCannotBeWrittenIsAFailureWithAMessage)
{
    test::BranchDb b;
    b.add(Acct{"A1", "ONE", -5.0});
    QString error;
    const QString file = reports::localReportPath(QStringLiteral("M:\\FOCOM\\DBS.TXT")); // drive M has no folder
    EXPECT_FALSE(writeBalanceStatement(b.db(), {StatementSide::Debit, "CM", 12, QDate(2025, 3, 31), file}, &error));
    EXPECT_TRUE(error.startsWith("Cannot write the report")) << error.toStdString();
    // Besides the message, no file may be created at the failed path.
    EXPECT_FALSE(QFileInfo::exists(file));
}

// A full disk: neither statement is reported as written, each says why, and the old file stays.
TEST(StatementFailures, AFullDiskIsAFailureWithTheSystemsReason)
{
    test::BranchDb b;
    b.add(Acct{"A1", "ONE", -5.0});
    b.add(Acct{"A2", "TWO", 7.0});
    const QString file = reports::localReportPath(QStringLiteral("C:\\CMDBS.TXT"));
    const QByteArray old(4000, 'o');
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
    f.close();
    QString balanceError, combinedError;
    // Both flags start true, so only the writers' own results can meet the EXPECT_FALSE checks
    // below.
    bool balanceWritten = true, combinedWritten = true;
    {
        // The zero size limit lasts only for this block, so the checks after it read the file
        // normally.
        test::FileSizeLimit fullDisk(0);
        balanceWritten =
            writeBalanceStatement(b.db(), {StatementSide::Debit, "CM", 12, QDate(2025, 3, 31), file}, &balanceError);
        combinedWritten = writeCombinedStatement(b.db(), {QDate(2025, 3, 31), "12", file}, &combinedError);
    }
    for (const QString& error : {balanceError, combinedError}) {
        // Each message must name the file and the reason text FileSizeLimit reports.
        EXPECT_TRUE(error.contains(file)) << error.toStdString();
        EXPECT_TRUE(error.contains(test::FileSizeLimit::reason())) << error.toStdString();
    }
    EXPECT_FALSE(balanceWritten);
    EXPECT_FALSE(combinedWritten);
    // The 4000 bytes of 'o' must be unchanged after both failed runs.
    EXPECT_EQ(test::fileBytes(file), old);
}
