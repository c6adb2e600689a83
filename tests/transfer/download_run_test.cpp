// The START run without a window: the order of its steps and texts, the archive word of each
// kind in the names it uses, the server's failures that end it before anything is fetched, and
// the box of a local file that fails it.
#include "DiskFailure.h"
#include "ExpectedFile.h"
#include "FtpServer.h"
#include "KilledMidway.h"
#include "QStringPrint.h"
#include "TempHome.h"
#include "download_RecordingUi.h"
#include "download_WindowFixture.h"
#include "ftp_TestSupport.h"

#include "platform/FileStatus.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "transfer/download/DownloadRun.h"
#include "transfer/download/LocalFiles.h"
#include "transfer/ftp/CurlLink.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::download;

using test::RecordingUi;

TEST(DownloadRun, StepsOfACompletedRun)
{
    test::ensureApp();
    test::TempHome home;
    test::FtpServer server;
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    const QByteArray zip = test::archiveOf(home, {{"ACMFAS.txt", QByteArray(1200, 'a')}});
    server.put(QStringLiteral("BR012/VANT012.zip"), zip);
    test::writeParam(home, server.address());
    test::BuilderProbe builder(ArchiveKind::Accounts);
    DownloadRun run(ArchiveKind::Accounts);
    RecordingUi ui;

    EXPECT_EQ(run.run(ui), RunEnd::Completed);
    EXPECT_EQ(ui.lastBytes, static_cast<double>(zip.size())); // the last step counts the whole file

    QStringList steps = ui.steps;
    steps.removeDuplicates(); // a step a kilobyte
    const QStringList expected = {
        "start:off",
        "status:Connectivity Check...",
        "progress:off",
        "box:Connected",
        "status:Connectivity OK, Downloading files...",
        "status:Downloading Files, Please Wait...",
        "progress:on",
        QStringLiteral("step:KiloByte Of %1 From VANT012.zip").arg(run.TotalKB),
        "label1:Received",
        "status:Download complete",
        "status:Finalizing File For Usage, Please Wait...",
    };
    EXPECT_EQ(steps, expected) << steps.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(builder.calls, 1);
    EXPECT_EQ(ui.builds, 1);
    EXPECT_EQ(ui.completed, 1);
    EXPECT_TRUE(run.ConnectedSeen);
    EXPECT_EQ(run.ParamBranch, QStringLiteral("012"));
    EXPECT_EQ(run.ParamFtpFolder, QStringLiteral("BR012"));
    EXPECT_EQ(run.client(), nullptr); // released once the file was in
}

// A download killed while the archive arrives leaves its part in DATA; the next start removes it,
// and the archive of the last download is as it was.
TEST(DownloadRun, ADownloadKilledMidwayLeavesNothingAfterTheNextStart)
{
    test::ensureApp();
    test::TempHome home;
    test::FtpServer server;
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    server.put(QStringLiteral("BR012/VANT012.zip"), test::archiveOf(home, {{"ACMFAS.txt", QByteArray(300000, 'a')}}));
    test::writeParam(home, server.address());
    home.write("DATA/VANT012.zip", "last download");
    AppSettings::load(); // Settings.ini written: the first write of the run is the archive's
    const auto entries = [&] { return QDir(home.data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    const QStringList before = entries();

    ASSERT_TRUE(test::killedMidway([&] {
        test::BuilderProbe builder(ArchiveKind::Accounts);
        DownloadRun run(ArchiveKind::Accounts);
        RecordingUi ui;
        test::killAtWrite(1);
        run.run(ui);
    }));
    ASSERT_EQ(entries(), (QStringList{"VANT012.zip", "VANT012.zip.part"}));

    removeLeftTemporaries();
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(test::fileBytes(home.data() + "/VANT012.zip"), "last download");
    EXPECT_EQ(test::recordedTemporaries(), QStringList());
}

TEST(DownloadRun, EachKindUsesItsArchiveWord)
{
    test::ensureApp();
    for (ArchiveKind kind : {ArchiveKind::Accounts, ArchiveKind::Holding, ArchiveKind::Receipt}) {
        const QString word = archiveWord(kind);
        SCOPED_TRACE(word.toStdString());
        test::TempHome home;
        test::FtpServer server;
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        const QByteArray zip = test::archiveOf(home, {{word.toLatin1() + "012.txt", "x\r\n"}});
        // Archives of the other kinds lie beside it; only this kind's is fetched.
        for (const char* other : {"VANT012.zip", "HOLD012.zip", "RCPT012.zip"})
            server.put(QStringLiteral("BR012/") + QLatin1String(other), "other");
        server.put(QStringLiteral("BR012/") + word + QStringLiteral("012.zip"), zip);
        test::writeParam(home, server.address());
        home.write(QStringLiteral("DATA/") + word + QStringLiteral("012.zip"), "old");
        test::BuilderProbe builder(kind);
        DownloadRun run(kind);
        RecordingUi ui;

        EXPECT_EQ(run.run(ui), RunEnd::Completed);
        EXPECT_TRUE(ui.steps.filter(QStringLiteral("box:File ") + word + QStringLiteral("012.zip Dated: ")).size() == 1);
        EXPECT_TRUE(ui.steps.contains(QStringLiteral("step:KiloByte Of %1 From ").arg(run.TotalKB) + word +
                                      QStringLiteral("012.zip")))
            << ui.steps.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(builder.calls, 1);
        EXPECT_EQ(builder.dataAtCall, (QStringList{word + QStringLiteral("012.txt"), word + QStringLiteral("012.zip")}));
        EXPECT_EQ(test::readAll(Home::dataFile(word + QStringLiteral("012.zip"))), zip);
    }
}

// The branch folder cannot be entered: the login folder's archive belongs to no branch, so the
// run ends before anything is fetched, with the client's reason in its box.
struct FolderCase {
    const char* name;
    QString folder;
    QString reasonStart;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class DownloadRunFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DownloadRunFolder, AFailedFolderChangeEndsTheRunBeforeAnyDownload)
{
    test::ensureApp();
    test::TempHome home;
    test::FtpServer server;
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    server.put(QStringLiteral("VANT012.zip"), test::archiveOf(home, {{"ACMFAS.txt", "another branch\r\n"}}));
    server.mkdir(QStringLiteral("BR012"));
    test::writeParam(home, server.address(), QStringLiteral("012"), GetParam().folder);
    test::BuilderProbe builder(ArchiveKind::Accounts);
    DownloadRun run(ArchiveKind::Accounts);
    RecordingUi ui;

    EXPECT_EQ(run.run(ui), RunEnd::FolderFailed);

    EXPECT_EQ(ui.steps.filter(QStringLiteral("box:") + GetParam().reasonStart).size(), 1)
        << ui.steps.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.steps.last(), QStringLiteral("status:The branch folder is not available on the server..."));
    EXPECT_FALSE(ui.steps.contains(QStringLiteral("progress:on")));
    EXPECT_EQ(builder.calls, 0);
    EXPECT_EQ(test::dataFiles(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Download, DownloadRunFolder,
    ::testing::Values(FolderCase{"MissingOnTheServer", QStringLiteral("BR099"), QStringLiteral("!550 ")},
                      FolderCase{"RefusedByTheClient", QStringLiteral("BR") + QChar(0) + QStringLiteral("12"),
                                 QStringLiteral("!Invalid remote name")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownloadRun, AListingThatTimesOutSaysSoAndEndsTheRun)
{
    test::ensureApp();
    ftp::setLinkTimeouts({30, 1, 1});
    test::TempHome home;
    test::FtpServer::Options options;
    options.stall = QStringList{"MLSD", "LIST"};
    test::FtpServer server(options);
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    server.put(QStringLiteral("BR012/VANT012.zip"), test::archiveOf(home, {{"ACMFAS.txt", "x\r\n"}}));
    test::writeParam(home, server.address());
    test::BuilderProbe builder(ArchiveKind::Accounts);
    DownloadRun run(ArchiveKind::Accounts);
    RecordingUi ui;

    EXPECT_EQ(run.run(ui), RunEnd::ListingFailed);

    const QStringList boxes = ui.steps.filter(QStringLiteral("box:"));
    EXPECT_EQ(boxes, (QStringList{"box:Connected", "box:!Request timed out"})) << ui.steps.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.steps.last(), QStringLiteral("status:The branch folder could not be listed..."));
    EXPECT_EQ(builder.calls, 0);
    EXPECT_EQ(test::dataFiles(), QStringList());
}

// The archive cannot be written here (a full disk, a failed write or sync): the box gives the file
// and the system's reason under a title of the local disk, as the server is not at fault. A DATA
// folder that refuses new files is said before anything is fetched (download_unfinished_build_test).
class DownloadRunLocalFailure : public ::testing::TestWithParam<test::DiskFailure> {};

TEST_P(DownloadRunLocalFailure, TheBoxIsTheLocalDisksNotTheServers)
{
    test::ensureApp();
    test::TempHome home;
    test::FtpServer server;
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    server.put(QStringLiteral("BR012/VANT012.zip"),
               test::archiveOf(home, {{"ACMFAS.txt", QByteArray(64 * 1024, 'a')}}));
    test::writeParam(home, server.address());
    (void)AppSettings::load(); // the settings file is in place before the disk fails
    test::BuilderProbe builder(ArchiveKind::Accounts);
    DownloadRun run(ArchiveKind::Accounts);
    RecordingUi ui;

    RunEnd end = RunEnd::Completed;
    {
        const auto failing = GetParam().arrange(home.data());
        end = run.run(ui);
    }

    EXPECT_EQ(end, RunEnd::TransferFailed);
    const QString box = QStringLiteral("box:!Cannot write %1: %2")
                            .arg(partialPathFor(Home::dataFile(QStringLiteral("VANT012.zip"))),
                                 systemReason(GetParam().number));
    const QStringList boxes = ui.steps.filter(QStringLiteral("box:"));
    ASSERT_EQ(boxes, (QStringList{"box:Connected", box})) << ui.steps.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.titles.last(), QStringLiteral("Local Disk"));
    EXPECT_EQ(builder.calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Download, DownloadRunLocalFailure,
                         ::testing::Values(test::fullDisk(), test::failedWrite(), test::failedSync()),
                         [](const auto& info) { return std::string(info.param.name); });
