#include "AccountsFixture.h"
#include "accountsdb/AccountsTables.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::test;

TEST(AccountsSchema, NewDatabaseHasTheEighteenTablesWithTheirColumns)
{
    TempHome home;
    BranchFiles files;
    files.write(home.data());
    const auto r = build(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    auto d = openDb(home);
    const std::map<QString, int> columnCounts = {
        {"ACMFAS", 18},     {"TRANFAS", 26},         {"OB", 6},           {"CLIENT", 37},
        {"FR", 5},          {"DN_MAIN_TSECU", 8},    {"DN_MAIN_SECURITY", 9}, {"DN_MAIN_POSITION", 17},
        {"DN_ALLPARAM", 5}, {"DN_MAIN_FAS", 20},     {"BROKERAGE", 30},   {"PR_HOLDPWA", 13},
        {"LASTHOLDINGTIME", 8}, {"ISIN", 18},        {"BR_CLIENT", 13},   {"BR_BILLTRANS", 19},
        {"BR_BILLSUMMARY", 26}, {"ACTYPE", 2}};
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "18");
    for (const auto& [table, count] : columnCounts) {
        // table_info gives one row per column, so its row count is the column count.
        EXPECT_EQ(rows(d, "PRAGMA table_info(" + table.toStdString() + ")").size(), count) << table.toStdString();
    }

    // Spot checks of names, letter case and declared types (cid|name|type|notnull|default|pk).
    const QStringList acmfas = rows(d, "PRAGMA table_info(ACMFAS)");
    // The expected rows keep letter case exactly, so a renamed or retyped column fails here.
    EXPECT_EQ(acmfas[0], "0|rectype|TEXT|0|<null>|0");
    EXPECT_EQ(acmfas[8], "8|clb|REAL|0|<null>|0");
    EXPECT_EQ(acmfas[9], "9|ason|DATE|0|<null>|0");
    EXPECT_EQ(acmfas[17], "17|SEGCODE|TEXT|0|<null>|0");
    const QStringList tranfas = rows(d, "PRAGMA table_info(TRANFAS)");
    EXPECT_EQ(tranfas[5], "5|acno|TEXT|0|<null>|0");
    EXPECT_EQ(tranfas[25], "25|segcode|TEXT|0|<null>|0");
    EXPECT_EQ(rows(d, "PRAGMA table_info(CLIENT)")[35], "35|DATE1|DATE|0|<null>|0");
    EXPECT_EQ(rows(d, "PRAGMA table_info(ISIN)")[16], "16|SEC_TYPEnse|TEXT|0|<null>|0");
    EXPECT_EQ(rows(d, "PRAGMA table_info(DN_MAIN_POSITION)")[4], "4|EXPdate|DATE|0|<null>|0");
    EXPECT_EQ(rows(d, "PRAGMA table_info(LASTHOLDINGTIME)")[1], "1|DPID|TEXT|0|<null>|0");

    // Text compares without regard to case.
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM ACMFAS WHERE SEGCODE = 'X17'"), "1");

    // rowid order shows the seeded rows are inserted in this order.
    EXPECT_EQ(rows(d, "SELECT AC_TYPE, AC_DESC FROM ACTYPE ORDER BY rowid"),
              (QStringList{"11|Beneficiary", "10|Beneficiary", "14|Pledge", "16|Pledge", "12|Pending Demat",
                           "13|Pending Remat"}));
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM OB"), "0");
}

TEST(AccountsSchema, IndexesForTheReadersExist)
{
    TempHome home;
    BranchFiles files;
    files.write(home.data());
    ASSERT_TRUE(build(home).ok);
    auto d = openDb(home);
    // "table(col,col,...)" for every index.
    QStringList indexes;
    // For each index, index_info rows read seqno|cid|name; the third part is the column name,
    // upper-cased so letter case does not matter, with the columns kept in index order.
    for (const QString& row : rows(d, "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index'")) {
        const QStringList nt = row.split('|');
        QStringList cols;
        for (const QString& info : rows(d, "PRAGMA index_info(\"" + nt[0].toStdString() + "\")"))
            cols << info.split('|')[2].toUpper();
        indexes << nt[1] + "(" + cols.join(',') + ")";
    }
    // Only containment is checked, so extra indexes are allowed, but column order within each
    // index must match.
    for (const char* wanted : {"TRANFAS(ACNO,SEGCODE,DATE1,DOCNO,SRNO)", "TRANFAS(DOCNO)", "ACMFAS(ACNO,SEGCODE)",
                               "BR_BILLTRANS(CLIENT,SETTLNO,SETTLTYPE)",
                               "BR_BILLSUMMARY(CLIENT,SETTL_NO,SETTL_TYPE)",
                               "BR_CLIENT(CLIENT)", "PR_HOLDPWA(CLIENTID)", "ISIN(ISIN)"})
        EXPECT_TRUE(indexes.contains(wanted)) << wanted << " in " << indexes.join(' ').toStdString();
}
