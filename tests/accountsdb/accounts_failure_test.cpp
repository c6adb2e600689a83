/*
 * Checks that a failing accounts build changes nothing on disk. A parameterized suite spoils one
 * input file of a second build, or caps file size to act as a full disk. Each case expects a
 * failed result whose message contains given parts (file, line, field, reason), with the old
 * database bytes, the input files and the archive left as they were. Other tests cover a wrong
 * key, an existing table that lacks columns, a first build that must leave no database behind, a
 * build lock held elsewhere, and injected sync, rename and folder failures while the working copy
 * is put in place.
 */
#include "AccountsFixture.h"
#include "FailingFileCall.h"
#include "FileSizeLimit.h"
#include "RefusedFolder.h"
#include "platform/FileStatus.h"

#include <QCoreApplication>
#include <QLockFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

using namespace vantora;
using namespace vantora::test;

namespace {
// Every data file except the database, so the inputs and the archive can be compared before and
// after a build that must not delete them.
QStringList inputFilesOnDisk(const TempHome& home)
{
    QStringList l = dataFiles(home);
    l.removeAll("VANT012.mdb");
    return l;
}
} // namespace

// A fault in the files of a second build: the build fails, names the place, and leaves the
// database, the input files and the archive exactly as they were.
struct FailureCase {
    const char* what;
    // Edits the second build's input files after the first build has succeeded.
    std::function<void(BranchFiles&)> spoil;
    // Each part only has to occur somewhere in the message, not make up all of it.
    QStringList messageParts;
    // When set, the disk is full as soon as a file grows this far beyond the first database.
    std::optional<qint64> roomOverDatabase = std::nullopt;
};

// Lets googletest name each parameterized case by its what text.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.what;
}

class BuildFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(BuildFailureTest, LeavesEverythingAsItWas)
{
    const FailureCase& c = GetParam();
    TempHome home;
    // A first build succeeds here; the last check of this test expects FR to still hold its "Old
    // branch" row.
    ASSERT_TRUE(buildOldThenWriteNew(home, c.spoil));
    BranchFiles::writeArchive(home.data());
    const QByteArray before = fileBytes(dbPath(home));
    const QStringList inputsBefore = inputFilesOnDisk(home);

    std::optional<FileSizeLimit> fullDisk;
    // The limit is the old database size plus the room, so -4096 puts it 4096 bytes below the
    // database and the working copy already fails, while 200000 lets the copy fit and only the
    // 20000 rows overflow it.
    if (c.roomOverDatabase)
        fullDisk.emplace(static_cast<rlim_t>(before.size() + *c.roomOverDatabase));
    const auto r = build(home);
    // The limit is lifted before the checks read files back.
    fullDisk.reset();
    EXPECT_FALSE(r.ok);
    for (const QString& part : c.messageParts)
        EXPECT_TRUE(r.message.contains(part)) << r.message.toStdString() << "\n  lacks: " << part.toStdString();
    EXPECT_EQ(fileBytes(dbPath(home)), before);
    EXPECT_EQ(inputFilesOnDisk(home), inputsBefore);
    // The archive is among the untouched inputs, so a failed build does not delete it.
    EXPECT_TRUE(inputsBefore.contains("VANT012.zip"));
    auto d = openDb(home);
    EXPECT_EQ(rows(d, "SELECT CLIENTDES FROM FR"), QStringList{"Old branch"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BuildFailureTest,
    testing::Values(
        FailureCase{"missing file", [](BranchFiles& f) { f.remove("HISIN.txt"); }, {"HISIN.txt", "missing"}},
        FailureCase{"short line",
                    [](BranchFiles& f) { f["FR.txt"] = {"2,New branch,,,", "3,Short,1"}; },
                    {"FR.txt line 2, field 4 (PHONE1): missing", "3 of the 5 fields"}},
        FailureCase{"empty line",
                    [](BranchFiles& f) { f["TRANFAS.txt"] = {lineFor("TRANFAS"), "", lineFor("TRANFAS")}; },
                    {"TRANFAS.txt line 2, field 1 (SRNO): missing, the line is empty"}},
        FailureCase{"bad number",
                    [](BranchFiles& f) { f["TRANFAS.txt"] = {lineFor("TRANFAS", {{10, "12x"}})}; },
                    {"TRANFAS.txt line 1, field 11 (val): \"12x\" is not a number"}},
        // The whole reason, also past a NUL in the value it quotes.
        FailureCase{"NUL in a number",
                    [](BranchFiles& f) { f["TRANFAS.txt"] = {lineFor("TRANFAS", {{10, QByteArray("12\0x", 4)}})}; },
                    {QStringLiteral("TRANFAS.txt line 1, field 11 (val): \"12") + QChar(0) +
                     QStringLiteral("x\" is not a number")}},
        FailureCase{"blanks in a number column",
                    [](BranchFiles& f) { f["BROK.txt"] = {lineFor("BROKERAGE", {{1, "  "}})}; },
                    {"BROK.txt line 1, field 2 (BR_PER): \"  \" is not a number"}},
        FailureCase{"bad date",
                    [](BranchFiles& f) { f["ACMFAS.txt"] = {lineFor("ACMFAS", {{9, "31/02/2024"}})}; },
                    {"ACMFAS.txt line 1, field 10 (ason): \"31/02/2024\" is not a date"}},
        FailureCase{"text too long",
                    [](BranchFiles& f) {
                        f["TRANFAS.txt"] = {lineFor("TRANFAS"), lineFor("TRANFAS"), lineFor("TRANFAS", {{5, "ABCDEFGHIJ"}})};
                    },
                    {"TRANFAS.txt line 3, field 6 (acno): \"ABCDEFGHIJ\" is longer than 8 characters"}},
        FailureCase{"text over 255 in a column without a size",
                    [](BranchFiles& f) { f["BICLIENT.txt"] = {lineFor("BR_CLIENT", {{2, QByteArray(256, 'N')}})}; },
                    {"BICLIENT.txt line 1, field 3 (CLIENTDES):", "is longer than 255 characters"}},
        FailureCase{"fault far into a long file",
                    [](BranchFiles& f) {
                        std::vector<QByteArray> lines(9000, lineFor("TRANFAS"));
                        lines[8499] = lineFor("TRANFAS", {{3, "2024-13-01"}});
                        f["TRANFAS.txt"] = lines;
                    },
                    {"TRANFAS.txt line 8500, field 4 (date1): \"2024-13-01\" is not a date"}},
        FailureCase{"fault in the last load",
                    [](BranchFiles& f) { f["BILLDET.txt"] = {lineFor("BR_BILLSUMMARY"), "a,b"}; },
                    {"BILLDET.txt line 2, field 3 (TURNGVAL): missing"}},
        // A full disk names the file and the system's reason, while the working copy of the
        // database is made or while the rows are written into it.
        FailureCase{"full disk copying the database", [](BranchFiles&) {},
                    {"VANT012.mdb was not changed: its working copy could not be made (cannot write "
                     "VANT012.mdb.building: File too large)."},
                    -4096},
        FailureCase{"full disk writing the rows",
                    [](BranchFiles& f) { f["TRANFAS.txt"] = std::vector<QByteArray>(20000, lineFor("TRANFAS")); },
                    {"VANT012.mdb was not changed: ", " (File too large)"},
                    200000}));

TEST(BuildFailure, WrongKeyChangesNothing)
{
    TempHome home;
    BranchFiles files;
    files.write(home.data());
    ASSERT_TRUE(build(home).ok);
    // The files are written again because the first successful build deleted them.
    files.write(home.data());
    const QByteArray before = fileBytes(dbPath(home));

    // The second argument is the key used to open the database, here not the one it was built
    // with.
    const auto r = build(home, "not-the-key");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("VANT012.mdb")) << r.message.toStdString();
    EXPECT_EQ(fileBytes(dbPath(home)), before);
    // Seventeen files means the failed build deleted no input file either.
    EXPECT_EQ(dataFiles(home).size(), 17); // the 16 files and the database
}

TEST(BuildFailure, ExistingTableWithoutAColumnOfItsLoadStopsBeforeAnyChange)
{
    TempHome home;
    {
        // A database made beforehand whose TRANFAS has only two of the columns the load writes.
        auto d = db::Database::openOrCreate(dbPath(home), kKey);
        d.exec("CREATE TABLE TRANFAS (SRNO REAL, docno REAL)");
        d.exec("INSERT INTO TRANFAS VALUES (1, 2)");
    }
    BranchFiles files;
    files.write(home.data());
    const QByteArray before = fileBytes(dbPath(home));

    const auto r = build(home);
    EXPECT_FALSE(r.ok);
    // The message lists the columns the existing table lacks.
    EXPECT_TRUE(r.message.contains("TRANFAS has no column UNAME, date1, trcode, acno")) << r.message.toStdString();
    EXPECT_EQ(fileBytes(dbPath(home)), before);
    auto d = openDb(home);
    // One entry in sqlite_master means no other table was created before the build stopped.
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM sqlite_master"), "1");
}

TEST(BuildFailure, NewDatabaseIsNotLeftBehind)
{
    TempHome home;
    BranchFiles files;
    // Index 33 is field 34 (BRAN_CODE); "12.5.1" does not parse as a number.
    files["CLIENT.txt"] = {lineFor("CLIENT", {{33, "12.5.1"}})};
    files.write(home.data());
    const QStringList before = dataFiles(home);

    const auto r = build(home);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("CLIENT.txt line 1, field 34 (BRAN_CODE)")) << r.message.toStdString();
    // An unchanged listing means a failing first build leaves no new database file.
    EXPECT_EQ(dataFiles(home), before);
}

// A build of the same database that is already running (here: its lock held and its working
// file in progress) is not raced: the second build says so and touches neither file.
TEST(BuildLock, ABuildAlreadyRunningIsNotRaced)
{
    TempHome home;
    BranchFiles files;
    files["FR.txt"] = {"1,Old branch,,,"};
    files.write(home.data());
    ASSERT_TRUE(build(home).ok);
    files.write(home.data());
    const QByteArray before = fileBytes(dbPath(home));
    const QString working = dbPath(home) + ".building";
    // Stands for the working file of the other build, which must not be overwritten or removed.
    home.write("DATA/VANT012.mdb.building", "the other build's work");

    QLockFile other(working + ".lock");
    // A stale lock time of 0 keeps QLockFile from treating this lock as stale, so it stays held by
    // this process.
    other.setStaleLockTime(0);
    ASSERT_TRUE(other.tryLock(0));
    const auto r = build(home);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("VANT012.mdb")) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains("another build")) << r.message.toStdString();
    // The message names the holder's process id, which here is this test process.
    EXPECT_TRUE(r.message.contains(QString::number(QCoreApplication::applicationPid()))) << r.message.toStdString();
    EXPECT_EQ(fileBytes(dbPath(home)), before);
    EXPECT_EQ(fileBytes(working), QByteArray("the other build's work"));

    other.unlock();
    QFile::remove(working);
    // Once the lock is released and the working file is gone, the build succeeds and removes its
    // own lock file.
    EXPECT_TRUE(build(home).ok);
    EXPECT_FALSE(QFile::exists(working + ".lock"));
}

// The working copy is made and put in place through the file layer: a failed sync or rename
// leaves the database as it was and says the system's reason; a folder that cannot be synced
// after the rename leaves the new database in place with a warning.
struct PlacingCase {
    const char* what;
    // The file call the layer makes fail while the guard below is alive.
    FailingFileCall::Call call;
    // The errno value the failing call reports; systemReason turns it into the text expected in
    // the message.
    int number;
    // Exact expected message, with %1 standing for the system's reason.
    const char* message;
    friend void PrintTo(const PlacingCase& c, std::ostream* os) { *os << c.what; }
};

class BuildPlacingFailure : public testing::TestWithParam<PlacingCase> {};

TEST_P(BuildPlacingFailure, LeavesTheDatabaseAsItWas)
{
    const PlacingCase& c = GetParam();
    TempHome home;
    ASSERT_TRUE(buildOldThenWriteNew(home, [](BranchFiles&) {}));
    const QByteArray before = fileBytes(dbPath(home));
    BuildResult r;
    {
        // The failure is injected only for the scope of this one build.
        FailingFileCall failing(c.call, c.number);
        r = build(home);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QString::fromLatin1(c.message).arg(systemReason(c.number)));
    EXPECT_EQ(fileBytes(dbPath(home)), before);
    // The working copy does not stay behind after either failure.
    EXPECT_FALSE(QFile::exists(dbPath(home) + ".building"));
}

// The last argument names each instance by its what text.
INSTANTIATE_TEST_SUITE_P(
    Layer, BuildPlacingFailure,
    testing::Values(PlacingCase{"FailedSync", FailingFileCall::Sync, EIO,
                                "VANT012.mdb was not changed: its working copy could not be made (cannot write "
                                "VANT012.mdb.building: %1)."},
                    PlacingCase{"FailedRename", FailingFileCall::Rename, EXDEV,
                                "VANT012.mdb was not changed: the new database could not take its place (%1)."}),
    [](const auto& info) { return std::string(info.param.what); });

// Unlike the FailedSync case, no database exists before this build, and the same injected EIO on
// sync ends in success with a warning about the folder.
TEST(BuildPlacing, AFolderThatCannotBeSyncedIsAWarning)
{
    TempHome home;
    BranchFiles files;
    files.write(home.data());
    BuildResult r;
    {
        FailingFileCall failing(FailingFileCall::Sync, EIO);
        r = build(home);
    }
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.warnings.value(0), "The folder of VANT012.mdb could not be written to the disk (" + systemReason(EIO) + ").");
    EXPECT_TRUE(QFile::exists(dbPath(home)));
}

TEST(BuildPlacing, ARefusedFolderChangesNothing)
{
    TempHome home;
    ASSERT_TRUE(buildOldThenWriteNew(home, [](BranchFiles&) {}));
    const QByteArray before = fileBytes(dbPath(home));
    BuildResult r;
    {
        // The data folder is refused only while this build runs.
        RefusedFolder refused(home.data());
        r = build(home);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("VANT012.mdb was not changed: ")) << r.message.toStdString();
    EXPECT_EQ(fileBytes(dbPath(home)), before);
}
