// The holding build: HOLD<branch>.txt into the one table of HOLD<branch>.mdb.
#include "HoldingsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vantora;
using namespace vantora::test;

namespace {

// The stored values of the named columns of the only row, each as SQL quote() gives it
// ('text', 12, 5.5, NULL).
QStringList storedRow(const TempHome& home, const QStringList& columns)
{
    // Opens the built database with the fixture key; it never creates one.
    auto d = db::Database::openExisting(holdingDb(home), kKey);
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QStringLiteral("quote(%1)").arg(c);
    // Each column is wrapped in quote() so that NULL, text and numbers can be told apart in the
    // joined result.
    return rows(d, QStringLiteral("SELECT %1 FROM HOLD012").arg(quoted.join(',')).toStdString());
}

} // namespace

// One line of HOLD012.txt, the columns to read back, their expected quoted values, and how many
// values the warning should count as left empty.
struct HoldingCase {
    const char* what;
    QByteArray line;
    QStringList columns;
    QString stored; // the values of `columns`, joined by "|"
    int leftEmpty;  // values the build reports as left empty
};

// GoogleTest prints a case through this, so a failure is named by its description instead of its
// bytes.
void PrintTo(const HoldingCase& c, std::ostream* os)
{
    *os << c.what;
}

class HoldingFieldTest : public testing::TestWithParam<HoldingCase> {};

TEST_P(HoldingFieldTest, StoresWhatTheFieldGives)
{
    const HoldingCase& c = GetParam();
    TempHome home;
    writeHoldingFiles(home, {c.line});

    // The build asks nothing here, since each case starts in a fresh home with no database to
    // replace.
    const auto r = buildHolding(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(storedRow(home, c.columns), QStringList{c.stored});
    if (c.leftEmpty == 0) {
        EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join('\n').toStdString();
    } else {
        ASSERT_EQ(r.warnings.size(), 1);
        // The warning uses the singular for one value and the plural otherwise, so the expected
        // text follows the count.
        const QString count = c.leftEmpty == 1 ? QStringLiteral("1 value could not be stored")
                                               : QStringLiteral("%1 values could not be stored").arg(c.leftEmpty);
        EXPECT_TRUE(r.warnings[0].contains(count)) << r.warnings[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HoldingFieldTest,
    testing::Values(
        HoldingCase{"a plain line", holdingLine(),
                    {"Name", "Client_Id", "qty", "date", "time", "ac_type", "fas_bal", "PAN1"},
                    "'x0'|2|5.5|'2024-01-31'|'09:30:15'|10|11.5|'x14'", 0},
        HoldingCase{"empty fields are no value",
                    holdingLine({{0, ""}, {1, ""}, {4, ""}, {6, ""}, {7, ""}, {14, ""}, {15, ""}}),
                    {"Name", "Client_Id", "qty", "date", "time", "PAN1", "PAN2"},
                    "NULL|NULL|NULL|NULL|NULL|NULL|NULL", 0},
        HoldingCase{"fields of blanks read as the empty text",
                    holdingLine({{0, "   "}, {1, "  "}, {4, " "}, {6, "  "}, {7, "  "}, {9, " "}, {14, " "}}),
                    {"Name", "Client_Id", "qty", "date", "time", "ac_type", "PAN1"},
                    "' '|0|0.0|'2024-03-15'|NULL|0|' '", 0},
        HoldingCase{"text is kept as read", holdingLine({{0, " Ravi K "}, {11, "CR"}}), {"Name", "crdr"},
                    "' Ravi K '|'CR'", 0},
        HoldingCase{"six-digit time", holdingLine({{7, "123456"}}), {"time"}, "'12:34:56'", 0},
        HoldingCase{"time of nought", holdingLine({{7, "0"}}), {"time"}, "'00:00:00'", 0},
        HoldingCase{"day-first date", holdingLine({{6, "31/01/2024"}}), {"date"}, "'2024-01-31'", 0},
        HoldingCase{"date with a time", holdingLine({{6, "2024-01-31 18:30:00"}}), {"date"}, "'2024-01-31'", 0},
        HoldingCase{"client id with a half rounds to even", holdingLine({{1, "12.5"}, {9, "13.5"}}),
                    {"Client_Id", "ac_type"}, "12|14", 0},
        HoldingCase{"text in qty leaves qty empty and keeps the row", holdingLine({{4, "12x"}}),
                    {"Name", "qty", "fas_bal"}, "'x0'|NULL|11.5", 1},
        HoldingCase{"client id beyond 32 bits", holdingLine({{1, "3000000000"}}), {"Client_Id"}, "NULL", 1},
        HoldingCase{"account type beyond 16 bits", holdingLine({{9, "40000"}}), {"ac_type"}, "NULL", 1},
        HoldingCase{"name longer than its column", holdingLine({{0, QByteArray(26, 'N')}}), {"Name", "Client_Id"},
                    "NULL|2", 1},
        HoldingCase{"time of seven digits", holdingLine({{7, "1234567"}}), {"time"}, "NULL", 1},
        HoldingCase{"time written with colons", holdingLine({{7, "09:30:15"}}), {"time"}, "NULL", 1},
        HoldingCase{"impossible date", holdingLine({{6, "31/02/2024"}}), {"date", "qty"}, "NULL|5.5", 1},
        HoldingCase{"several bad values of one line", holdingLine({{4, "a"}, {10, "b"}}), {"qty", "fas_bal"},
                    "NULL|NULL", 2},
        HoldingCase{"short line", "x0,2,x2,x3,5.5,x5,2024-01-31,93015,x8,10,11.5,x11",
                    {"Name", "crdr", "SecondName", "CSTATUS"}, "'x0'|'x11'|NULL|NULL", 1}));

// The file's fields may be enclosed in double quotes, as the head office's export writes text.
INSTANTIATE_TEST_SUITE_P(
    QuotedFields, HoldingFieldTest,
    testing::Values(
        HoldingCase{"a comma inside quotes stays in the field and shifts nothing",
                    holdingLine({{3, "\"S, ONE\""}}), {"scode", "qty", "status", "date", "CSTATUS"},
                    "'S, ONE'|5.5|'x5'|'2024-01-31'|'x17'", 0},
        HoldingCase{"the quotes around a text are not stored", holdingLine({{0, "\"QUOTED NAME\""}}), {"Name"},
                    "'QUOTED NAME'", 0},
        HoldingCase{"two double quotes inside stand for one",
                    holdingLine({{3, "\"6\"\" PIPE, \"\"A\"\"\""}, {12, "\"\"\"\"\"\""}}), {"scode", "SecondName"},
                    "'6\" PIPE, \"A\"'|'\"\"'", 0},
        HoldingCase{"a quoted empty field is the empty text",
                    holdingLine({{0, "\"\""}, {1, "\"\""}, {4, "\"\""}, {6, "\"\""}, {7, "\"\""}, {9, "\"\""},
                                 {14, "\"\""}}),
                    {"Name", "Client_Id", "qty", "date", "time", "ac_type", "PAN1"},
                    "' '|0|0.0|'2024-03-15'|NULL|0|' '", 0},
        HoldingCase{"an unquoted empty field beside a quoted one is still no value",
                    holdingLine({{0, ""}, {1, "\"\""}, {14, ""}, {15, "\"\""}}), {"Name", "Client_Id", "PAN1", "PAN2"},
                    "NULL|0|NULL|' '", 0},
        HoldingCase{"quoted blanks read as the empty text", holdingLine({{0, "\"  \""}, {4, "\" \""}}), {"Name", "qty"},
                    "' '|0.0", 0},
        HoldingCase{"quoted numbers, dates and times are read as values",
                    holdingLine({{1, "\"42\""}, {4, "\"7.25\""}, {6, "\"31/01/2024\""}, {7, "\"93015\""}}),
                    {"Client_Id", "qty", "date", "time"}, "42|7.25|'2024-01-31'|'09:30:15'", 0},
        HoldingCase{"a quote inside an unquoted field is text", holdingLine({{0, "O\"NEIL"}, {3, "A \"B\""}}),
                    {"Name", "scode"}, "'O\"NEIL'|'A \"B\"'", 0},
        HoldingCase{"what follows the closing quote is kept", holdingLine({{0, "\"AB\"C"}}), {"Name", "Client_Id"},
                    "'ABC'|2", 0},
        HoldingCase{"the last field quoted, with a comma", holdingLine({{17, "\"LAST, ONE\""}}), {"PAN3", "CSTATUS"},
                    "'x16'|'LAST, ONE'", 0},
        HoldingCase{"a quote not closed on its line leaves that field and the rest empty",
                    holdingLine({{15, "\"OPEN"}}), {"PAN1", "PAN2", "PAN3", "CSTATUS"}, "'x14'|NULL|NULL|NULL", 1}));

// A bad value inside quotes, or a quote left open, is named by the file, the line and the field
// it stands in, counted as the fields are, commas in quotes and all.
TEST(HoldingBuild, FaultsInQuotedFieldsAreNamedByTheirField)
{
    TempHome home;
    writeHoldingFiles(home, {holdingLine({{3, "\"S, ONE\""}, {4, "\"12,5\""}}), holdingLine({{12, "\"A, B"}})});

    const auto r = buildHolding(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.warnings.size(), 1);
    const QString& w = r.warnings[0];
    // Field numbers are counted from 1, so override index 4 is field 5, and the comma inside
    // quotes does not shift the count.
    for (const char* part : {"2 values could not be stored",
                             "HOLD012.txt line 1, field 5 (qty): \"12,5\" is not a number",
                             "HOLD012.txt line 2, field 13 (SecondName): its opening double quote is not closed on "
                             "the line, so it and the fields after it are missing"})
        EXPECT_TRUE(w.contains(QString::fromLatin1(part))) << w.toStdString() << "\n  lacks: " << part;
    auto d = db::Database::openExisting(holdingDb(home), kKey);
    EXPECT_EQ(rows(d, "SELECT scode, quote(qty), fas_bal, quote(SecondName), quote(CSTATUS) FROM HOLD012 ORDER BY rowid"),
              (QStringList{"S, ONE|NULL|11.5|'x12'|'x17'", "x3|5.5|11.5|NULL|NULL"}));
}

// A line break inside quotes is part of the field, whatever ends the line: the holding stays
// one row, its name whole beside its own ISIN and quantity, and nothing is left empty.
TEST(HoldingBuild, ALineBreakInsideQuotesIsPartOfTheField)
{
    const struct {
        const char* what;
        QByteArray name;
        QString stored;
    } cases[] = {
        {"CR LF", "\"SHAH\r\nRAMESH\"", "SHAH\r\nRAMESH"},
        {"LF", "\"SHAH\nRAMESH\"", "SHAH\nRAMESH"},
        {"two line breaks and a comma", "\"A,\r\nB\r\n\"\"C\"\"\"", "A,\r\nB\r\n\"C\""},
        {"a break right after the opening quote", "\"\r\nRAVI\"", "\r\nRAVI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        // The second line also carries a break inside quotes, so the two rows must stay apart,
        // each with its own values.
        writeHoldingFiles(home, {holdingLine({{0, c.name}, {2, "INE002A01018"}, {4, "106"}}),
                                 holdingLine({{0, "\"NEXT\""}, {12, "\"SECOND\r\nLINE\""}})});

        const auto r = buildHolding(home);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join('\n').toStdString();
        auto d = db::Database::openExisting(holdingDb(home), kKey);
        // qty is stored as a real, so 106 reads back as 106.0.
        EXPECT_EQ(rows(d, "SELECT Name, Isin_no, qty, SecondName, CSTATUS FROM HOLD012 ORDER BY rowid"),
                  (QStringList{c.stored + "|INE002A01018|106.0|x12|x17", "NEXT|x2|5.5|SECOND\r\nLINE|x17"}));
    }
}

// Lines that cannot be told apart (a quote that the next line does not close as a field, or
// that no later line closes) are not taken at all: the old holdings stay as they were, with
// the file and the archive, and the message names the first bad line.
TEST(HoldingBuild, LinesThatCannotBeToldApartLeaveTheOldHoldings)
{
    // Every line opens a quote in field 1 and never closes it, so the lines cannot be told apart.
    std::vector<QByteArray> everyLineOpen(72, holdingLine({{0, "\"SHAH RAMESH"}}));
    std::vector<QByteArray> neverClosed(6, holdingLine());
    neverClosed[2] = holdingLine({{13, "\"OPEN"}});
    const struct {
        const char* what;
        std::vector<QByteArray> lines;
        QString named;
    } cases[] = {
        {"every line lost its closing quote", everyLineOpen, "HOLD012.txt line 1, field 1 (Name)"},
        {"a quote on line 3 that no line closes", neverClosed, "HOLD012.txt line 3, field 14 (ThirdName)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        // An old database of 72 rows is built first, so there is something to keep.
        writeHoldingFiles(home, std::vector<QByteArray>(72, holdingLine({{0, "Old"}})));
        ASSERT_TRUE(buildHolding(home).ok);
        const QByteArray dbBefore = fileBytes(holdingDb(home));
        writeHoldingFiles(home, c.lines);
        const QStringList before = dataFiles(home);
        ScriptedAsk ask;

        const auto r = buildHolding(home, &ask);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(c.named)) << r.message.toStdString();
        // The refused build leaves the old database byte for byte, and DATA keeps the same set of
        // files.
        EXPECT_EQ(fileBytes(holdingDb(home)), dbBefore);
        EXPECT_EQ(dataFiles(home), before);
    }
}

TEST(HoldingBuild, BadValuesAreCountedNamedAndTheFilesKept)
{
    TempHome home;
    writeHoldingFiles(home, {holdingLine(), holdingLine({{4, "abc"}}), holdingLine({{0, "Meena"}})});

    const auto r = buildHolding(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.warnings.size(), 1);
    const QString& w = r.warnings[0];
    for (const char* part : {"HOLD012.mdb was built, but 1 value could not be stored and was left empty",
                             "HOLD012.txt line 2, field 5 (qty): \"abc\" is not a number",
                             "HOLD012.txt and HOLD012.zip are kept."})
        EXPECT_TRUE(w.contains(QString::fromLatin1(part))) << w.toStdString() << "\n  lacks: " << part;
    auto d = db::Database::openExisting(holdingDb(home), kKey);
    // The bad line is still stored, with its qty left NULL.
    EXPECT_EQ(rows(d, "SELECT Name, quote(qty) FROM HOLD012 ORDER BY rowid"),
              (QStringList{"x0|5.5", "x0|NULL", "Meena|5.5"}));
    // Because a value was left empty, the source file and the archive are kept beside the new
    // database.
    EXPECT_EQ(dataFiles(home), (QStringList{"HOLD012.mdb", "HOLD012.txt", "HOLD012.zip"}));
}

TEST(HoldingBuild, ManyBadValuesAreCountedButOnlyTheFirstNamed)
{
    TempHome home;
    // Twenty-five lines, each with one bad qty.
    std::vector<QByteArray> lines(25, holdingLine({{4, "bad"}}));
    writeHoldingFiles(home, lines);

    const auto r = buildHolding(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].contains("25 values could not be stored")) << r.warnings[0].toStdString();
    EXPECT_TRUE(r.warnings[0].contains("line 10, field 5"));
    EXPECT_FALSE(r.warnings[0].contains("line 11, field 5"));
    EXPECT_TRUE(r.warnings[0].contains("and 15 more."));
}

TEST(HoldingBuild, CompleteBuildDeletesTheFileAndTheArchive)
{
    struct Case {
        const char* what;
        std::vector<QByteArray> lines;
        int rows;
    };
    const Case cases[] = {
        {"three lines", {holdingLine(), holdingLine(), holdingLine()}, 3},
        {"empty lines carry no row", {"", holdingLine(), ""}, 1},
        {"a file without lines", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        writeHoldingFiles(home, c.lines);
        const auto r = buildHolding(home);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.warnings.isEmpty());
        // A build with no warnings deletes the text file and the archive.
        EXPECT_EQ(dataFiles(home), QStringList{"HOLD012.mdb"});
        auto d = db::Database::openExisting(holdingDb(home), kKey);
        EXPECT_EQ(scalar(d, "SELECT count(*) FROM HOLD012"), QString::number(c.rows));
        // The one table, under its own name, and the index of the viewer's look-ups.
        EXPECT_EQ(rows(d, "SELECT type, name FROM sqlite_master ORDER BY rowid"),
                  (QStringList{"table|HOLD012", "index|IX_HOLD012_CLIENT"}));
    }
}

TEST(HoldingBuild, TheDatabaseIsEncryptedAndOwnerOnly)
{
    TempHome home;
    writeHoldingFiles(home, {holdingLine({{14, "ABCPK1234Z"}})});
    ASSERT_TRUE(buildHolding(home).ok);

    namespace fs = std::filesystem;
    // Only the owner may read and write the file; no group or other bits are set.
    EXPECT_EQ(fs::status(holdingDb(home).toStdString()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A PAN written in the line does not appear in the file's bytes, and the file lacks the plain
    // SQLite header.
    EXPECT_FALSE(fileBytes(holdingDb(home)).contains("ABCPK1234Z"));
    EXPECT_FALSE(fileBytes(holdingDb(home)).startsWith("SQLite format 3"));
    // Opening without the key fails with db::Error.
    EXPECT_THROW(db::Database::openExisting(holdingDb(home), QString()), db::Error);
}

// An existing database is replaced only after Yes; No changes nothing on disk.
TEST(HoldingBuild, ReplacingAnExistingDatabaseAsksFirst)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TempHome home;
        // The old database holds two "Old" rows, so the new one-row build can be told apart from
        // it.
        writeHoldingFiles(home, {holdingLine({{0, "Old"}}), holdingLine({{0, "Old"}})});
        ASSERT_TRUE(buildHolding(home).ok);
        writeHoldingFiles(home, {holdingLine({{0, "New"}})});
        const QByteArray before = fileBytes(holdingDb(home));
        // The one answer is given to the first question; any later question would get Yes.
        ScriptedAsk ask{{yes}, {}};

        const auto r = buildHolding(home, &ask);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Exactly one question is asked, with the title Confirmation and a CR LF inside the text.
        EXPECT_EQ(ask.asked, QStringList{"Confirmation: File Already exists!!!\r\nWant to Override?"});
        // Answering No is not a failure: the result is ok, with declined set.
        EXPECT_EQ(r.declined, !yes);
        auto d = db::Database::openExisting(holdingDb(home), kKey);
        if (yes) {
            EXPECT_EQ(rows(d, "SELECT Name FROM HOLD012"), QStringList{"New"});
            // After Yes, only the new row is stored and the sources are deleted.
            EXPECT_EQ(dataFiles(home), QStringList{"HOLD012.mdb"});
        } else {
            EXPECT_EQ(fileBytes(holdingDb(home)), before);
            // After No, the old database and both source files stay as they were.
            EXPECT_EQ(dataFiles(home), (QStringList{"HOLD012.mdb", "HOLD012.txt", "HOLD012.zip"}));
        }
    }
}

// A build that cannot complete leaves the old database, the file and the archive as they were.
TEST(HoldingBuild, FailuresChangeNothing)
{
    struct Case {
        const char* what;
        void (*spoil)(const TempHome&);
        QString branch;
        QStringList messageParts;
        bool asks;
    };
    // Each case spoils the setup in a different way: no source file, a branch that is not three
    // digits, or a folder where the database should be.
    const Case cases[] = {
        {"missing file", [](const TempHome& h) { QFile::remove(h.data() + "/HOLD012.txt"); }, kBranch,
         {"HOLD012.mdb was not changed", "HOLD012.txt is missing"}, false},
        {"bad branch code", [](const TempHome&) {}, QStringLiteral("12/"),
         {"The branch code \"12/\" is not three digits"}, false},
        {"the database's place is taken by a folder",
         [](const TempHome& h) {
             // The old database is moved aside, and a folder with contents takes its path.
             QFile::rename(h.data() + "/HOLD012.mdb", h.data() + "/old.mdb");
             QDir(h.data()).mkpath("HOLD012.mdb/inside");
         },
         kBranch, {"HOLD012.mdb was not changed: The database ", "/DATA/HOLD012.mdb is a folder, not a database file."},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempHome home;
        writeHoldingFiles(home, {holdingLine({{0, "Old"}})});
        ASSERT_TRUE(buildHolding(home).ok);
        writeHoldingFiles(home, {holdingLine({{0, "New"}})});
        c.spoil(home);
        const QStringList before = dataFiles(home);
        const QByteArray dbBefore = fileBytes(holdingDb(home));
        ScriptedAsk ask;
        auto o = buildOptions(home, &ask);
        // Only the branch is overridden; the other options come from the home.
        o.branch = c.branch;

        const auto r = holdings::buildHoldingDatabase(o);
        EXPECT_FALSE(r.ok);
        for (const QString& part : c.messageParts)
            EXPECT_TRUE(r.message.contains(part)) << r.message.toStdString() << "\n  lacks: " << part.toStdString();
        // In every case the failure comes before the replace question, so nothing is asked.
        EXPECT_EQ(ask.asked.size(), c.asks ? 1 : 0);
        // A failed build adds, removes and changes no file in DATA.
        EXPECT_EQ(dataFiles(home), before);
        EXPECT_EQ(fileBytes(holdingDb(home)), dbBefore);
    }
}
