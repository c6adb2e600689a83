// The one file layer: a new file streamed, a file moved into place, a whole file replaced and an
// append, each failing as a full disk, a failing sync, a failing rename or a refused folder
// makes it fail, with the system's error number and reason.
#include "DiskFailure.h"
#include "ExpectedFile.h"
#include "TempHome.h"
#include "platform/AtomicFile.h"
#include "platform/FileMove.h"
#include "platform/FileWrites.h"
#include "platform/Files.h"
#include "platform/NewFile.h"
#include "platform/SpoolFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <vector>

using namespace vantora;
using namespace vantora::test;

namespace {

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

class StreamedFile : public ::testing::TestWithParam<DiskFailure> {};

// A new file that cannot be made, written or synced says so with the system's number; what was
// written before the failure stays.
TEST_P(StreamedFile, FailsWithTheSystemsNumberAndReason)
{
    TempHome home;
    const QString dir = home.path("out");
    QDir().mkpath(dir);
    FileStatus status;
    {
        const auto failing = GetParam().arrange(dir);
        NewFile file;
        status = file.create(dir + "/new.txt", 0600, NewFile::Existing::Refused);
        if (status.ok())
            status = file.write(QByteArray(100, 'x'));
        if (status.ok())
            status = file.finish();
    }
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.number(), GetParam().number);
    EXPECT_EQ(status.reason(), systemReason(GetParam().number));
}

INSTANTIATE_TEST_SUITE_P(Failures, StreamedFile,
                         ::testing::Values(fullDisk(), failedWrite(),
                                           failedSync(), refusedFolder()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StreamedFile, IsSyncedAndClosedWhole)
{
    TempHome home;
    NewFile file;
    ASSERT_TRUE(file.create(home.path("a.txt"), 0600, NewFile::Existing::Refused).ok());
    ASSERT_TRUE(file.write("abc", 3).ok());
    ASSERT_TRUE(file.write(QByteArray("def")).ok());
    ASSERT_TRUE(file.finish().ok());
    EXPECT_EQ(fileBytes(home.path("a.txt")), "abcdef");
    EXPECT_EQ(file.create(home.path("a.txt"), 0600, NewFile::Existing::Refused).number(), EEXIST);
    ASSERT_TRUE(file.create(home.path("a.txt"), 0600, NewFile::Existing::Emptied).ok());
    file.abandon();
    EXPECT_TRUE(fileBytes(home.path("a.txt")).isEmpty());
}

// Bytes kept aside leave no name in their folder, and are copied out whole in pieces into a
// file put in place; a spool that cannot be made or written names its folder.
TEST(SpoolFile, KeepsBytesAsideWithoutANameAndCopiesThemOut)
{
    TempHome home;
    const QString dir = home.path("spool");
    QDir().mkpath(dir);
    SpoolFile spool;
    ASSERT_TRUE(spool.create(dir).ok());
    EXPECT_TRUE(filesIn(dir).isEmpty());
    QByteArray all;
    for (int i = 0; i < 40; ++i) { // more than one piece read back
        const QByteArray piece(100'000, static_cast<char>('a' + i % 26));
        ASSERT_TRUE(spool.write(piece.constData(), static_cast<size_t>(piece.size())).ok());
        all += piece;
    }
    EXPECT_EQ(spool.size(), all.size());
    AtomicFile out(home.path("out.txt"), kOwnerOnly);
    ASSERT_TRUE(out.open(nullptr));
    ASSERT_TRUE(spool.copyTo(out).ok());
    ASSERT_TRUE(out.commit(nullptr));
    EXPECT_EQ(fileBytes(home.path("out.txt")), all);
    EXPECT_TRUE(filesIn(dir).isEmpty());

    const FileStatus missing = SpoolFile().create(home.path("nothere"));
    EXPECT_EQ(missing.number(), ENOENT);
    EXPECT_TRUE(missing.message().contains(home.path("nothere"))) << missing.message().toStdString();
    SpoolFile full;
    ASSERT_TRUE(full.create(dir).ok());
    const auto failing = fullDisk().arrange(dir);
    const FileStatus written = full.write(all.constData(), 100);
    EXPECT_EQ(written.number(), EFBIG);
    EXPECT_TRUE(written.message().contains(dir)) << written.message().toStdString();
}

class MovedFile : public ::testing::TestWithParam<DiskFailure> {};

// A move that fails leaves the file where it was and the target as it was; a move whose folder
// cannot be synced is in place but said to have failed.
TEST_P(MovedFile, FailsWithTheSystemsNumberAndTheTargetStays)
{
    TempHome home;
    home.write("in/new.txt", "new");
    home.write("out/target.txt", "old");
    FileStatus status;
    {
        const auto failing = GetParam().arrange(home.path("out"));
        status = moveIntoPlace(home.path("in/new.txt"), home.path("out/target.txt"));
    }
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.number(), GetParam().number);
    EXPECT_EQ(status.reason(), systemReason(GetParam().number));
    if (GetParam().number != EIO) {
        EXPECT_EQ(fileBytes(home.path("out/target.txt")), "old");
        EXPECT_EQ(fileBytes(home.path("in/new.txt")), "new");
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, MovedFile,
                         ::testing::Values(failedRename(),
                                           failingCall("FailedFolderSync", FailingFileCall::Sync, EIO),
                                           refusedFolder()),
                         [](const auto& info) { return std::string(info.param.name); });

// A whole file replaced or appended to: on any failure the old file stays byte for byte, no
// temporary file is left, and the failure names the file with the system's number and reason.
struct Writer {
    const char* name;
    std::function<FileStatus(const QString& path)> write;
    std::vector<DiskFailure> failures;
    friend void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }
};

class FailedWholeWrite : public ::testing::TestWithParam<Writer> {};

TEST_P(FailedWholeWrite, LeavesTheOldFileWholeWithTheSystemsNumber)
{
    for (const DiskFailure& failure : GetParam().failures) {
        TempHome home;
        home.write("out/list.txt", "old\r\n");
        const QString path = home.path("out/list.txt");
        FileStatus status;
        {
            const auto failing = failure.arrange(home.path("out"));
            status = GetParam().write(path);
        }
        EXPECT_FALSE(status.ok()) << failure.name;
        EXPECT_EQ(status.number(), failure.number) << failure.name;
        EXPECT_EQ(status.message(), "Cannot write " + path + ": " + systemReason(failure.number)) << failure.name;
        EXPECT_EQ(fileBytes(path), "old\r\n") << failure.name;
        EXPECT_EQ(filesIn(home.path("out")), QStringList{"list.txt"}) << failure.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FailedWholeWrite,
    ::testing::Values(Writer{"Replaced",
                             [](const QString& path) { return writeFileAtomically(path, QByteArray(100, 'n'), kOwnerOnly); },
                             {fullDisk(), failedWrite(), failedSync(), failedRename(), refusedFolder()}},
                      Writer{"Appended",
                             [](const QString& path) { return appendToFile(path, QByteArray(100, 'n'), kOwnerOnly); },
                             {fullDisk(), failedWrite(), failedSync()}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileStatus, NamesTheFileOnlyWhenItFailed)
{
    EXPECT_TRUE(FileStatus().named("Cannot write", "/x").message().isEmpty());
    const FileStatus failed = FileStatus::ofErrno(ENOSPC).named("Cannot write", "/x/a.txt");
    EXPECT_EQ(failed.message(), "Cannot write /x/a.txt: " + systemReason(ENOSPC));
    EXPECT_EQ(failed.numberOr(EIO), ENOSPC);
    EXPECT_EQ(FileStatus::refused("it is a pipe, not a file").numberOr(EIO), EIO);
}

} // namespace
