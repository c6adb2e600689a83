// The one path by which the program replaces a file: whole or not at all, through links, only
// over plain files, and with the system's reason when it fails.
#include "ExpectedFile.h"
#include "FileSizeLimit.h"
#include "SpecialFiles.h"
#include "TempHome.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

using namespace vantora;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(AtomicFile, PermissionsAreTheOldFilesTheGivenOnesOrThoseOfANewFile)
{
    test::TempHome home;
    const QString kept = home.path("kept.txt");
    home.write("kept.txt", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    QString error;
    ASSERT_TRUE(writeFileAtomically(kept, "new", &error)) << error.toStdString();
    EXPECT_EQ(test::fileBytes(kept), "new");
    EXPECT_EQ(modeOf(kept), 0640u);

    ASSERT_TRUE(writeFileAtomically(kept, "newer", QFileDevice::ReadOwner, &error));
    EXPECT_EQ(modeOf(kept), 0400u);

    const mode_t mask = ::umask(022);
    ASSERT_TRUE(writeFileAtomically(home.path("fresh.txt"), "", &error));
    ::umask(mask);
    EXPECT_EQ(modeOf(home.path("fresh.txt")), 0644u);
    EXPECT_EQ(filesIn(home.root()), (QStringList{"fresh.txt", "kept.txt"}));
}

// However much of the new file fits, the old one stays byte for byte, the message names the file
// with the system's reason, and no temporary file is left.
TEST(AtomicFile, AFullDiskLeavesTheOldFileWholeAndSaysWhy)
{
    const QByteArray old(3000, 'o');
    for (const rlim_t room : {rlim_t{0}, rlim_t{10}, rlim_t{2999}}) {
        test::TempHome home;
        const QString path = home.path("report.txt");
        home.write("report.txt", old);
        QString error;
        bool written = true;
        {
            test::FileSizeLimit fullDisk(room);
            written = writeFileAtomically(path, QByteArray(4000, 'n'), &error);
        }
        EXPECT_FALSE(written) << room;
        EXPECT_EQ(error, "Cannot write " + path + ": " + test::FileSizeLimit::reason()) << error.toStdString();
        EXPECT_EQ(test::fileBytes(path), old) << room;
        EXPECT_EQ(filesIn(home.root()), QStringList{"report.txt"}) << room;
    }
}

// Written piece by piece, the first failure is kept: later writes do nothing and commit() says it.
TEST(AtomicFile, TheFirstFailedWriteIsWhatCommitReports)
{
    test::TempHome home;
    const QString path = home.path("ledger.txt");
    AtomicFile file(path);
    QString error;
    ASSERT_TRUE(file.open(&error)) << error.toStdString();
    EXPECT_EQ(file.target(), path);
    bool last = true;
    {
        test::FileSizeLimit fullDisk(100);
        for (int i = 0; i < 50; ++i)
            last = file.write(QByteArray(10, 'x'));
    }
    EXPECT_FALSE(last);
    EXPECT_EQ(file.errorString(), test::FileSizeLimit::reason());
    EXPECT_FALSE(file.commit(&error));
    EXPECT_TRUE(error.contains(test::FileSizeLimit::reason()));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(filesIn(home.root()).isEmpty());

    // Dropped without commit(): nothing changes.
    {
        AtomicFile dropped(path);
        ASSERT_TRUE(dropped.open(&error));
        dropped.write("half");
    }
    EXPECT_TRUE(filesIn(home.root()).isEmpty());
}

// A link is followed: the file it leads to is replaced and the link stays. A link that leads
// nowhere, and a folder, device or pipe in the target's place, are refused by name.
TEST(AtomicFile, LinksAreFollowedAndOnlyPlainFilesReplaced)
{
    test::TempHome home;
    home.write("shared/real.txt", "old");
    const QString link = home.path("link.txt");
    ASSERT_TRUE(QFile::link(home.path("shared/real.txt"), link));
    QString error;
    ASSERT_TRUE(writeFileAtomically(link, "new", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::fileBytes(home.path("shared/real.txt")), "new");
    EXPECT_EQ(filesIn(home.path("shared")), QStringList{"real.txt"});

    const struct {
        const char* name;
        QString says;
    } cases[] = {{"dangling link", "cannot be reached"},
                 {"link to a folder", "it is a folder, not a file"},
                 {"link to a device", "it is a device, not a file"},
                 {"pipe", "it is a pipe, not a file"},
                 {"folder", "it is a folder, not a file"}};
    for (const auto& c : cases) {
        const QString path = home.path(QStringLiteral("case/") + c.name);
        QDir().mkpath(home.path("case"));
        std::optional<test::StuckFifo> fifo;
        if (c.says == "cannot be reached")
            ASSERT_TRUE(QFile::link(home.path("case/gone"), path));
        else if (QString(c.name) == "link to a folder")
            ASSERT_TRUE(QFile::link(home.data(), path));
        else if (QString(c.name) == "link to a device")
            ASSERT_TRUE(QFile::link(test::nullDevice(home.root()), path));
        else if (QString(c.name) == "pipe")
            ASSERT_TRUE(fifo.emplace(path).made());
        else
            ASSERT_TRUE(QDir().mkpath(path));
        EXPECT_FALSE(writeFileAtomically(path, "x", &error)) << c.name;
        EXPECT_TRUE(error.startsWith("Cannot write " + path)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(home.path("case/gone"))) << c.name;
        if (fifo) {
            EXPECT_FALSE(fifo->blocked());
        }
        QDir(home.path("case")).removeRecursively();
    }
    EXPECT_TRUE(filesIn(home.data()).isEmpty());
}

// A plain file is read up to its bound; one byte more, a pipe or a folder is a message naming it.
TEST(Files, PlainFilesAreReadUpToTheirBound)
{
    test::TempHome home;
    home.write("exact.txt", QByteArray(1024, 'a'));
    home.write("over.txt", QByteArray(1025, 'a'));
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(readPlainFile(home.path("exact.txt"), 1024, &bytes, &error)) << error.toStdString();
    EXPECT_EQ(bytes.size(), 1024);
    EXPECT_FALSE(readPlainFile(home.path("over.txt"), 1024, &bytes, &error));
    EXPECT_EQ(error, "Cannot read " + home.path("over.txt") + ": it is larger than 1 KB");
    EXPECT_FALSE(readPlainFile(home.data(), 1024, &bytes, &error));
    EXPECT_EQ(error, "Cannot read " + home.data() + ": it is a folder, not a file");
    test::StuckFifo fifo(home.path("pipe"));
    ASSERT_TRUE(fifo.made());
    EXPECT_FALSE(readPlainFile(home.path("pipe"), 1024, &bytes, &error));
    EXPECT_EQ(error, "Cannot read " + home.path("pipe") + ": it is a pipe, not a file");
    EXPECT_FALSE(fifo.blocked());
    EXPECT_EQ(fileLimitText(kOwnFileLimit), "1 MB");
}
