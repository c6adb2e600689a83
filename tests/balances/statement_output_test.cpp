/*
 * Checks the steps around the statement writers. statementFile trims the typed path and maps it
 * below the home root. recordStatement appends each written statement to the report list in its
 * Windows form. A failing write leaves the old file whole and creates none.
 */
#include "BranchDbFixture.h"
#include "ExpectedFile.h"
#include "balances/BalanceStatement.h"
#include "balances/CombinedStatement.h"
#include "balances/StatementOutput.h"
#include "reports/list/ReportList.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::balances;
using vantora::test::Acct;

TEST(StatementOutput, TypedPathIsTrimmedAndRecordedAsWrittenInAListFolderMadeOnDemand)
{
    test::BranchDb b;
    b.add(Acct{"A1", "ONE", -5.0});
    // The report list's folder must not exist yet, so recording has to create it.
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(reports::reportListPath()).path()));

    const QString file = statementFile(QStringLiteral("  C:\\CMDBS.TXT  "));
    EXPECT_EQ(file, Home::root() + QStringLiteral("/drives/C/CMDBS.TXT"));
    QString error;
    ASSERT_TRUE(writeBalanceStatement(b.db(), {StatementSide::Debit, "CM", 12, QDate(2025, 3, 31), file}, &error))
        << error.toStdString();
    ASSERT_TRUE(recordStatement(file, &error)) << error.toStdString();
    // Recording twice gives two equal entries: duplicates are kept, in order.
    ASSERT_TRUE(recordStatement(file, &error)) << error.toStdString();
    // Entries keep the typed Windows form, not the local path.
    EXPECT_EQ(reports::readReportList(), (QStringList{"C:\\CMDBS.TXT", "C:\\CMDBS.TXT"}));
    EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST(StatementOutput, FailingStatementLeavesTheOldFileWhole)
{
    test::BranchDb b;
    const QString file = statementFile(QStringLiteral("C:\\ADBS.TXT"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("last week's statement\r\n");
    old.close();
    // Without ACMFAS both writers fail, and the combined writer's message must name the missing
    // table.
    b.db().exec("DROP TABLE ACMFAS");
    QString error;
    EXPECT_FALSE(writeCombinedStatement(b.db(), {QDate(2025, 3, 31), "12", file}, &error));
    EXPECT_TRUE(error.contains("no such table")) << error.toStdString();
    EXPECT_FALSE(writeBalanceStatement(b.db(), {StatementSide::Credit, "BM", 12, QDate(2025, 3, 31), file}, &error));
    EXPECT_EQ(test::fileBytes(file), QByteArray("last week's statement\r\n"));
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{"ADBS.TXT"}); // no temporary left
}

TEST(StatementOutput, PathThatCannotBeWrittenIsAFailureWithAMessage)
{
    test::BranchDb b;
    b.add(Acct{"A1", "ONE", -5.0});
    QString error;
    const QString file = statementFile(QStringLiteral("M:\\FOCOM\\DBS.TXT")); // drive M has no folder
    EXPECT_FALSE(writeBalanceStatement(b.db(), {StatementSide::Debit, "CM", 12, QDate(2025, 3, 31), file}, &error));
    EXPECT_TRUE(error.startsWith("Cannot write the report")) << error.toStdString();
    // The failed write leaves no file at the path.
    EXPECT_FALSE(QFileInfo::exists(file));
}
