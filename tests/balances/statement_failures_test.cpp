#include "BranchDbFixture.h"
#include "ExpectedFile.h"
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
    b.db().exec("DROP TABLE ACMFAS");
    QString error;
    EXPECT_FALSE(writeCombinedStatement(b.db(), {QDate(2025, 3, 31), "12", file}, &error));
    EXPECT_TRUE(error.contains("no such table")) << error.toStdString();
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
    EXPECT_FALSE(QFileInfo::exists(file));
}
