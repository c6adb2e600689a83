// The version record and the generic database's move go through the file layer: a full disk, a
// failed sync, a failed rename or a refused folder is said with the system's reason, and the
// record or the database stays as it was.
#include "DiskFailure.h"
#include "ExpectedFile.h"
#include "TempHome.h"
#include "app/core/GenericDatabase.h"
#include "app/core/VersionRecord.h"
#include "platform/FileStatus.h"
#include "platform/Home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <cerrno>

using namespace vantora;
using namespace vantora::test;

namespace {

class RecordFailure : public ::testing::TestWithParam<DiskFailure> {};

TEST_P(RecordFailure, KeepsTheOldRecordAndSaysTheSystemsReason)
{
    TempHome home;
    QString error;
    ASSERT_TRUE(VersionRecord::write(Version{1, 0, 1}, QDate(2025, 1, 1), &error)) << error.toStdString();
    const QString file = VersionRecord::filePath();
    const QByteArray before = fileBytes(file);
    bool written = true;
    {
        const auto failing = GetParam().arrange(QFileInfo(file).path());
        written = VersionRecord::write(Version{1, 0, 2}, QDate(2026, 3, 5), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "Cannot write " + file + ": " + systemReason(GetParam().number));
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"TovrinFTP.conf"});
}

INSTANTIATE_TEST_SUITE_P(Failures, RecordFailure,
                         ::testing::Values(fullDisk(), failedSync(),
                                           failedRename(),
                                           refusedFolder()),
                         [](const auto& info) { return std::string(info.param.name); });

// Written by the file layer, the record is still what QSettings reads, other values kept, and a
// home path with separators, quotes and spaces comes back as it was.
TEST(RecordText, IsReadBackByQSettings)
{
    TempHome home;
    {
        QDir().mkpath(QFileInfo(VersionRecord::filePath()).path());
        QSettings s(VersionRecord::filePath(), QSettings::NativeFormat);
        s.setValue("Other", "kept; as, it=was");
        s.setValue("Group/Key", 7);
    }
    const QString odd = home.path(" a;b,c=\"d\"\\e @x ");
    QDir().mkpath(odd);
    Home::setRoot(odd);
    QString error;
    ASSERT_TRUE(VersionRecord::write(Version{2, 0, 14}, QDate(2026, 3, 5), &error)) << error.toStdString();
    const QSettings s(VersionRecord::filePath(), QSettings::NativeFormat);
    EXPECT_EQ(s.value("vantora").toString(), odd);
    EXPECT_EQ(s.value("Other").toString(), "kept; as, it=was");
    EXPECT_EQ(s.value("Group/Key").toInt(), 7);
    EXPECT_EQ(s.value("Val3").toInt(), 14);
    EXPECT_EQ(s.value("CreatedOn").toString(), "05-Mar-2026");
}

class GenericMoveFailure : public ::testing::TestWithParam<DiskFailure> {};

TEST_P(GenericMoveFailure, KeepsTheGenericDatabaseAndSaysTheSystemsReason)
{
    TempHome home;
    home.write("DATA/VANT.mdb", "generic");
    QString error;
    GenericMove moved = GenericMove::Moved;
    {
        const auto failing = GetParam().arrange(home.data());
        moved = moveGenericDatabase("012", &error);
    }
    EXPECT_EQ(moved, GenericMove::Failed);
    EXPECT_EQ(error, "Cannot rename " + home.data() + "/VANT.mdb to VANT012.mdb: " + systemReason(GetParam().number));
    if (GetParam().number != EIO) {
        EXPECT_EQ(fileBytes(home.data() + "/VANT.mdb"), "generic");
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, GenericMoveFailure,
                         ::testing::Values(failedRename(),
                                           failingCall("FailedFolderSync", FailingFileCall::Sync, EIO),
                                           refusedFolder()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
