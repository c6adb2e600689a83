// The receipt build: the receipt archive's eleven files into the 14 tables of RCPT<branch>.mdb.
#include "HoldingsFixture.h"

#include "accountsdb/AccountsTables.h"
#include "accountsdb/loader/Schema.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vantora;
using namespace vantora::test;

namespace {

// Opens the database the build wrote at receiptDb(home) with the fixture's key.
db::Database openReceipt(const TempHome& home)
{
    return db::Database::openExisting(receiptDb(home), kKey);
}

// Column names of a table as the loader reads them from the open database, in stored order.
QStringList columnsOf(db::Database& d, const std::string& table)
{
    QStringList out;
    for (const std::string& c : loader::tableColumns(d, table))
        out << QString::fromStdString(c);
    return out;
}

// The column names a TableDef declares, in declaration order, for comparing against what the build
// created.
QStringList namesOf(const loader::TableDef& t)
{
    QStringList out;
    for (const auto& c : t.columns)
        out << QString::fromStdString(c.name);
    return out;
}

} // namespace

TEST(ReceiptBuild, MakesTheFourteenTablesWithTheirColumns)
{
    TempHome home;
    ReceiptFiles files;
    files.write(home);

    // Every input file holds the fixture's default lines, so all eleven loads run.
    const auto r = buildReceipt(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    auto d = openReceipt(home);
    // Only tables, in creation order, under their own spelling: no index.
    EXPECT_EQ(rows(d, "SELECT type || ' ' || name FROM sqlite_master ORDER BY rowid"),
              (QStringList{"table ACMFAS", "table BILLCTG", "table BS", "table cashlock", "table client",
                           "table isin", "table login", "table fr1", "table OB", "table recdetail",
                           "table receipts1", "table servrcpt", "table status", "table TRANFAS"}));
    // Column counts per table. The counts for ACMFAS and TRANFAS include the columns appended
    // after the accounts definitions.
    const std::pair<const char*, int> widths[] = {
        {"ACMFAS", 20}, {"BILLCTG", 3},  {"BS", 2},         {"cashlock", 7}, {"client", 8},
        {"isin", 22},   {"login", 2},    {"fr1", 2},        {"OB", 6},       {"recdetail", 13},
        {"receipts1", 17}, {"servrcpt", 13}, {"status", 2}, {"TRANFAS", 27}};
    for (const auto& [table, count] : widths)
        EXPECT_EQ(columnsOf(d, table).size(), count) << table;
    // The accounts database's ACMFAS, TRANFAS and OB, the first two with columns added at the end.
    const QStringList acmfas = namesOf(*accountsdb::accountsTable("ACMFAS")) + QStringList{"AC_STATUS", "HOLDNIL"};
    EXPECT_EQ(columnsOf(d, "ACMFAS"), acmfas);
    const QStringList tranfas = namesOf(*accountsdb::accountsTable("TRANFAS")) + QStringList{"RECT_NO"};
    EXPECT_EQ(columnsOf(d, "TRANFAS"), tranfas);
    EXPECT_EQ(columnsOf(d, "OB"), namesOf(*accountsdb::accountsTable("OB")));
    // Names such as "isssuer" are checked exactly as created, so a respelling in the table
    // definitions would fail here.
    EXPECT_EQ(columnsOf(d, "isin")[6], "isssuer");
    EXPECT_EQ(columnsOf(d, "receipts1")[14], "fascocno");
    EXPECT_EQ(columnsOf(d, "servrcpt")[0], "Serv_id");
    // The client table is listed in full because the file carries the status second, ahead of the
    // first name, while the table stores it third.
    EXPECT_EQ(columnsOf(d, "client"),
              (QStringList{"client_id", "fname1", "ac_status", "name2", "name3", "pan1", "pan2", "pan3"}));
    // Eleven tables loaded one line each; three stay empty.
    for (const auto& t : holdings::receiptTables())
        EXPECT_EQ(scalar(d, "SELECT count(*) FROM " + loader::quoteIdent(t.name)), t.loaded() ? "1" : "0") << t.name;
}

// One field-rule case. `file` replaces just that input's lines, and `stored` holds the query's
// rows, each row's values joined by '|'.
struct ReceiptCase {
    const char* what;
    QString file;
    std::vector<QByteArray> lines;
    std::string query;
    QStringList stored;
};

// gtest labels each parameter by its description instead of dumping the struct's bytes.
void PrintTo(const ReceiptCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReceiptFieldTest : public testing::TestWithParam<ReceiptCase> {};

TEST_P(ReceiptFieldTest, StoresWhatTheRuleGives)
{
    const ReceiptCase& c = GetParam();
    TempHome home;
    ReceiptFiles files;
    // Only the named file changes; the rest keep their default lines, so the build still succeeds.
    files[c.file] = c.lines;
    files.write(home);

    const auto r = buildReceipt(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    auto d = openReceipt(home);
    EXPECT_EQ(rows(d, c.query), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ReceiptFieldTest,
    testing::Values(
        ReceiptCase{"the client file goes by name, its status second",
                    "CLIENT.txt",
                    {"C1,1,Ravi,Meena,,ABCPK1234Z,,"},
                    "SELECT client_id, fname1, ac_status, name2, name3, pan1, pan2, pan3 FROM client",
                    {"C1|Ravi|1.0|Meena| |ABCPK1234Z| | "}},
        ReceiptCase{"blanks: kept by the text rule, one blank or 0 under the client rules",
                    "CLIENT.txt",
                    {"C2,  ,  , Ravi ,,,,"},
                    "SELECT quote(ac_status), quote(fname1), quote(name2) FROM client",
                    {"0.0|' '|' Ravi '"}},
        ReceiptCase{"an empty first field is one blank", "BS.txt", {",FORT", "  ,a"},
                    "SELECT quote(bname), quote(branch) FROM BS ORDER BY rowid", {"' '|'FORT'", "'  '|'a'"}},
        ReceiptCase{"double quotes are text: the line splits at every comma", "BS.txt", {"\"MAIN, FORT\",x"},
                    "SELECT quote(bname), quote(branch) FROM BS", {"'\"MAIN'|' FORT\"'"}},
        ReceiptCase{"a line ending in a comma has an empty last field", "BS.txt", {"MAIN,"},
                    "SELECT quote(bname), quote(branch) FROM BS", {"'MAIN'|' '"}},
        ReceiptCase{"trimmed names, blanks only is one blank",
                    "ACMFAS.txt",
                    {plainLine(receiptTable("ACMFAS"), {{3, "  Ravi Kumar  "}, {11, "   "}, {16, " SBI "}})},
                    "SELECT quote(nam), quote(chq_name), quote(BANK_NAME) FROM ACMFAS",
                    {"'Ravi Kumar'|' '|'SBI'"}},
        ReceiptCase{"the as-on date and the extra columns",
                    "ACMFAS.txt",
                    {plainLine(receiptTable("ACMFAS"), {{9, "31/03/2025"}, {18, "2"}, {19, "Y"}})},
                    "SELECT ason, AC_STATUS, HOLDNIL FROM ACMFAS",
                    {"2025-03-31|2.0|Y"}},
        ReceiptCase{"transactions: a date with its time, blanks kept but in refdocdt",
                    "TRANFAS.txt",
                    {plainLine(receiptTable("TRANFAS"),
                               {{3, "2024-01-31 10:30:00"}, {9, " 12-01-2024 "}, {12, " CHQ 1 "}, {26, "77"}})},
                    "SELECT date1, quote(refdocdt), quote(desc1), RECT_NO FROM TRANFAS",
                    {"2024-01-31|'12-01-2024'|' CHQ 1 '|77.0"}},
        ReceiptCase{"empty numbers are 0, empty dates the day of the build",
                    "ISIN.txt",
                    {plainLine(receiptTable("isin"), {{1, ""}, {8, ""}, {10, ""}, {12, "01/02/2030"}})},
                    "SELECT quote(line_no), quote(sec_type), issu_date, conv_date FROM isin",
                    {"0.0|0.0|2024-03-15|2030-02-01"}},
        ReceiptCase{"the minimum amount is field 3", "SERVRCPT.txt",
                    {"5,DEMAT,12.5,,A1,Y,S1,18,C,D,B,F,S", "6,PLEDGE,,40,A1,Y,S1,18,C,D,B,F,S"},
                    "SELECT Serv_id, rate, min_amt FROM servrcpt ORDER BY rowid", {"5.0|12.5|0.0", "6.0|0.0|40.0"}},
        ReceiptCase{"extra fields are ignored, empty lines skipped", "STATUS.txt", {"", "1,Active,x,y", "", ""},
                    "SELECT type, desc1 FROM status", {"1.0|Active"}},
        ReceiptCase{"the users' passwords are kept as sent", "LOGIN.txt", {"ACCTS1, s3cr3t "},
                    "SELECT uname, pword FROM login", {"ACCTS1| s3cr3t "}},
        ReceiptCase{"the opening balances", "OB.txt", {"A1001,1,2.5,-1.5,01/04/2024,"},
                    "SELECT acno, SOFCAMT, SOFDAMT, OPBAL, PERDF, PERDT FROM OB",
                    {"A1001|1.0|2.5|-1.5|2024-04-01|2024-03-15"}}));

// FR1.txt in capitals is loaded as fr1.txt. The five other names are never read but are still
// deleted. keep.txt survives because only the build's own names are removed.
TEST(ReceiptBuild, CompleteBuildDeletesTheSeventeenFilesAndTheArchive)
{
    TempHome home;
    ReceiptFiles files;
    files.remove("fr1.txt");
    files.write(home);
    writeLines(home.data() + "/FR1.txt", {"1,HEAD OFFICE"}); // loaded as fr1.txt
    for (const char* unread : {"FR.txt", "CASHLOCK.txt", "RECDETAIL.txt", "RECEIPTS.txt", "RECEIPTS1.txt"})
        writeLines(home.data() + "/" + unread, {"anything"});
    writeLines(home.data() + "/keep.txt", {"not ours"});

    const auto r = buildReceipt(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // No warnings means the unread files are removed silently.
    EXPECT_TRUE(r.warnings.isEmpty());
    // After success only the new database and the unrelated file are left in the data directory.
    EXPECT_EQ(dataFiles(home), (QStringList{"RCPT012.mdb", "keep.txt"}));
    auto d = openReceipt(home);
    EXPECT_EQ(rows(d, "SELECT desc1 FROM fr1"), QStringList{"HEAD OFFICE"});
}

// The same scenario runs twice, answering No and then Yes, each time in a fresh home with an
// earlier build's database already present.
TEST(ReceiptBuild, ReplacingAnExistingDatabaseAsksFirst)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TempHome home;
        ReceiptFiles first;
        first["BS.txt"] = {"OLD,1", "OLD,2"};
        first.write(home);
        ASSERT_TRUE(buildReceipt(home).ok);
        ReceiptFiles second;
        second["BS.txt"] = {"NEW,1"};
        second.write(home);
        const QByteArray before = fileBytes(receiptDb(home));
        const QStringList filesBefore = dataFiles(home);
        // ScriptedAsk gives the scripted answer and records each question as "title: text". This
        // prompt spells "Exists" with a capital, unlike the holding prompt.
        ScriptedAsk ask{{yes}, {}};

        const auto r = buildReceipt(home, &ask);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(ask.asked, QStringList{"Confirmation: File Already Exists !!!\r\nWant to Override?"});
        auto d = openReceipt(home);
        if (yes) {
            EXPECT_EQ(rows(d, "SELECT bname FROM BS"), QStringList{"NEW"});
            // On Yes the inputs are used up and deleted, so only the database remains.
            EXPECT_EQ(dataFiles(home), QStringList{"RCPT012.mdb"});
        } else {
            // On No the result is still ok but marked declined. The database bytes and every input
            // file stay, so a later build can still use them.
            EXPECT_TRUE(r.declined);
            EXPECT_EQ(fileBytes(receiptDb(home)), before);
            EXPECT_EQ(dataFiles(home), filesBefore);
        }
    }
}

// A fault in the files of a second build: the build stops with the file, line and reason, and
// leaves the database, the input files and the archive exactly as they were.
struct ReceiptFailure {
    const char* what;
    std::function<void(ReceiptFiles&)> spoil;
    QStringList messageParts;
};

void PrintTo(const ReceiptFailure& c, std::ostream* os)
{
    *os << c.what;
}

class ReceiptFailureTest : public testing::TestWithParam<ReceiptFailure> {};

// A first good build stores OLD in BS. The second set puts NEW in BS.txt and spoils one other
// file, so NEW showing up would reveal a partial load.
TEST_P(ReceiptFailureTest, LeavesEverythingAsItWas)
{
    const ReceiptFailure& c = GetParam();
    TempHome home;
    ReceiptFiles first;
    first["BS.txt"] = {"OLD,1"};
    first.write(home);
    ASSERT_TRUE(buildReceipt(home).ok);

    ReceiptFiles files;
    files["BS.txt"] = {"NEW,1"};
    c.spoil(files);
    files.write(home);
    // The snapshots are taken after the spoiled files are written, so they include the inputs that
    // must survive the failure.
    const QByteArray before = fileBytes(receiptDb(home));
    const QStringList filesBefore = dataFiles(home);

    const auto r = buildReceipt(home);
    EXPECT_FALSE(r.ok);
    for (const QString& part : c.messageParts)
        EXPECT_TRUE(r.message.contains(part)) << r.message.toStdString() << "\n  lacks: " << part.toStdString();
    EXPECT_EQ(fileBytes(receiptDb(home)), before);
    EXPECT_EQ(dataFiles(home), filesBefore);
    auto d = openReceipt(home);
    // BS still holding OLD shows that tables loaded before the fault were rolled back, not just
    // the failing one.
    EXPECT_EQ(rows(d, "SELECT bname FROM BS"), QStringList{"OLD"});
}

// Messages number fields from 1 while plainLine indexes from 0. For example, index 10 in TRANFAS
// is reported as "field 11 (val)" and index 5 as "field 6 (acno)". The CLIENT case is named as the
// last file loaded, so every earlier load must be undone too.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReceiptFailureTest,
    testing::Values(
        ReceiptFailure{"missing file", [](ReceiptFiles& f) { f.remove("ISIN.txt"); },
                       {"RCPT012.mdb was not changed", "ISIN.txt is missing"}},
        ReceiptFailure{"short line", [](ReceiptFiles& f) { f["BILLCTG.txt"] = {"1,2,CASH", "3,4"}; },
                       {"BILLCTG.txt line 2, field 3 (desc1): missing, the line has only 2 of the 3 fields"}},
        ReceiptFailure{"bad number",
                       [](ReceiptFiles& f) { f["TRANFAS.txt"] = {plainLine(receiptTable("TRANFAS"), {{10, "12x"}})}; },
                       {"TRANFAS.txt line 1, field 11 (val): \"12x\" is not a number"}},
        ReceiptFailure{"bad date",
                       [](ReceiptFiles& f) { f["OB.txt"] = {"A1,1,2,3,31/02/2024,01/04/2024"}; },
                       {"OB.txt line 1, field 5 (PERDF): \"31/02/2024\" is not a date"}},
        ReceiptFailure{"account number longer than its column",
                       [](ReceiptFiles& f) {
                           // Nine characters against the eight that the acno column allows.
                           f["TRANFAS.txt"] = {plainLine(receiptTable("TRANFAS"), {{5, "ABCDEFGHI"}})};
                       },
                       {"TRANFAS.txt line 1, field 6 (acno): \"ABCDEFGHI\" is longer than 8 characters"}},
        ReceiptFailure{"a fault in the last load",
                       [](ReceiptFiles& f) { f["CLIENT.txt"] = {"C1,1,A,,,,,", "C2,yes,B,,,,,"}; },
                       {"CLIENT.txt line 2, field 2 (ac_status): \"yes\" is not a number"}}));

// The branch in RCPT<branch>.mdb comes from Param.txt. Surrounding spaces are trimmed and the
// value must be three digits, so "  012  " builds and "12" is refused.
TEST(ReceiptBuild, TheBranchCodeComesFromParamTxt)
{
    struct Case {
        const char* what;
        QByteArray param;
        // The message must contain the expected text; an empty expected text means the build must
        // succeed.
        const char* message; // empty: built
    };
    const Case cases[] = {
        {"no Param.txt", {}, "Param.txt"},
        {"a bad branch code", paramFileBytes("u", "p", "h", "12", "BR012", "B"), "\"12\" in Param.txt is not three digits"},
        {"branch 012", paramFileBytes("u", "p", "h", "  012  ", "BR012", "B"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        // An empty param means no Param.txt is written at all.
        if (!c.param.isEmpty())
            home.write("Param.txt", c.param);
        ReceiptFiles files;
        files.write(home);
        // The build is called directly with an empty argument, so only Param.txt decides the
        // branch and the database name.
        const auto r = holdings::makeRcptMdb({});
        // The first character tests for an empty expected message. On success, contains("") holds
        // trivially, so the next check only bites on failures.
        EXPECT_EQ(r.ok, *c.message == 0) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromLatin1(c.message))) << r.message.toStdString();
        // The database file exists exactly when the build reports success.
        EXPECT_EQ(QFile::exists(receiptDb(home)), r.ok);
    }
}
