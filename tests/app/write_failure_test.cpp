// Writes that the file system refuses: the old files stay and the failure is said.
#include "FileSizeLimit.h"
#include "RefusedFolder.h"
#include "TempHome.h"
#include "branch/ParamFile.h"
#include "app/core/ParamSave.h"
#include "app/core/VersionCheck.h"
#include "app/core/VersionRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

using namespace vantora;
using vantora::test::NoPermissionOverride;
using vantora::test::ReadOnlyFolder;

namespace {

// An unreadable or missing file gives empty bytes. For the cases with no record, the before and
// after comparison is therefore empty against empty.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder the version record's TovrinFTP folder is made in.
QString configDir()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

// The three ways the record's place is spoiled: the config folder read-only, the record's own
// folder read-only, or a plain file standing where that folder belongs.
enum class Spoil { ConfigFolderReadOnly, RecordFolderReadOnly, FileInPlaceOfFolder };

struct RecordCase {
    const char* name;
    Spoil spoil;
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class UnwritableRecord : public ::testing::TestWithParam<RecordCase> {};

} // namespace

TEST_P(UnwritableRecord, IsReportedOnceAndNotTakenForSaved)
{
    test::TempHome home;
    NoPermissionOverride noOverride;
    home.write("Param.txt", test::paramFileBytes("user", "pw", "ftp.example", "012", "F012", "NORTH"));
    // It is made only in the two read-only cases, and it lives until the test ends.
    std::optional<ReadOnlyFolder> readOnly;
    QString err;
    switch (GetParam().spoil) {
    case Spoil::ConfigFolderReadOnly:
        readOnly.emplace(configDir());
        break;
    case Spoil::RecordFolderReadOnly:
        // A record is written first, so the read-only folder already exists and holds an old
        // record.
        ASSERT_TRUE(VersionRecord::write(Version{1, 0, 1}, QDate(2025, 1, 1), &err));
        readOnly.emplace(configDir() + "/TovrinFTP");
        break;
    case Spoil::FileInPlaceOfFolder: {
        // Opening for writing makes an empty file named TovrinFTP, so no folder can be made there.
        QFile f(configDir() + "/TovrinFTP");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        break;
    }
    }
    // This is empty in the first and third cases, where no record file exists.
    const QByteArray recordBefore = fileBytes(VersionRecord::filePath());

    ParamState state;
    VersionRecordValues values;
    // The running version 1.0.2 differs from no record and from 1.0.1, so every case counts as
    // changed.
    const VersionCheckOutcome out = checkVersion(state, values, Version{1, 0, 2}, QDate(2026, 3, 5));

    EXPECT_TRUE(out.changed);
    // The version box comes first and the critical save failure second, with exactly one failure
    // box.
    ASSERT_EQ(out.messages.size(), 2u);
    EXPECT_EQ(out.messages[0], (Message{"Version 1.0.2", vbInformation, "Version Information"}));
    EXPECT_EQ(out.messages[1].style, vbCritical);
    EXPECT_TRUE(out.messages[1].text.startsWith("The version record could not be saved"))
        << out.messages[1].text.toStdString();
    // A failed save must leave any old record byte for byte.
    EXPECT_EQ(fileBytes(VersionRecord::filePath()), recordBefore);
}

INSTANTIATE_TEST_SUITE_P(Places, UnwritableRecord,
                         ::testing::Values(RecordCase{"ConfigFolderReadOnly", Spoil::ConfigFolderReadOnly},
                                           RecordCase{"RecordFolderReadOnly", Spoil::RecordFolderReadOnly},
                                           RecordCase{"FileInPlaceOfFolder", Spoil::FileInPlaceOfFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveParameters, OldFileStaysWhenTheFolderIsReadOnly)
{
    test::TempHome home;
    NoPermissionOverride noOverride;
    const QByteArray old = test::paramFileBytes("user", "pw", "ftp.example", "012", "F012", "NORTH");
    home.write("Param.txt", old);
    ParamState state;
    // The old user and password are set, so the test can check that a failed save keeps them.
    state.ParamUser = "user";
    state.ParamPassword = "pw";
    SaveOutcome out;
    {
        // The block ends readOnly's life before the checks, so it covers only the save.
        ReadOnlyFolder readOnly(home.root());
        out = saveParameters(BranchParams{"newuser", "newpw", "ftp.example", "013", "F013", "SOUTH"}, state);
    }
    EXPECT_FALSE(out.saved);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].style, vbCritical);
    EXPECT_TRUE(out.messages[0].text.startsWith("The parameters could not be saved."));
    EXPECT_EQ(fileBytes(home.path("Param.txt")), old);
    EXPECT_EQ(state.ParamUser, "user");
    EXPECT_EQ(state.ParamPassword, "pw");
    // Hidden files are listed too, so any leftover from the failed save would show beside
    // Param.txt.
    const QStringList left = QDir(home.root()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{"Param.txt"}) << left.join(",").toStdString();
}

// SAVE on a full disk: nothing is saved, the box names Param.txt and the system's reason, and the
// old file with the branch's parameters stays whole.
TEST(SaveParameters, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    // Each run repeats with a limit of 0 and of 40, and the limit appears in any failure output.
    for (const rlim_t room : {rlim_t{0}, rlim_t{40}}) {
        test::TempHome home;
        const QByteArray old = test::paramFileBytes("user", "pw", "ftp.example", "012", "F012", "NORTH");
        home.write("Param.txt", old);
        ParamState state;
        SaveOutcome out;
        {
            // The limit covers only the saveParameters call inside this block.
            test::FileSizeLimit fullDisk(room);
            out = saveParameters(BranchParams{"newuser", "newpw", "ftp.example", "013", "F013", "SOUTH"}, state);
        }
        EXPECT_FALSE(out.saved) << room;
        ASSERT_EQ(out.messages.size(), 1u) << room;
        EXPECT_EQ(out.messages[0].style, vbCritical);
        // The box must name the file's full path and the reason that FileSizeLimit reports.
        EXPECT_TRUE(out.messages[0].text.contains(home.path("Param.txt"))) << out.messages[0].text.toStdString();
        EXPECT_TRUE(out.messages[0].text.contains(test::FileSizeLimit::reason())) << out.messages[0].text.toStdString();
        EXPECT_EQ(fileBytes(home.path("Param.txt")), old) << room;
        // Only Param.txt may remain in the home, with no partial or extra file left by the failed
        // write.
        EXPECT_EQ(QDir(home.root()).entryList(QDir::Files | QDir::Hidden), QStringList{"Param.txt"});
    }
}
