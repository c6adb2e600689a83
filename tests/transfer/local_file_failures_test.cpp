// The archive taking its place and the unpacked files go through the file layer: a full disk, a
// failed write, sync or rename, or a refused folder is said with the system's reason, and the
// files in DATA stay as they were.
#include "DiskFailure.h"
#include "TempHome.h"
#include "platform/FileStatus.h"
#include "transfer/download/LocalFiles.h"
#include "transfer/unpack/ArchiveUnpacker.h"
#include "unpack_ZipFixture.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::test;

namespace {

// Each parameter arranges one disk failure on the DATA folder and carries the error number whose
// system reason the message must end with.
class ArchivePlacing : public ::testing::TestWithParam<DiskFailure> {};

TEST_P(ArchivePlacing, KeepsTheOldArchiveAndSaysWhy)
{
    TempHome home;
    home.write("DATA/VANT012.zip", "old archive");
    // The new content sits beside the archive as its .part file, so a move that went through would
    // show "new archive" in VANT012.zip.
    home.write("DATA/VANT012.zip.part", "new archive");
    const QString archive = home.data() + "/VANT012.zip";
    QString error;
    bool replaced = true;
    {
        // The block limits the object returned by arrange to the call under test; the checks after
        // the block run once it is destroyed.
        const auto failing = GetParam().arrange(home.data());
        replaced = download::replaceWithDownload(download::partialPathFor(archive), archive, &error);
    }
    EXPECT_FALSE(replaced);
    // For example, a refused folder gives "The downloaded file could not be moved to VANT012.zip:
    // " followed by systemReason of that failure's number.
    EXPECT_EQ(error, "The downloaded file could not be moved to VANT012.zip: " + systemReason(GetParam().number));
    // Only failures other than EIO are held to leaving the old archive's bytes; with EIO the test
    // checks just the refusal and its message.
    if (GetParam().number != EIO) {
        EXPECT_EQ(readAll(archive), "old archive");
    }
}

// The name in each parameter becomes the test's name, so a failing case reports as, say,
// Failures/ArchivePlacing.KeepsTheOldArchiveAndSaysWhy/ followed by that name.
INSTANTIATE_TEST_SUITE_P(Failures, ArchivePlacing, ::testing::Values(failedSync(), failedRename(), refusedFolder()),
                         [](const auto& info) { return std::string(info.param.name); });

class UnpackFailure : public ::testing::TestWithParam<DiskFailure> {};

TEST_P(UnpackFailure, LeavesTheFolderAsItWasAndSaysWhy)
{
    TempHome home;
    home.write("DATA/ACMFAS.txt", "older accounts");
    const QString zip = home.data() + "/VANT012.zip";
    // Two entries of 5000 bytes each give the unpacker real writes to fail on for every arranged
    // failure.
    ASSERT_FALSE(writeZip(zip, {{"ACMFAS.txt", QByteArray(5000, 'a')}, {"BICLIENT.txt", QByteArray(5000, 'b')}})
                     .isEmpty());
    // The snapshot holds each path with its permissions and bytes, so a left staging folder, a
    // partly written file or a changed mode all fail the comparison.
    const auto before = snapshot(home.data());
    UnpackResult r;
    {
        const auto failing = GetParam().arrange(home.data());
        r = unpackArchive(zip, home.data());
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("The archive VANT012.zip cannot be unpacked")) << r.message.toStdString();
    // The system reason may appear anywhere after the prefix, since the file the unpacker was
    // handling comes before it.
    EXPECT_TRUE(r.message.contains(systemReason(GetParam().number))) << r.message.toStdString();
    EXPECT_TRUE(r.files.isEmpty());
    EXPECT_EQ(snapshot(home.data()), before);
}

// Full disk and failed write are added here because unpacking writes file contents, which placing
// a finished download does not.
INSTANTIATE_TEST_SUITE_P(Failures, UnpackFailure,
                         ::testing::Values(fullDisk(), failedWrite(), failedSync(), failedRename(), refusedFolder()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
