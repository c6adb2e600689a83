/*
 * Checks how the build turns fields of the input text files into stored values. A parameterized
 * suite sets a single field of one file and reads the stored value back, one case per column rule.
 * The other tests cover splitting at commas, which tables a second build replaces and which only
 * gain rows, how bill rows avoid duplicates, the reuse of existing tables whatever their letter
 * case, and each kind of line end.
 */
#include "AccountsFixture.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::test;

// A field of one file, as the build stores it: table, file, field number, field text, the
// query that reads the stored value back and what it gives.
struct StoredCase {
    const char* what;
    const char* table;
    const char* file;
    // Zero-based index of the field overridden in the default line for the table.
    int field;
    QByteArray text;
    const char* query;
    const char* stored;
    // Passed to build to choose whether a date such as 07/02/2021 is read day first or month
    // first.
    bool dayFirst = true;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.what;
}

class StoredValueTest : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredValueTest, TheBuildStoresWhatTheColumnRuleGives)
{
    const StoredCase& c = GetParam();
    TempHome home;
    BranchFiles files;
    // One default line for the table with only the chosen field replaced.
    files[c.file] = {lineFor(c.table, {{c.field, c.text}})};
    files.write(home.data());
    const auto r = build(home, kKey, c.dayFirst);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    auto d = openDb(home);
    EXPECT_EQ(scalar(d, c.query), c.stored);
}

// An empty date stores 2024-03-15, the build's today in these tests; the Windows-1252 bytes E9 and
// 80 read back as é and €, and the SQL-laden value arrives verbatim while FR stays in place.
INSTANTIATE_TEST_SUITE_P(
    Rules, StoredValueTest,
    testing::Values(
        StoredCase{"T empty stores one blank", "TRANFAS", "TRANFAS.txt", 7, "", "SELECT '[' || refacno || ']' FROM TRANFAS", "[ ]"},
        StoredCase{"T keeps blanks", "ACMFAS", "ACMFAS.txt", 10, " 22 334 ", "SELECT '[' || phone || ']' FROM ACMFAS", "[ 22 334 ]"},
        StoredCase{"TT trims", "ACMFAS", "ACMFAS.txt", 3, "  RAVI  ", "SELECT '[' || nam || ']' FROM ACMFAS", "[RAVI]"},
        StoredCase{"TT blanks only stores one blank", "CLIENT", "CLIENT.txt", 9, "   ", "SELECT '[' || ODPID || ']' FROM CLIENT", "[ ]"},
        StoredCase{"N empty stores 0", "ACMFAS", "ACMFAS.txt", 8, "", "SELECT typeof(clb) || ':' || clb FROM ACMFAS", "real:0.0"},
        StoredCase{"N stores the number", "TRANFAS", "TRANFAS.txt", 10, "-1250.75", "SELECT val FROM TRANFAS", "-1250.75"},
        StoredCase{"Z empty number stores 0", "PR_HOLDPWA", "HPWA.txt", 7, "", "SELECT typeof(QTY) || ':' || QTY FROM PR_HOLDPWA", "real:0.0"},
        StoredCase{"Z empty text stores \"0\"", "LASTHOLDINGTIME", "LHTIME.txt", 1, "", "SELECT typeof(DPID) || ':' || DPID FROM LASTHOLDINGTIME", "text:0"},
        StoredCase{"DI empty stores today", "ACMFAS", "ACMFAS.txt", 9, "", "SELECT ason FROM ACMFAS", "2024-03-15"},
        StoredCase{"DI date and time stores the date", "ACMFAS", "ACMFAS.txt", 9, "2023-11-30 18:20:05", "SELECT ason FROM ACMFAS", "2023-11-30"},
        StoredCase{"DU empty stores today", "TRANFAS", "TRANFAS.txt", 3, "", "SELECT date1 FROM TRANFAS", "2024-03-15"},
        StoredCase{"DU day first", "CLIENT", "CLIENT.txt", 35, "07/02/2021", "SELECT DATE1 FROM CLIENT", "2021-02-07"},
        StoredCase{"DU month first", "CLIENT", "CLIENT.txt", 35, "07/02/2021", "SELECT DATE1 FROM CLIENT", "2021-07-02", false},
        StoredCase{"text keeps its letters from Windows-1252", "BR_CLIENT", "BICLIENT.txt", 2, "Jos\xE9 \x80", "SELECT CLIENTDES FROM BR_CLIENT", "Jos\u00e9 \u20ac"},
        StoredCase{"a value full of SQL is only a value", "FR", "FR.txt", 1, "x'); DROP TABLE FR; --", "SELECT CLIENTDES FROM FR", "x'); DROP TABLE FR; --"}));

// A line is split at every comma: fields beyond the map are ignored, and the accounts files
// know no quoting (a double quote is text).
TEST(AccountsLoad, LinesAreSplitAtEveryComma)
{
    // The first line's two extra fields are dropped; the second splits inside the quotes into six
    // fields, so the quote marks stay as text and the sixth field is dropped.
    const std::pair<QByteArray, QString> cases[] = {
        {"7,Pune,1,2,3,surplus,more", "7.0|Pune|1|2|3"},
        {"7,\"Pune, West\",\"\",2,3", "7.0|\"Pune| West\"|\"\"|2"},
    };
    for (const auto& [line, stored] : cases) {
        SCOPED_TRACE(line.toStdString());
        TempHome home;
        BranchFiles files;
        files["FR.txt"] = {line};
        files.write(home.data());
        ASSERT_TRUE(build(home).ok);
        auto d = openDb(home);
        EXPECT_EQ(rows(d, "SELECT * FROM FR"), QStringList{stored});
    }
}

// The second build's FR holds only its own row; the empty ACMFAS.txt leaves ACMFAS empty;
// BR_CLIENT gains only C2; PHONE reads back as one blank.
TEST(AccountsLoad, SecondBuildReloadsTheThirteenTablesAndKeepsBillsWithoutDuplicates)
{
    TempHome home;
    BranchFiles first;
    first["FR.txt"] = {"1,Old A,,,", "2,Old B,,,"};
    first["BICLIENT.txt"] = {lineFor("BR_CLIENT", {{0, "C1"}})};
    first.write(home.data());
    ASSERT_TRUE(build(home).ok);

    BranchFiles second;
    second["FR.txt"] = {"3,New,,,"};
    second["ACMFAS.txt"] = {};
    second["BICLIENT.txt"] = {lineFor("BR_CLIENT", {{0, "C1"}}), lineFor("BR_CLIENT", {{0, "C2"}})};
    second.write(home.data());
    ASSERT_TRUE(build(home).ok);

    auto d = openDb(home);
    EXPECT_EQ(rows(d, "SELECT BRAN_CODE, CLIENTDES, PHONE FROM FR"), QStringList{"3.0|New| "});
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM ACMFAS"), "0");
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM TRANFAS"), "1");
    EXPECT_EQ(rows(d, "SELECT CLIENT FROM BR_CLIENT ORDER BY rowid"), (QStringList{"C1", "C2"}));
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM ACTYPE"), "6");
}

// Bill lines already in the table (e of them) and in the file (c of them): the table ends with
// max(e, c) of each, so loading an archive again adds nothing and new bills still arrive.
TEST(AccountsLoad, BillRowsAreAddedOnlyBeyondThoseAlreadyThere)
{
    TempHome home;
    auto bill = [](const char* trade) { return lineFor("BR_BILLTRANS", {{0, trade}}); };
    const struct Step {
        std::vector<QByteArray> file;
        QStringList tableAfter; // TRADE of every row, in row order
    } steps[] = {
        {{bill("A"), bill("A"), bill("B")}, {"A", "A", "B"}},           // identical lines in one file all kept
        {{bill("A"), bill("A"), bill("B")}, {"A", "A", "B"}},           // the same archive again: nothing new
        {{bill("A"), bill("B"), bill("B"), bill("C")}, {"A", "A", "B", "B", "C"}}, // c > e adds c - e
        {{bill("a"), bill(" A")}, {"A", "A", "B", "B", "C", "a", " A"}}, // identical means identical, case and blanks too
        {{}, {"A", "A", "B", "B", "C", "a", " A"}},                     // an empty file changes nothing
    };
    // One home serves every step, so each build sees the table the previous step left.
    for (const Step& s : steps) {
        BranchFiles files;
        files["BILLTRAN.txt"] = s.file;
        files.write(home.data());
        const auto r = build(home);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        auto d = openDb(home);
        EXPECT_EQ(rows(d, "SELECT TRADE FROM BR_BILLTRANS ORDER BY rowid"), s.tableAfter);
    }
}

TEST(AccountsLoad, ExistingTablesAreUsedWhateverTheirLetterCase)
{
    TempHome home;
    {
        // Made beforehand: a lower-case acmfas with every column from the table definition and an
        // OLD row, plus an empty lower-case actype.
        auto d = db::Database::openOrCreate(dbPath(home), kKey);
        const auto* acmfas = accountsdb::accountsTable("ACMFAS");
        std::string cols;
        for (const auto& c : acmfas->columns)
            cols += (cols.empty() ? "" : ", ") + c.name;
        d.exec("CREATE TABLE acmfas (" + cols + ")");
        d.exec("INSERT INTO acmfas (acno) VALUES ('OLD')");
        d.exec("CREATE TABLE actype (AC_TYPE TEXT, AC_DESC TEXT)");
    }
    BranchFiles files;
    files["ACMFAS.txt"] = {lineFor("ACMFAS", {{2, "NEW1"}})};
    files.write(home.data());
    const auto r = build(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    auto d = openDb(home);
    // Still one table, named acmfas in lower case, with no upper-case copy created.
    EXPECT_EQ(rows(d, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'acmfas'"),
              QStringList{"acmfas"});
    // The OLD row is gone: the existing table was reloaded with the file's row.
    EXPECT_EQ(rows(d, "SELECT acno FROM acmfas"), QStringList{"NEW1"});
    // An existing ACTYPE is never seeded, even when empty.
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM ACTYPE"), "0");
    // Eighteen tables in all, the two existing ones counted once.
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "18");
}

// The first field of a line marked with n, and how the first column then reads back.
static QByteArray marked(const loader::TableDef& t, int n)
{
    switch (t.columns[0].type) {
    case loader::ColumnType::Date:
        return "2024-01-0" + QByteArray::number(n);
    default:
        return QByteArray::number(n);
    }
}

// Double columns read back with a trailing ".0", as SQLite shows a whole real number as text;
// other columns read back as the mark itself.
static QString storedMarks(const loader::TableDef& t, std::initializer_list<int> marks)
{
    QStringList out;
    for (int n : marks)
        out << (t.columns[0].type == loader::ColumnType::Double ? QString::number(n) + ".0"
                                                                 : QString::fromLatin1(marked(t, n)));
    return out.join('|');
}

TEST(AccountsLoad, ARebuildReplacesTheThirteenAndKeepsEverythingElse)
{
    TempHome home;
    // Every table with an input file gets one line per mark, with the mark in its first field.
    auto filesMarked = [](std::initializer_list<int> marks) {
        BranchFiles files;
        for (const auto& t : accountsdb::accountsTables()) {
            if (!t.loaded())
                continue;
            std::vector<QByteArray> lines;
            for (int n : marks)
                lines.push_back(lineFor(QString::fromStdString(t.name), {{0, marked(t, n)}}));
            files[QString::fromStdString(t.file)] = lines;
        }
        return files;
    };
    filesMarked({1, 2}).write(home.data());
    ASSERT_TRUE(build(home).ok);
    {
        auto d = openDb(home);
        // A row in OB and a table the build knows nothing of, both added between the builds.
        d.exec("INSERT INTO OB (acno, OPBAL) VALUES ('A1', 5)");
        d.exec("CREATE TABLE NOTES (t TEXT)");
        d.exec("INSERT INTO NOTES VALUES ('kept')");
    }

    filesMarked({3}).write(home.data());
    const auto r = build(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    auto d = openDb(home);
    for (const auto& t : accountsdb::accountsTables()) {
        if (!t.loaded())
            continue;
        const std::string firstColumn =
            "SELECT group_concat(\"" + t.columns[0].name + "\", '|') FROM (SELECT * FROM " + t.name + " ORDER BY rowid)";
        // Tables in Replace mode end with only the second build's mark; the rest keep 1 and 2 and
        // add 3.
        const QString want = t.mode == loader::LoadMode::Replace ? storedMarks(t, {3}) : storedMarks(t, {1, 2, 3});
        EXPECT_EQ(scalar(d, firstColumn), want) << t.name;
    }
    EXPECT_EQ(rows(d, "SELECT acno, OPBAL FROM OB"), QStringList{"A1|5.0"});
    EXPECT_EQ(scalar(d, "SELECT t FROM NOTES"), "kept");
    // ACTYPE still has its six rows after the rebuild.
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM ACTYPE"), "6");
}

// Files whose lines end in a lone CR, as the old line reader took them, or in LF: a row per
// line, not the whole file as one row.
TEST(AccountsLoad, EveryKindOfLineEndEndsARow)
{
    // A lone CR, LF, and CR LF, each in a fresh home.
    for (const char* end : {"\r", "\n", "\r\n"}) {
        TempHome home;
        BranchFiles files;
        files.write(home.data());
        QFile tranfas(home.data() + "/TRANFAS.txt");
        ASSERT_TRUE(tranfas.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // SRNO runs from 1 to 1500, so a count of 1500 with a maximum of 1500 shows one row per
        // line.
        for (int i = 1; i <= 1500; ++i)
            tranfas.write(lineFor("TRANFAS", {{0, QByteArray::number(i)}}) + end);
        tranfas.close();

        const auto r = build(home);

        ASSERT_TRUE(r.ok) << r.message.toStdString();
        auto d = openDb(home);
        // The line end is shown in hex in the failure message, since it does not print.
        EXPECT_EQ(scalar(d, "SELECT COUNT(*) || '/' || CAST(MAX(SRNO) AS INTEGER) FROM TRANFAS"), QStringLiteral("1500/1500"))
            << QByteArray(end).toHex().toStdString();
    }
}
