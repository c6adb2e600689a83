/*
 * Tests the start of the program and the move of the generic database to its branch name, each in
 * a fresh TempHome. The parameterised table seeds DATA, calls moveGenericDatabase, and compares
 * the result and the sorted file listing afterwards. The startUp tests seed the version record,
 * Param.txt, Settings.ini or the home's permissions, then check the next screen, the message boxes
 * and the filled ParamState. The last two tests call startUp a second time to show that their
 * message is given only once.
 */
#include "TempHome.h"
#include "app/core/GenericDatabase.h"
#include "branch/ParamFile.h"
#include "app/core/Startup.h"
#include "app/core/VersionRecord.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "platform/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vantora;

namespace {
// A fixed date passed as today, so no result depends on the clock.
const QDate kToday(2026, 3, 5);
// The version the tests run as; the first-run test expects its text "Version 1.0.1" in the box.
const Version kRunning{1, 0, 1};

// Sorted names of the plain files in DATA (folders are left out), so comparisons with the expected
// lists don't depend on directory order.
QStringList dataFiles()
{
    QStringList l = QDir(Home::data()).entryList(QDir::Files);
    l.sort();
    return l;
}

// Writes a record that matches kRunning, so startUp sees no new version and gives no version box.
// The ASSERT here ends only this helper, not the calling test.
void recordRunningVersion()
{
    QString err;
    ASSERT_TRUE(VersionRecord::write(kRunning, QDate(2025, 1, 1), &err)) << err.toStdString();
}
} // namespace

// One row of the move table: the files put in DATA, the branch code, the expected result and the
// expected sorted listing afterwards. PrintTo and the instance name both come from name.
struct MoveCase {
    const char* name;
    QStringList before;
    QString branch;
    GenericMove result;
    QStringList after;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class GenericDatabaseMove : public ::testing::TestWithParam<MoveCase> {};

// Each file holds its own name as its bytes, so the moved file shows which source it came from.
TEST_P(GenericDatabaseMove, TakesTheBranchNameOnlyWhenTheBranchHasNone)
{
    const MoveCase& c = GetParam();
    test::TempHome home;
    for (const QString& f : c.before)
        home.write("DATA/" + f, f.toLatin1());
    QString err;
    EXPECT_EQ(moveGenericDatabase(c.branch, &err), c.result) << err.toStdString();
    EXPECT_EQ(dataFiles(), c.after);
    // After a move, DATA holds one file, and it must carry the first seeded file's bytes. For
    // example, in OnlyGeneric, VANT012.mdb holds the bytes "VANT.mdb".
    if (c.result == GenericMove::Moved) {
        QFile moved(home.path("DATA/" + c.after.first()));
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), c.before.first().toLatin1()); // the generic file's bytes
    }
}

// The generic file moves only when no branch file exists in any letter case and the code is three
// characters. Codes such as "12" or "../1" leave VANT.mdb where it is.
INSTANTIATE_TEST_SUITE_P(
    Table, GenericDatabaseMove,
    ::testing::Values(MoveCase{"OnlyGeneric", {"VANT.mdb"}, "012", GenericMove::Moved, {"VANT012.mdb"}},
                      MoveCase{"BothPresent", {"VANT.mdb", "VANT012.mdb"}, "012", GenericMove::NotNeeded,
                               {"VANT.mdb", "VANT012.mdb"}},
                      MoveCase{"BranchFileInOtherCase", {"VANT.mdb", "vant012.MDB"}, "012", GenericMove::NotNeeded,
                               {"VANT.mdb", "vant012.MDB"}},
                      MoveCase{"GenericInOtherCase", {"vant.MDB"}, "012", GenericMove::Moved, {"VANT012.mdb"}},
                      MoveCase{"NoGeneric", {}, "012", GenericMove::NotNeeded, {}},
                      MoveCase{"CodeNotThreeDigits", {"VANT.mdb"}, "12", GenericMove::NotNeeded, {"VANT.mdb"}},
                      MoveCase{"CodeWithPath", {"VANT.mdb"}, "../1", GenericMove::NotNeeded, {"VANT.mdb"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, FirstRunAnnouncesTheVersionAndAsksForParameters)
{
    test::TempHome home;
    // With no record and no DATA folder, startUp must make DATA, write a matching record and still
    // ask for parameters.
    QDir(home.data()).removeRecursively();
    ParamState state;
    VersionRecordValues values;
    const StartupOutcome out = startUp(state, values, kRunning, kToday);
    EXPECT_EQ(out.next, StartupOutcome::Next::ShowEntry);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], (Message{"Version 1.0.1", vbInformation, "Version Information"}));
    EXPECT_TRUE(QDir(home.data()).exists());
    EXPECT_FALSE(QFile::exists(home.path("DATA/PKUNZIP.EXE")));
    VersionRecordValues after;
    VersionRecord::read(after);
    EXPECT_TRUE(after.matches(kRunning));
}

TEST(Startup, ReadsParametersMovesTheGenericDatabaseAndOpensTheLogin)
{
    test::TempHome home;
    recordRunningVersion();
    // The padding in "Ravi " and " NORTH " must be trimmed in the state and the branch name field.
    home.write("Param.txt", test::paramFileBytes("Ravi ", "Secret1", "ftp.example", "012", "F012", " NORTH "));
    home.write("DATA/VANT.mdb", "db");
    ParamState state;
    VersionRecordValues values;
    const StartupOutcome out = startUp(state, values, kRunning, kToday);
    EXPECT_EQ(out.next, StartupOutcome::Next::ShowLogin);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(state.ParamUser, "Ravi");
    EXPECT_EQ(state.ParamPassword, "Secret1");
    EXPECT_EQ(state.ParamServer, "ftp.example");
    EXPECT_EQ(state.ParamBranch, "012");
    EXPECT_EQ(state.ParamFtpFolder, "F012");
    EXPECT_EQ(state.version(), kRunning);
    EXPECT_EQ(out.branchNameField, "NORTH");
    EXPECT_EQ(dataFiles(), QStringList{"VANT012.mdb"});
}

TEST(Startup, NewVersionDeletesParametersAndAsksForThem)
{
    test::TempHome home;
    QString err;
    // The record 1.0.0 differs from the running 1.0.1, so this counts as a new version.
    ASSERT_TRUE(VersionRecord::write(Version{1, 0, 0}, QDate(2025, 1, 1), &err));
    home.write("Param.txt", test::paramFileBytes("user", "pw", "ftp.example", "012", "F012", "NORTH"));
    // Param.txt is made read-only, and it is still deleted.
    QFile::setPermissions(home.path("Param.txt"), QFile::ReadOwner);
    ParamState state;
    VersionRecordValues values;
    const StartupOutcome out = startUp(state, values, kRunning, kToday);
    EXPECT_EQ(out.next, StartupOutcome::Next::ShowEntry);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text, "Version 1.0.1");
    EXPECT_FALSE(ParamFile::exists());
    EXPECT_TRUE(state.ParamUser.isEmpty());
}

TEST(Startup, ShortParameterFileIsAMessageNotACrash)
{
    test::TempHome home;
    recordRunningVersion();
    // Only two of the parameter lines are present, which must give a critical "incomplete" box and
    // leave the state empty.
    home.write("Param.txt", "USERNAME user\r\nPASSWORD  pw\r\n");
    ParamState state;
    VersionRecordValues values;
    const StartupOutcome out = startUp(state, values, kRunning, kToday);
    EXPECT_EQ(out.next, StartupOutcome::Next::ShowEntry);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].style, vbCritical);
    EXPECT_TRUE(out.messages[0].text.contains("incomplete")) << out.messages[0].text.toStdString();
    EXPECT_TRUE(state.ParamUser.isEmpty());
}

// What the settings file gave cause to say reaches the first boxes of the start, once.
TEST(Startup, AMalformedSettingsFileIsSaidAtTheStart)
{
    test::TempHome home;
    recordRunningVersion();
    home.write("Settings.ini", "[ftp]\nthis is not\na settings line\n");
    (void)AppSettings::load(); // as the program does before its first window
    (void)AppSettings::load();
    ParamState state;
    VersionRecordValues values;
    const StartupOutcome out = startUp(state, values, kRunning, kToday);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].style, vbCritical);
    EXPECT_TRUE(out.messages[0].text.contains(home.path("Settings.ini") + ", lines 2 and 3 are"))
        << out.messages[0].text.toStdString();
    // A second startUp, with false as its last argument, gives no messages.
    EXPECT_TRUE(startUp(state, values, kRunning, kToday, false).messages.empty());
}

// A home that others could write in, as the start found it, is said in the start's first box
// (the folder named), once.
TEST(Startup, AHomeOthersCouldWriteInIsSaid)
{
    test::TempHome home;
    recordRunningVersion();
    // Opens the home to everyone before Home::init runs, so the start finds it in that state.
    ASSERT_EQ(::chmod(QFile::encodeName(home.root()).constData(), 0777), 0);
    Home::init({"vantora", "--home", home.root()}); // as main() starts
    removeLeftTemporaries();
    ParamState state;
    VersionRecordValues values;
    const StartupOutcome out = startUp(state, values, kRunning, kToday);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].style, vbExclamation);
    EXPECT_TRUE(out.messages[0].text.contains(home.root() + " is not yours alone")) << out.messages[0].text.toStdString();
    EXPECT_TRUE(out.messages[0].text.contains("Settings.ini")) << out.messages[0].text.toStdString();
    // The warning is given by the first start only.
    EXPECT_TRUE(startUp(state, values, kRunning, kToday).messages.empty());
}
