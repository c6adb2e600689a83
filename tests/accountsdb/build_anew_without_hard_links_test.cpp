// A database of another password built anew where the disk has no hard links (vfat: link()
// gives EPERM): the old file is renamed to its .old name just before the new one moves in, and
// whatever fails on the way leaves the old database under its own name.
#include "AccountsFixture.h"
#include "FailingFileCall.h"
#include "KilledMidway.h"
#include "QStringPrint.h"
#include "platform/FileStatus.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

using namespace vantora;
using namespace vantora::test;

namespace {

const QString kNewKey = QStringLiteral("pa,ss word@1");

// A database built with an older password, the next day's files beside it, and Settings.ini
// holding the new password.
void oldDatabaseAndNewPassword(const TempHome& home)
{
    BranchFiles files;
    files["FR.txt"] = {"1,Old branch,,,"};
    files.write(home.data());
    ASSERT_TRUE(build(home, "an older password").ok);
    BranchFiles next;
    next["FR.txt"] = {"2,New branch,,,"};
    next.write(home.data());
    BranchFiles::writeArchive(home.data());
    home.write("Settings.ini", "[database]\npassword=" + kNewKey.toUtf8() + "\n");
}

// The build a download runs, the clerk answering Yes to building anew.
BuildResult buildAnew()
{
    accountsdb::BuildOptions o = accountsdb::homeBuildOptions(kBranch);
    o.today = kToday;
    o.askBuildAnew = [](const QString&, const QString&) { return true; };
    return accountsdb::buildAccountsDatabase(o);
}

QString branchName(const QString& path, const QString& key)
{
    auto d = db::Database::openExisting(path, key);
    return scalar(d, "SELECT CLIENTDES FROM FR");
}

} // namespace

// Yes builds the new database in place with the new password; the old one's bytes are kept under
// the next free .old name, which the warning gives.
TEST(BuildAnewWithoutHardLinks, KeepsTheOldFileByItsRenameAndPutsTheNewOneInPlace)
{
    TempHome home;
    oldDatabaseAndNewPassword(home);
    const QByteArray first = fileBytes(dbPath(home));
    FailingFileCall noLinks(FailingFileCall::Link, EPERM);

    BuildResult r = buildAnew();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.warnings.join('\n'), "The old VANT012.mdb, which did not open with the password in Settings.ini, is "
                                     "kept as " + dbPath(home) + ".old.");
    EXPECT_EQ(fileBytes(dbPath(home) + ".old"), first);
    EXPECT_EQ(branchName(dbPath(home), kNewKey), "New branch");
    EXPECT_EQ(dataFiles(home), QStringList({"VANT012.mdb", "VANT012.mdb.old"}));

    // Another password later: the database of the one before goes to .old2, .old stays.
    const QByteArray second = fileBytes(dbPath(home));
    BranchFiles third;
    third["FR.txt"] = {"3,Third branch,,,"};
    third.write(home.data());
    home.write("Settings.ini", "[database]\npassword=a third\n");
    r = buildAnew();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.warnings.join('\n').contains("kept as " + dbPath(home) + ".old2.")) << r.warnings.join('\n').toStdString();
    EXPECT_EQ(fileBytes(dbPath(home) + ".old"), first);
    EXPECT_EQ(fileBytes(dbPath(home) + ".old2"), second);
    EXPECT_EQ(branchName(dbPath(home), "a third"), "Third branch");
}

// A failure of the old file's rename, of the new one's move, or of both the move and the old
// file's way back: the old database stays under its own name, or the message says where it is.
struct RenameFailure {
    const char* what;
    std::vector<std::string> failingFrom; // the renames that fail, by the end of the path moved
    const char* message;                            // %1: the system's reason, %2: the data folder
    bool oldInPlace;
    friend void PrintTo(const RenameFailure& c, std::ostream* os) { *os << c.what; }
};

class BuildAnewWithoutHardLinksFails : public testing::TestWithParam<RenameFailure> {};

TEST_P(BuildAnewWithoutHardLinksFails, LeavesTheOldDatabaseWhole)
{
    const RenameFailure& c = GetParam();
    TempHome home;
    oldDatabaseAndNewPassword(home);
    const QByteArray before = fileBytes(dbPath(home));
    const QStringList inputs = dataFiles(home);
    BuildResult r;
    {
        FailingFileCall noLinks(FailingFileCall::Link, EPERM);
        FailingFileCall failing(FailingFileCall::Rename, EIO, c.failingFrom);
        r = buildAnew();
    }
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QString::fromLatin1(c.message).replace("%1", systemReason(EIO)).replace("%2", home.data()));
    const QString oldAt = c.oldInPlace ? dbPath(home) : dbPath(home) + ".old";
    EXPECT_EQ(fileBytes(oldAt), before);
    QStringList expected = inputs;
    if (!c.oldInPlace) {
        expected.removeAll("VANT012.mdb");
        expected << "VANT012.mdb.old";
    }
    expected.sort();
    QStringList left = dataFiles(home);
    left.sort();
    EXPECT_EQ(left, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Renames, BuildAnewWithoutHardLinksFails,
    testing::Values(
        RenameFailure{"TheOldFileCannotBeRenamed",
                      {"/VANT012.mdb"},
                      "VANT012.mdb was not changed: the old file could not be kept as VANT012.mdb.old (%1).",
                      true},
        RenameFailure{"TheNewOneCannotMoveIn",
                      {".building"},
                      "VANT012.mdb was not changed: the new database could not take its place (%1).",
                      true},
        RenameFailure{"NorTheOldOneMoveBack",
                      {".building", ".old"},
                      "VANT012.mdb was not built: the new database could not take its place (%1), and the old file "
                      "could not have its name back (%1). It is %2/VANT012.mdb.old: rename it to VANT012.mdb to use "
                      "it as before.",
                      false}),
    [](const auto& info) { return std::string(info.param.what); });

// A program killed between the old file's rename and the new one's move loses no database: the
// old one is under its .old name, and the next download builds VANT012.mdb without a question.
TEST(BuildAnewWithoutHardLinks, AKillBetweenTheRenameAndTheMoveLosesNoFile)
{
    TempHome home;
    oldDatabaseAndNewPassword(home);
    const QByteArray before = fileBytes(dbPath(home));
    ASSERT_TRUE(killedMidway([] {
        FailingFileCall noLinks(FailingFileCall::Link, EPERM);
        fileCalls().rename = [](const char* from, const char* to) {
            if (QByteArray(from).endsWith(".building"))
                killNow();
            return std::rename(from, to);
        };
        buildAnew();
    }));
    EXPECT_EQ(fileBytes(dbPath(home) + ".old"), before);
    EXPECT_EQ(branchName(dbPath(home) + ".building", kNewKey), "New branch"); // whole, but not in place

    removeLeftTemporaries(); // the next start
    const QStringList left = dataFiles(home);
    EXPECT_TRUE(left.contains("VANT012.mdb.old") && !left.contains("VANT012.mdb.building") &&
                !left.contains("VANT012.mdb"))
        << left.join(' ').toStdString();
    bool asked = false;
    accountsdb::BuildOptions o = accountsdb::homeBuildOptions(kBranch);
    o.today = kToday;
    o.askBuildAnew = [&](const QString&, const QString&) { return asked = true; };
    ASSERT_TRUE(accountsdb::buildAccountsDatabase(o).ok);
    EXPECT_FALSE(asked);
    EXPECT_EQ(branchName(dbPath(home), kNewKey), "New branch");
    EXPECT_EQ(fileBytes(dbPath(home) + ".old"), before);
}
