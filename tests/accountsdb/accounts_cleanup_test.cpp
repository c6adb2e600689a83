/*
 * Runs the accounts build end to end in a temporary home folder and checks what the data folder
 * holds afterwards. A successful build deletes the input text files and the branch archive
 * whatever their letter case, keeps unrelated files, and turns a file it cannot delete into a
 * warning. The tests also check the encrypted database file, a rebuild into an existing file named
 * in other letter case, progress up to 100, the refusal of malformed branch codes, and a build
 * killed midway.
 */
#include "AccountsFixture.h"
#include "ExpectedFile.h"
#include "KilledMidway.h"
#include "platform/Home.h"
#include "platform/Settings.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::test;

TEST(AccountsCleanup, DeletesTheInputFilesAndTheArchiveInAnyLetterCase)
{
    TempHome home;
    BranchFiles files;
    // Input names and the archive name are in mixed letter case; the expected folder listing
    // below, with only the database and notes.txt left, shows every one of them was found and
    // removed.
    files.write(home.data(), {{"ACMFAS.txt", "acmfas.TXT"}, {"BILLDET.txt", "BillDet.txt"}, {"HPWA.txt", "hpwa.txt"}});
    BranchFiles::writeArchive(home.data(), "vant012.ZIP");
    home.write("DATA/notes.txt", "kept\r\n");

    const auto r = build(home);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_EQ(dataFiles(home), (QStringList{"VANT012.mdb", "notes.txt"}));
    auto d = openDb(home);
    // A row in ACMFAS shows the lower-case input file was still loaded before it was deleted.
    EXPECT_EQ(scalar(d, "SELECT count(*) FROM ACMFAS"), "1");
}

TEST(AccountsCleanup, AFileThatCannotBeDeletedIsAWarningNotAFailure)
{
    TempHome home;
    BranchFiles files;
    files.write(home.data());
    // A folder by the archive's name cannot be deleted as a file.
    home.write("DATA/VANT012.zip/inside.txt", "x");

    const auto r = build(home);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    // The build still succeeds; the undeletable folder produces exactly one warning, and that
    // warning names it.
    ASSERT_EQ(r.warnings.size(), 1);
    EXPECT_TRUE(r.warnings[0].contains("VANT012.zip"));
}

TEST(AccountsDatabase, IsEncryptedAndOpensOnlyWithItsKey)
{
    TempHome home;
    BranchFiles files;
    files["FR.txt"] = {"1,Secret branch name,,,"};
    files.write(home.data());
    ASSERT_TRUE(build(home).ok);

    const QByteArray bytes = fileBytes(dbPath(home));
    // "SQLite format 3" is the header of a plain SQLite file, so its absence, together with the
    // absent branch name, shows the bytes on disk are encrypted.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("Secret branch name"));
    // Both an empty key and a wrong key throw db::Error; only openDb, which uses the fixture's
    // key, succeeds.
    EXPECT_THROW(db::Database::openExisting(dbPath(home), ""), db::Error);
    EXPECT_THROW(db::Database::openExisting(dbPath(home), "tubrek2"), db::Error);
    EXPECT_NO_THROW(openDb(home));
}

TEST(AccountsDatabase, AnExistingFileInOtherLetterCaseIsRebuiltInPlace)
{
    TempHome home;
    BranchFiles files;
    files.write(home.data());
    ASSERT_TRUE(build(home).ok);
    ASSERT_TRUE(QFile::rename(dbPath(home), home.data() + "/vant012.MDB"));
    // After the rename, the path lookup returns the lower-case file, so it matches the database
    // name regardless of letter case.
    EXPECT_EQ(accountsdb::accountsDatabasePath(home.data(), kBranch), home.data() + "/vant012.MDB");

    files["FR.txt"] = {"9,Again,,,"};
    files.write(home.data());
    ASSERT_TRUE(build(home).ok);
    // The second build writes into the existing lower-case file and adds no VANT012.mdb beside it.
    EXPECT_EQ(dataFiles(home), QStringList{"vant012.MDB"});
    auto d = db::Database::openExisting(home.data() + "/vant012.MDB", kKey);
    EXPECT_EQ(scalar(d, "SELECT CLIENTDES FROM FR"), "Again");
}

TEST(AccountsBuild, ReportsProgressUpToTheEnd)
{
    TempHome home;
    BranchFiles files;
    files.write(home.data());
    accountsdb::BuildOptions o;
    o.dataDir = home.data();
    o.branch = kBranch;
    o.key = kKey;
    std::vector<int> percents;
    QStringList steps;
    o.progress = [&](int p, const QString& step) {
        percents.push_back(p);
        steps << step;
    };
    // The build is called directly rather than through build() so that a progress callback can be
    // installed.
    ASSERT_TRUE(accountsdb::buildAccountsDatabase(o).ok);
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(steps.contains("Loading TRANFAS.txt"));
    EXPECT_TRUE(steps.contains("Loading BILLDET.txt"));
}

TEST(AccountsBuild, RefusesABranchCodeThatIsNotThreeDigits)
{
    TempHome home;
    BranchFiles files;
    files.write(home.data());
    // Each code is too short, too long, a path outside the folder, not all digits, or empty.
    for (const char* code : {"12", "0123", "../1", "a12", ""}) {
        accountsdb::BuildOptions o;
        o.dataDir = home.data();
        o.branch = code;
        o.key = kKey;
        const auto r = accountsdb::buildAccountsDatabase(o);
        EXPECT_FALSE(r.ok) << code;
        // Sixteen files means the input files are all still there and no database was created.
        EXPECT_EQ(dataFiles(home).size(), 16) << code;
    }
}

TEST(AccountsBuild, MakeVantMdbTakesTheBranchFromTheParameterFile)
{
    TempHome home;
    // The branch field carries blanks around 042; the expected VANT042.mdb shows the build trims
    // them.
    home.write("Param.txt", paramFileBytes("user", "pw", "ftp.example", "  042   ", "F042", "Pune"));
    BranchFiles files;
    files.write(home.data());
    BranchFiles::writeArchive(home.data(), "VANT042.zip");

    const auto r = accountsdb::makeVantMdb();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(dataFiles(home), QStringList{"VANT042.mdb"});
    // makeVantMdb takes no arguments; the database it makes opens with the password from the
    // loaded settings.
    EXPECT_NO_THROW(db::Database::openExisting(home.data() + "/VANT042.mdb", AppSettings::load().dbPassword));
}

// A build killed while it loads leaves its working copy and the copy's lock beside the database;
// the next start removes them, and the database, the input files and the archive are as before.
TEST(AccountsCleanup, ABuildKilledMidwayLeavesNothingAfterTheNextStart)
{
    TempHome home;
    ASSERT_TRUE(buildOldThenWriteNew(home, [](BranchFiles&) {}));
    const QByteArray database = fileBytes(dbPath(home));
    BranchFiles::writeArchive(home.data());
    const QStringList before = dataFiles(home);

    // The progress callback kills the process at the first report of 50 percent or more, while
    // rows are loading.
    ASSERT_TRUE(killedMidway([&] {
        accountsdb::BuildOptions o;
        o.dataDir = home.data();
        o.branch = kBranch;
        o.key = kKey;
        o.today = kToday;
        o.progress = [](int percent, const QString&) {
            if (percent >= 50)
                killNow();
        };
        accountsdb::buildAccountsDatabase(o);
    }));
    // Expected leftovers are the old listing plus the working copy and its lock, sorted to match
    // the order of dataFiles.
    QStringList left = before;
    left << "VANT012.mdb.building" << "VANT012.mdb.building.lock";
    left.sort();
    ASSERT_EQ(dataFiles(home), left);

    // removeLeftTemporaries plays the part of the next start; afterwards the listing, the database
    // bytes and the record of temporaries are all as before.
    removeLeftTemporaries();
    EXPECT_EQ(dataFiles(home), before);
    EXPECT_EQ(fileBytes(dbPath(home)), database);
    EXPECT_EQ(recordedTemporaries(), QStringList());
}
