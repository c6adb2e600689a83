// Listing and file transfers against a real FTP server.
#include "DiskFailure.h"
#include "FileSizeLimit.h"
#include "FtpServer.h"
#include "TempHome.h"
#include "ftp_TestSupport.h"

#include "platform/FileStatus.h"
#include "transfer/ftp/CFtp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <sys/stat.h>

using namespace vantora;
using namespace vantora::test;

namespace {

// Byte i is (i*7 + i/256) mod 256: i=1 gives 7, and i=256 gives 1 rather than 0. Because later
// blocks differ from earlier ones, a repeated, shifted or missing block shows up as a mismatch.
QByteArray pattern(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return b;
}

// A file that cannot be opened reads as empty bytes, so a missing file and an empty one compare
// equal here. Tests that need the difference check existence separately.
QByteArray readLocal(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Members are built in declaration order: home, then the server with the options a subclass passes
// up, then the client. SetUp attaches events before any test step, so every signal the client
// raises is recorded.
class FtpTransfer : public ::testing::Test {
protected:
    explicit FtpTransfer(const FtpServer::Options& options = {})
        : server(options)
    {
    }
    void SetUp() override
    {
        ensureApp();
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        events.attach(ftp);
    }
    // Clearing events after connecting keeps the login's own status messages out of each test's
    // expectations.
    bool login()
    {
        const bool ok = ftp.Connect(server.address(), server.options().user, server.options().password, {});
        events.clear();
        return ok;
    }
    // Tests that seed a local file with home.write("DATA/...") and then use local() with the same
    // name rely on both naming one file.
    QString local(const QString& name) const { return home.data() + QLatin1Char('/') + name; }
    std::string log() const { return events.all.join(QLatin1Char('\n')).toStdString(); }

    TempHome home;
    FtpServer server;
    CFtp ftp;
    FtpEvents events;
};

// The pattern matches regardless of case: vant012.ZIP, "VANT 013.zip" and VANTDIR all match VANT*,
// but HOLD012.zip does not, giving 4 of the 5 entries. The server's listing order is not fixed, so
// the test first finds which of the two same-key names came first.
TEST_F(FtpTransfer, ListDirFillsFilesFromThePattern)
{
    const QDateTime stamp(QDate(2024, 1, 2), QTime(10, 30, 45), QTimeZone::utc());
    server.put(QStringLiteral("BR012/VANT012.zip"), pattern(2500));
    server.put(QStringLiteral("BR012/vant012.ZIP"), pattern(10));
    server.put(QStringLiteral("BR012/VANT 013.zip"), pattern(3000));
    server.put(QStringLiteral("BR012/HOLD012.zip"), pattern(1));
    server.mkdir(QStringLiteral("BR012/VANTDIR"));
    // A seconds-exact modification time is set here, to check that this listing carries full
    // seconds into FileDate.
    QFile stamped(server.root() + QStringLiteral("/BR012/VANT012.zip"));
    ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamped.setFileTime(stamp, QFileDevice::FileModificationTime));
    stamped.close();
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("BR012")));

    ASSERT_TRUE(ftp.ListDir(QStringLiteral("VANT*"), true)) << log();
    CFtpFiles& files = ftp.Files();
    EXPECT_EQ(files.Count(), 4);
    // Of two names that differ only in case, the one listed first keeps the plain key.
    QStringList sameKey;
    for (int i = 1; i <= files.Count(); ++i) {
        if (files.Item(i)->FILENAME().compare(QStringLiteral("vant012.zip"), Qt::CaseInsensitive) == 0)
            sameKey << files.Item(i)->FILENAME();
    }
    ASSERT_EQ(sameKey.size(), 2);
    EXPECT_EQ(files.Item(QStringLiteral("VANT012.ZIP"))->FILENAME(), sameKey[0]);
    // The second name of a case-only pair is stored under its key with the suffix 000001 appended.
    ASSERT_NE(files.Item(sameKey[1] + QStringLiteral("000001")), nullptr);
    EXPECT_EQ(files.Item(sameKey[1] + QStringLiteral("000001"))->FILENAME(), sameKey[1]);

    const auto first = files.Item(sameKey.indexOf(QStringLiteral("VANT012.zip")) == 0
                                      ? QStringLiteral("VANT012.zip")
                                      : QStringLiteral("VANT012.zip000001"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FILENAME(), QStringLiteral("VANT012.zip"));
    EXPECT_EQ(first->FileSize(), 2500);
    // 2500 bytes divided by 1024 is 2.44140625, shown to two decimals as 2.44 KB.
    EXPECT_EQ(first->FileSizeStr(), QStringLiteral("2.44 KB"));
    EXPECT_EQ(first->FileDate(), stamp);
    EXPECT_FALSE(first->IsDirectory());
    // The space in the name is stored as an underscore in the key.
    EXPECT_EQ(files.Item(QStringLiteral("VANT_013.zip"))->FileSize(), 3000);
    EXPECT_TRUE(files.Item(QStringLiteral("vantdir"))->IsDirectory());
    EXPECT_TRUE(events.errors().isEmpty()) << log();

    // A pattern with no match still succeeds and leaves Files empty. No arguments lists all five
    // entries of the current folder, and a path with a folder lists inside that folder.
    ASSERT_TRUE(ftp.ListDir(QStringLiteral("RCPT*"), true));
    EXPECT_EQ(files.Count(), 0);
    ASSERT_TRUE(ftp.ListDir());
    EXPECT_EQ(files.Count(), 5);
    ASSERT_TRUE(ftp.ListDir(QStringLiteral("/BR012/HOLD*")));
    EXPECT_EQ(files.Count(), 1);
}

// The server refuses MLSD here, so listing must go through LIST instead.
class FtpTransferNoMlsd : public FtpTransfer {
protected:
    static FtpServer::Options opts()
    {
        FtpServer::Options o;
        o.noMlsd = true;
        return o;
    }
    FtpTransferNoMlsd()
        : FtpTransfer(opts())
    {
    }
};

TEST_F(FtpTransferNoMlsd, ListDirFallsBackToList)
{
    server.put(QStringLiteral("VANT012.zip"), pattern(2500));
    server.put(QStringLiteral("HOLD012.zip"), pattern(1));
    server.mkdir(QStringLiteral("VANTDIR"));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir(QStringLiteral("vant*"))) << log();
    EXPECT_EQ(ftp.Files().Count(), 2);
    ASSERT_NE(ftp.Files().Item(QStringLiteral("VANT012.zip")), nullptr);
    EXPECT_EQ(ftp.Files().Item(QStringLiteral("VANT012.zip"))->FileSize(), 2500);
    // LIST gives times to the minute only, so the seconds come back as 0.
    EXPECT_EQ(ftp.Files().Item(QStringLiteral("VANT012.zip"))->FileDate().time().second(), 0);
    EXPECT_TRUE(ftp.Files().Item(QStringLiteral("VANTDIR"))->IsDirectory());
    EXPECT_TRUE(ftp.FileExist(QStringLiteral("VANT012.zip")));
    EXPECT_FALSE(ftp.FileExist(QStringLiteral("VANT999.zip")));
    EXPECT_TRUE(events.errors().isEmpty()) << log();
}

// A failed listing also empties the previous one, and the error shown is the server's own 550
// reply behind "!".
TEST_F(FtpTransfer, ListOfAMissingFolderFailsAndEmptiesFiles)
{
    server.put(QStringLiteral("VANT012.zip"), pattern(5));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    ASSERT_EQ(ftp.Files().Count(), 1);
    EXPECT_FALSE(ftp.ListDir(QStringLiteral("NOFOLDER/VANT*")));
    EXPECT_EQ(ftp.Files().Count(), 0);
    ASSERT_EQ(events.errors().size(), 1);
    EXPECT_TRUE(events.errors()[0].startsWith(QStringLiteral("!550 "))) << log();
}

struct ModeCase {
    const char* name;
    bool passive;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class FtpDownloadBlocks : public FtpTransfer, public ::testing::WithParamInterface<ModeCase> {};

// The earlier listing supplies the 2500 total. Blocks of 1024 then report 1024, 2048 and 2500 as
// 41, 82 and 100 percent, followed by one completion. This holds in passive and in active mode.
TEST_P(FtpDownloadBlocks, BlocksOf1024WithProgressThenCompletion)
{
    ftp.setPassiveSementic(GetParam().passive);
    const QByteArray data = pattern(2500);
    server.put(QStringLiteral("BR012/VANT012.zip"), data);
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("BR012")));
    ASSERT_TRUE(ftp.ListDir(QStringLiteral("VANT*"), true));
    ftp.setTransferType(CFtp::FTP_TRANSFER_TYPE_BINARY);
    events.clear();
    const QString target = local(QStringLiteral("VANT012.zip"));
    qint64 sizeAtCompletion = -1;
    // The handler measures the target file at the moment TransferCompleted is raised.
    QObject::connect(&ftp, &CFtp::TransferCompleted, [&] { sizeAtCompletion = QFileInfo(target).size(); });

    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("VANT012.zip"), target)) << log();
    EXPECT_EQ(events.all, (QStringList{"progress:41/1024/2500", "progress:82/2048/2500", "progress:100/2500/2500",
                                       "completed"}));
    EXPECT_EQ(sizeAtCompletion, 2500); // raised before DownloadFile returned, every block written
    EXPECT_EQ(readLocal(target), data);
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpDownloadBlocks,
                         ::testing::Values(ModeCase{"Passive", true}, ModeCase{"Active", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty remote file yields an existing empty local file with only a completion and no progress.
// The old 5000-byte copy is replaced whole, so exactly 100 bytes remain.
TEST_F(FtpTransfer, EmptyFileAndReplacingAnOldCopy)
{
    server.put(QStringLiteral("empty.txt"), QByteArray());
    server.put(QStringLiteral("new.zip"), pattern(100));
    home.write(QStringLiteral("DATA/new.zip"), QByteArray(5000, 'o'));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());

    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("empty.txt"), local(QStringLiteral("empty.txt")))) << log();
    EXPECT_TRUE(QFile::exists(local(QStringLiteral("empty.txt"))));
    EXPECT_TRUE(readLocal(local(QStringLiteral("empty.txt"))).isEmpty());
    EXPECT_EQ(events.all, QStringList{"completed"});

    events.clear();
    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("new.zip"), local(QStringLiteral("new.zip")))) << log();
    EXPECT_EQ(readLocal(local(QStringLiteral("new.zip"))), pattern(100));
    EXPECT_EQ(events.all, (QStringList{"progress:100/100/100", "completed"}));
}

// A received archive holds the branch's clients: nobody but the owner reads it, whatever the umask.
TEST_F(FtpTransfer, AReceivedFileIsTheOwnersAlone)
{
    server.put(QStringLiteral("new.zip"), pattern(100));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    // A umask of 022 would still let group and others read the file, so the check below shows the
    // client restricts permissions itself. The old mask is restored before the assertion can
    // return early.
    const mode_t mask = ::umask(022);
    const bool fetched = ftp.DownloadFile(QStringLiteral("new.zip"), local(QStringLiteral("new.zip")));
    ::umask(mask);
    ASSERT_TRUE(fetched) << log();
    EXPECT_EQ(QFile::permissions(local(QStringLiteral("new.zip"))) &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

// The unlisted file is not in Files. Its progress is measured against the 4096 bytes of the
// earlier transfer, so its single 1024-byte block shows 25 percent rather than 100.
TEST_F(FtpTransfer, NameMissingFromTheListingKeepsThePreviousSize)
{
    server.put(QStringLiteral("listed.zip"), pattern(4096));
    server.mkdir(QStringLiteral("other"));
    server.put(QStringLiteral("other/unlisted.zip"), pattern(1024));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir(QStringLiteral("listed*")));
    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("listed.zip"), local(QStringLiteral("a.zip"))));
    events.clear();
    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("other/unlisted.zip"), local(QStringLiteral("b.zip")))) << log();
    EXPECT_EQ(events.all, (QStringList{"progress:25/1024/4096", "completed"}));
}

// The cancel is set from the progress handler at 2048 bytes, and the transfer stops after that
// block. 1024 and 2048 of 200000 both round to 1 percent. No error and no completion follow, and
// exactly the first 2048 bytes stay on disk.
TEST_F(FtpTransfer, CancelDuringTheTransferKeepsTheBlocksSoFar)
{
    server.put(QStringLiteral("big.zip"), pattern(200000));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    QObject::connect(&ftp, &CFtp::TransferProgress, [&](int, double bytes, double) {
        if (bytes >= 2048)
            ftp.setCancelTransfer(true);
    });
    EXPECT_FALSE(ftp.DownloadFile(QStringLiteral("big.zip"), local(QStringLiteral("big.zip"))));
    EXPECT_EQ(events.all, (QStringList{"progress:1/1024/200000", "progress:1/2048/200000"}));
    EXPECT_EQ(readLocal(local(QStringLiteral("big.zip"))), pattern(200000).left(2048));
    // The connection is still usable after the cancelled transfer.
    ftp.setCancelTransfer(false);
    events.clear();
    server.put(QStringLiteral("small.txt"), "small");
    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("small.txt"), local(QStringLiteral("small.txt")))) << log();
    EXPECT_EQ(readLocal(local(QStringLiteral("small.txt"))), QByteArray("small"));
}

// Inside the first progress report, the nested ListDir is refused with an error. CloseConnection
// does not close at once: the connection is still open inside the handler, the transfer stops
// after that block, and only then is the connection closed. Afterwards the cancel flag is clear,
// one block sits on disk, and the earlier listing is kept.
TEST_F(FtpTransfer, HandlersCannotStartAnotherOperationAndCloseWaits)
{
    server.put(QStringLiteral("big.zip"), pattern(200000));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    int calls = 0;
    bool nestedList = true;
    QObject::connect(&ftp, &CFtp::TransferProgress, [&](int, double, double) {
        if (++calls > 1)
            return;
        nestedList = ftp.ListDir();
        ftp.CloseConnection(); // waits for the transfer to stop after this block
        EXPECT_TRUE(ftp.IsConnected());
    });
    EXPECT_FALSE(ftp.DownloadFile(QStringLiteral("big.zip"), local(QStringLiteral("big.zip"))));
    EXPECT_FALSE(nestedList);
    EXPECT_FALSE(ftp.IsConnected());
    EXPECT_FALSE(ftp.CancelTransfer());
    EXPECT_EQ(events.all, (QStringList{"progress:1/1024/200000", "error:!Another FTP operation is still running",
                                       "status:Closing MDIForm1...", "status:Connection closed"}));
    EXPECT_EQ(readLocal(local(QStringLiteral("big.zip"))).size(), 1024);
    EXPECT_EQ(ftp.Files().Count(), 1); // the listing stays
}

// A cancel left set before DownloadFile is only seen after the first block: 1024 of 5000 is 20.48,
// shown as 20. The flag is still set afterwards.
TEST_F(FtpTransfer, CancelLeftSetCopiesOneBlock)
{
    server.put(QStringLiteral("big.zip"), pattern(5000));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    ftp.setCancelTransfer(true);
    EXPECT_FALSE(ftp.DownloadFile(QStringLiteral("big.zip"), local(QStringLiteral("big.zip"))));
    EXPECT_TRUE(ftp.CancelTransfer());
    EXPECT_EQ(readLocal(local(QStringLiteral("big.zip"))).size(), 1024);
    EXPECT_EQ(events.all, QStringList{"progress:20/1024/5000"});
}

// The local file is created before the server's 550 reply arrives, so it remains, empty.
TEST_F(FtpTransfer, MissingRemoteFileLeavesAnEmptyLocalFile)
{
    ASSERT_TRUE(login());
    EXPECT_FALSE(ftp.DownloadFile(QStringLiteral("VANT999.zip"), local(QStringLiteral("VANT999.zip"))));
    ASSERT_EQ(events.errors().size(), 1);
    EXPECT_TRUE(events.errors()[0].startsWith(QStringLiteral("!550 "))) << log();
    EXPECT_EQ(events.completed(), 0);
    EXPECT_TRUE(QFile::exists(local(QStringLiteral("VANT999.zip"))));
    EXPECT_EQ(QFileInfo(local(QStringLiteral("VANT999.zip"))).size(), 0);
}

struct LocalErrorCase {
    const char* name;
    const char* target; // below the home
};
void PrintTo(const LocalErrorCase& c, std::ostream* os) { *os << c.name; }

class FtpDownloadLocalError : public FtpTransfer, public ::testing::WithParamInterface<LocalErrorCase> {};

// Exactly one event is raised, an error with text after its six-character "error:" prefix. The
// last server reply still begins with 257, as the login left it, so no reply to a retrieve ever
// came.
TEST_P(FtpDownloadLocalError, ReportedBeforeTheServerIsAsked)
{
    home.write(QStringLiteral("plainfile"), "x");
    server.put(QStringLiteral("VANT012.zip"), pattern(3000));
    ASSERT_TRUE(login());
    EXPECT_FALSE(ftp.DownloadFile(QStringLiteral("VANT012.zip"), home.path(QString::fromLatin1(GetParam().target))));
    ASSERT_EQ(events.all.size(), 1) << log();
    EXPECT_TRUE(events.all[0].startsWith(QStringLiteral("error:"))) << log();
    EXPECT_GT(events.all[0].size(), 6);
    EXPECT_TRUE(ftp.LastResponseInfo().startsWith(QStringLiteral("257 "))) << "the server was asked";
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpDownloadLocalError,
                         ::testing::Values(LocalErrorCase{"MissingFolder", "nofolder/VANT012.zip"},
                                           LocalErrorCase{"FolderIsAFile", "plainfile/VANT012.zip"}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the limit object is in scope, writing past 3000 bytes fails with the system's "File too
// large". The inner block lifts the limit before the checks run.
TEST_F(FtpTransfer, LocalWriteErrorEndsTheTransfer)
{
    server.put(QStringLiteral("VANT012.zip"), pattern(10000));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    bool result = true;
    {
        FileSizeLimit limit(3000);
        result = ftp.DownloadFile(QStringLiteral("VANT012.zip"), local(QStringLiteral("VANT012.zip")));
    }
    EXPECT_FALSE(result);
    // The file and the system's reason, not Qt's "Unknown error" for a write that stops short.
    EXPECT_EQ(events.errors(), QStringList{QStringLiteral("!Cannot write %1: File too large")
                                               .arg(local(QStringLiteral("VANT012.zip")))})
        << log();
    EXPECT_EQ(events.completed(), 0);
}

// A received file is written, synced once at its end and closed through the file layer: a
// full disk, a failed write or sync, or a folder that refuses the file ends the transfer with the
// file and the system's reason, and no completion.
class FtpReceiveFailure : public FtpTransfer, public ::testing::WithParamInterface<DiskFailure> {};

// The same arranged failure is tried through DownloadFile and then GetFile. The object returned by
// arrange keeps the failure in place only until the inner block ends.
TEST_P(FtpReceiveFailure, SaysTheFileAndTheSystemsReason)
{
    server.put(QStringLiteral("VANT012.zip"), pattern(3000));
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    const QString target = local(QStringLiteral("VANT012.zip"));
    const QString expected = QStringLiteral("!Cannot write %1: %2").arg(target, systemReason(GetParam().number));
    for (const bool download : {true, false}) {
        events.clear();
        bool received = true;
        {
            const auto failing = GetParam().arrange(home.data());
            received = download ? ftp.DownloadFile(QStringLiteral("VANT012.zip"), target)
                                : ftp.GetFile(QStringLiteral("VANT012.zip"), target);
        }
        EXPECT_FALSE(received) << download;
        EXPECT_EQ(events.errors(), QStringList{expected}) << log();
        EXPECT_EQ(events.completed(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpReceiveFailure,
                         ::testing::Values(fullDisk(), failedWrite(), failedSync(), refusedFolder()),
                         [](const auto& info) { return std::string(info.param.name); });

// The server stops sending after 1500 bytes. When reportsSuccess is set it still answers 226.
// transferType 1 is ASCII and 2 is binary.
struct CutCase {
    const char* name;
    bool reportsSuccess; // the server says 226 after sending part of the file
    int transferType;
    const char* error;
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class FtpCutTransfer : public FtpTransfer, public ::testing::WithParamInterface<CutCase> {
protected:
    // GetParam is static, so the options can be read here before the FtpTransfer base is built.
    static FtpServer::Options opts()
    {
        FtpServer::Options o;
        o.cutAfter = 1500;
        o.cutReportsSuccess = GetParam().reportsSuccess;
        return o;
    }
    FtpCutTransfer()
        : FtpTransfer(opts())
    {
    }
};

TEST_P(FtpCutTransfer, FewerBytesThanListedIsAFailure)
{
    const QByteArray data(5000, 'x'); // no line ends: the same bytes in either type
    server.put(QStringLiteral("VANT012.zip"), data);
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    ftp.setTransferType(GetParam().transferType);
    events.clear();
    EXPECT_FALSE(ftp.DownloadFile(QStringLiteral("VANT012.zip"), local(QStringLiteral("VANT012.zip"))));
    EXPECT_EQ(events.errors(), QStringList{QString::fromLatin1(GetParam().error)}) << log();
    EXPECT_EQ(events.completed(), 0);
    const QByteArray got = readLocal(local(QStringLiteral("VANT012.zip")));
    // Whatever arrived must be no more than 1500 bytes and an exact prefix of the data.
    EXPECT_LE(got.size(), 1500);
    EXPECT_EQ(got, data.left(got.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Ftp, FtpCutTransfer,
    ::testing::Values(CutCase{"DroppedBinary", false, 2, "!Connection has been terminated"},
                      CutCase{"DroppedAscii", false, 1, "!Connection has been terminated"},
                      CutCase{"ShortBinary", true, 2, "!Connection has been terminated"},
                      CutCase{"ShortAscii", true, 1, "!Transfer incomplete: 1500 of 5000 bytes received"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypeCase {
    const char* name;
    int transferType;
    QByteArray expected;
};
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class FtpTransferTypes : public FtpTransfer, public ::testing::WithParamInterface<TypeCase> {};

// DownloadFile and GetFile both store the bytes exactly as received. An unset type (0) behaves
// like binary.
TEST_P(FtpTransferTypes, BytesAreStoredAsTheServerSendsThem)
{
    server.put(QStringLiteral("mixed.txt"), QByteArray("a\r\nb\nc\rd\r\n"));
    ASSERT_TRUE(login());
    ftp.setTransferType(GetParam().transferType);
    ASSERT_TRUE(ftp.DownloadFile(QStringLiteral("mixed.txt"), local(QStringLiteral("dl.txt")))) << log();
    EXPECT_EQ(readLocal(local(QStringLiteral("dl.txt"))), GetParam().expected);
    ASSERT_TRUE(ftp.GetFile(QStringLiteral("mixed.txt"), local(QStringLiteral("get.txt")))) << log();
    EXPECT_EQ(readLocal(local(QStringLiteral("get.txt"))), GetParam().expected);
}

// In ASCII mode this server ends every line with CR LF; nothing is changed on this side.
INSTANTIATE_TEST_SUITE_P(Ftp, FtpTransferTypes,
                         ::testing::Values(TypeCase{"Binary", 2, QByteArray("a\r\nb\nc\rd\r\n")},
                                           TypeCase{"Unset", 0, QByteArray("a\r\nb\nc\rd\r\n")},
                                           TypeCase{"Ascii", 1, QByteArray("a\r\nb\r\nc\rd\r\n")}),
                         [](const auto& info) { return std::string(info.param.name); });

// The existing-file check ignores case: vant012.ZIP is refused because VANT012.zip is present. The
// refusal is reported as the generic "FTP Server Unavailable" and leaves the old copy untouched.
TEST_F(FtpTransfer, GetFileAndFailIfExists)
{
    server.put(QStringLiteral("VANT012.zip"), pattern(3000));
    home.write(QStringLiteral("DATA/VANT012.zip"), "old");
    ASSERT_TRUE(login());
    ASSERT_TRUE(ftp.ListDir());
    events.clear();
    EXPECT_FALSE(ftp.GetFile(QStringLiteral("VANT012.zip"), local(QStringLiteral("vant012.ZIP")), true));
    EXPECT_EQ(events.all, QStringList{"error:FTP Server Unavailable"});
    EXPECT_EQ(readLocal(local(QStringLiteral("VANT012.zip"))), QByteArray("old"));

    events.clear();
    ASSERT_TRUE(ftp.GetFile(QStringLiteral("VANT012.zip"), local(QStringLiteral("VANT012.zip")))) << log();
    EXPECT_EQ(readLocal(local(QStringLiteral("VANT012.zip"))), pattern(3000));
    ASSERT_FALSE(events.progress.empty());
    EXPECT_EQ(events.progress.back(), std::make_tuple(100, 3000.0, 3000.0));
    EXPECT_EQ(events.all.last(), QStringLiteral("completed"));
}

// Uploads report 1024-byte blocks just as downloads do. PutFile turns the backslash into a folder
// separator, so the file lands at in/put.bin. A missing local file makes each call fail with one
// error and creates nothing on the server.
TEST_F(FtpTransfer, UploadFileInBlocksAndPutFile)
{
    const QByteArray data = pattern(2500);
    home.write(QStringLiteral("DATA/up.bin"), data);
    ASSERT_TRUE(login());
    ftp.setTransferType(CFtp::FTP_TRANSFER_TYPE_BINARY);
    ftp.setCancelTransfer(true); // UploadFile starts afresh
    ASSERT_TRUE(ftp.UploadFile(local(QStringLiteral("up.bin")), QStringLiteral("up.bin"))) << log();
    EXPECT_FALSE(ftp.CancelTransfer());
    EXPECT_EQ(server.contents(QStringLiteral("up.bin")), data);
    EXPECT_EQ(events.all, (QStringList{"progress:41/1024/2500", "progress:82/2048/2500", "progress:100/2500/2500",
                                       "completed"}));

    events.clear();
    server.mkdir(QStringLiteral("in"));
    ASSERT_TRUE(ftp.PutFile(local(QStringLiteral("up.bin")), QStringLiteral("in\\put.bin"))) << log();
    EXPECT_EQ(server.contents(QStringLiteral("in/put.bin")), data);
    ASSERT_FALSE(events.progress.empty());
    EXPECT_EQ(events.progress.back(), std::make_tuple(100, 2500.0, 2500.0));
    EXPECT_EQ(events.all.last(), QStringLiteral("completed"));

    events.clear();
    EXPECT_FALSE(ftp.UploadFile(local(QStringLiteral("missing.bin")), QStringLiteral("x.bin")));
    EXPECT_FALSE(ftp.PutFile(local(QStringLiteral("missing.bin")), QStringLiteral("x.bin")));
    EXPECT_EQ(events.errors().size(), 2) << log();
    EXPECT_FALSE(server.exists(QStringLiteral("x.bin")));
}

// An upload into a folder that does not exist gives a single error behind "!" and no completion.
TEST_F(FtpTransfer, UploadRefusedByTheServer)
{
    home.write(QStringLiteral("DATA/up.bin"), pattern(3000));
    ASSERT_TRUE(login());
    EXPECT_FALSE(ftp.UploadFile(local(QStringLiteral("up.bin")), QStringLiteral("nofolder/up.bin")));
    ASSERT_EQ(events.errors().size(), 1) << log();
    EXPECT_TRUE(events.errors()[0].startsWith(QStringLiteral("!"))) << log();
    EXPECT_EQ(events.completed(), 0);
}

// These calls move the whole text at once and raise no progress or completion. é is stored as the
// single byte 0xE9. A failed read leaves the caller's buffer as it was, and an empty text still
// creates an empty file.
TEST_F(FtpTransfer, AsciiTextFilesWholeInOneGo)
{
    ASSERT_TRUE(login());
    const QString text = QStringLiteral("Branch 012\r\nCaf\u00e9\r\n");
    ASSERT_TRUE(ftp.WriteAsciiFile(QStringLiteral("note.txt"), text)) << log();
    // ASCII mode: this server keeps its own line ends, and sends CR LF again on the way back.
    EXPECT_EQ(server.contents(QStringLiteral("note.txt")), QByteArray("Branch 012\nCaf\xe9\n"));
    QString buffer;
    ASSERT_TRUE(ftp.ReadAsciiFile(QStringLiteral("note.txt"), buffer)) << log();
    EXPECT_EQ(buffer, text);
    ASSERT_TRUE(ftp.WriteAsciiFile(QStringLiteral("empty.txt"), QString()));
    EXPECT_TRUE(server.exists(QStringLiteral("empty.txt")));
    EXPECT_TRUE(server.contents(QStringLiteral("empty.txt")).isEmpty());
    EXPECT_TRUE(events.all.isEmpty()) << log();

    buffer = QStringLiteral("unchanged");
    EXPECT_FALSE(ftp.ReadAsciiFile(QStringLiteral("missing.txt"), buffer));
    EXPECT_EQ(buffer, QStringLiteral("unchanged"));
    ASSERT_EQ(events.errors().size(), 1);
    EXPECT_TRUE(events.errors()[0].startsWith(QStringLiteral("!550 "))) << log();
}

} // namespace
