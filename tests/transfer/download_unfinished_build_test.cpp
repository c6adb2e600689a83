// A download whose build does not complete leaves none of the text files it unpacked: they hold
// the branch's data unencrypted. The archive stays, and so does what the run did not unpack. A
// database the build could not write is said before anything is fetched.
#include "FtpServer.h"
#include "RefusedFolder.h"
#include "TempHome.h"
#include "download_RecordingUi.h"
#include "download_WindowFixture.h"
#include "ftp_TestSupport.h"

#include "platform/Home.h"
#include "transfer/download/DownloadRun.h"
#include "transfer/download/DownloadTexts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vantora;
using namespace vantora::download;
using test::RecordingUi;

namespace {

const QString kArchive = QStringLiteral("VANT012.zip");
const QStringList kUnpacked{QStringLiteral("ACMFAS.txt"), QStringLiteral("TRANFAS.txt")};
const QString kNote = QStringLiteral("NOTES.txt"); // the clerk's own, in no archive

// Stops the run once the archive is in, before it is unpacked: as a window closed just then.
class CancellingUi : public RecordingUi {
public:
    explicit CancellingUi(DownloadRun& run) : run_(run) {}
    void setStatus(const QString& text) override
    {
        RecordingUi::setStatus(text);
        if (text == QLatin1String(kFinalizing))
            run_.cancel();
    }

private:
    DownloadRun& run_;
};

// The archive of the two files on the server, and Param.txt that points at it.
void serveArchive(const test::TempHome& home, test::FtpServer& server)
{
    server.put(QStringLiteral("BR012/") + kArchive,
               test::archiveOf(home, {{"ACMFAS.txt", "A1,NAME,PAN\r\n"}, {"TRANFAS.txt", "1,2\r\n"}}));
    test::writeParam(home, server.address());
}

const BuildResult kFailed = BuildResult::failed(QStringLiteral("TRANFAS.txt line 1, field 2: \"2\" is not a date."));

BuildResult declined()
{
    BuildResult r{true, QStringLiteral("VANT012.mdb was kept as it was."), {}};
    r.declined = true;
    return r;
}

// Values left empty: the build keeps its files for another look, and says so.
BuildResult completedKeepingItsFiles()
{
    BuildResult r{true, QStringLiteral("VANT012.mdb was built from 2 files."), {QStringLiteral("ACMFAS.txt is kept.")}};
    r.problemCount = 1;
    return r;
}

struct Ending {
    const char* name;
    BuildResult outcome;
    bool cancelBeforeUnpack;
    RunEnd end;
    QStringList left; // of the unpacked files
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class DownloadUnfinishedBuild : public ::testing::TestWithParam<Ending> {};

} // namespace

TEST_P(DownloadUnfinishedBuild, LeavesNoUnpackedFile)
{
    const Ending& e = GetParam();
    test::ensureApp();
    test::TempHome home;
    test::FtpServer server;
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    serveArchive(home, server);
    home.write(QStringLiteral("DATA/") + kNote, "mine\r\n");
    ASSERT_EQ(test::dataFiles(), QStringList{kNote});
    test::BuilderProbe builder(ArchiveKind::Accounts);
    builder.outcome = e.outcome;
    DownloadRun run(ArchiveKind::Accounts);
    CancellingUi cancelling(run);
    RecordingUi plain;
    RecordingUi& ui = e.cancelBeforeUnpack ? cancelling : plain;

    EXPECT_EQ(run.run(ui), e.end);

    EXPECT_EQ(builder.calls, e.cancelBeforeUnpack ? 0 : 1);
    if (!e.cancelBeforeUnpack) {
        EXPECT_EQ(builder.dataAtCall, (QStringList{kUnpacked[0], kNote, kUnpacked[1], kArchive}));
    }
    QStringList expected = e.left;
    expected << kNote << kArchive;
    expected.sort();
    EXPECT_EQ(test::dataFiles(), expected);
    EXPECT_TRUE(ui.titles.filter(QStringLiteral("Warning")).size() == (e.outcome.warnings.isEmpty() ? 0 : 1))
        << ui.steps.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Download, DownloadUnfinishedBuild,
    ::testing::Values(
        Ending{"Failed", kFailed, false, RunEnd::BuildFailed, {}},
        Ending{"TheOldDatabaseKept", declined(), false, RunEnd::Completed, {}},
        Ending{"CancelledBeforeTheBuild", BuildResult{true, {}, {}}, true, RunEnd::Cancelled, {}},
        // A completed build deletes its files itself, or keeps them and says why: the run leaves them.
        Ending{"CompletedKeepingItsFiles", completedKeepingItsFiles(), false, RunEnd::Completed, kUnpacked}),
    [](const auto& info) { return std::string(info.param.name); });

// An unpacked file that cannot go is named, with the reason, after the build's own box.
TEST(DownloadUnfinishedBuild, AFileThatCannotGoIsNamed)
{
    test::ensureApp();
    test::TempHome home;
    test::FtpServer server;
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    serveArchive(home, server);
    test::BuilderProbe builder(ArchiveKind::Accounts);
    builder.outcome = kFailed;
    std::shared_ptr<test::RefusedFolder> refused; // DATA refuses the deletes from the build on
    builder.action = [&] { refused = std::make_shared<test::RefusedFolder>(home.data()); };
    DownloadRun run(ArchiveKind::Accounts);
    RecordingUi ui;

    EXPECT_EQ(run.run(ui), RunEnd::BuildFailed);
    refused.reset();

    ASSERT_EQ(ui.titles, (QStringList{QString(), QStringLiteral("Error"), QStringLiteral("Warning")}))
        << ui.steps.join(QLatin1Char('|')).toStdString();
    const QStringList boxes = ui.steps.filter(QStringLiteral("box:"));
    EXPECT_EQ(boxes[1], QStringLiteral("box:") + builder.outcome.message);
    for (const QString& name : kUnpacked)
        EXPECT_TRUE(boxes[2].contains(Home::dataFile(name) + QStringLiteral(": Permission denied")))
            << boxes[2].toStdString();
    EXPECT_EQ(test::dataFiles(), (QStringList{kUnpacked[0], kUnpacked[1], kArchive}));
}

namespace {

// What stands in the way of the database, made for the run and undone after it.
struct Obstacle {
    const char* name;
    std::function<std::shared_ptr<void>(const QString& database)> make;
    // What the clerk is told of the database at `path` in the folder `data`.
    std::function<QString(const QString& path, const QString& data)> said;
};

const Obstacle kObstacles[] = {
    {"a read-only database file",
     [](const QString& database) {
         QFile f(database);
         f.open(QIODevice::WriteOnly);
         f.close();
         QFile::setPermissions(database, QFile::ReadOwner);
         return std::make_shared<test::NoPermissionOverride>();
     },
     [](const QString& path, const QString&) {
         return QStringLiteral("The database %1 cannot be written: it is read-only (mode 0400).").arg(path);
     }},
    {"a folder of the database's name",
     [](const QString& database) {
         QDir().mkpath(database + QStringLiteral("/inside"));
         return std::shared_ptr<void>();
     },
     [](const QString& path, const QString&) {
         return QStringLiteral("The database %1 is a folder, not a database file.").arg(path);
     }},
    {"a read-only DATA folder",
     [](const QString& database) {
         return std::make_shared<test::RefusedFolder>(QFileInfo(database).path());
     },
     [](const QString& path, const QString& data) {
         return QStringLiteral("The database %1 cannot be written: its folder %2 is read-only (mode 0500).")
             .arg(path, data);
     }},
};

} // namespace

// Said by the database's path and the reason before the run connects: nothing is fetched or
// unpacked, and no builder runs.
TEST(DownloadUnfinishedBuild, ADatabaseThatCannotBeWrittenIsSaidBeforeAnythingIsFetched)
{
    test::ensureApp();
    for (const Obstacle& o : kObstacles) {
        for (const ArchiveKind kind : {ArchiveKind::Accounts, ArchiveKind::Holding, ArchiveKind::Receipt}) {
            const QString word = archiveWord(kind);
            SCOPED_TRACE(o.name + (" of " + word.toStdString()));
            test::TempHome home;
            test::FtpServer server;
            ASSERT_TRUE(server.started()) << server.error().toStdString();
            const QString archive = word + QStringLiteral("012.zip");
            server.put(QStringLiteral("BR012/") + archive, test::archiveOf(home, {{"ACMFAS.txt", "A1\r\n"}}));
            test::writeParam(home, server.address());
            const QString database = Home::dataFile(word + QStringLiteral("012.mdb"));
            test::BuilderProbe builder(kind);
            DownloadRun run(kind);
            RecordingUi ui;
            RunEnd end = RunEnd::Completed;
            QMap<QString, QByteArray> before, after;
            {
                const std::shared_ptr<void> obstacle = o.make(database);
                before = test::snapshot(home.data());
                end = run.run(ui);
                after = test::snapshot(home.data());
            }

            EXPECT_EQ(end, RunEnd::Unwritable);
            EXPECT_EQ(after, before);
            EXPECT_EQ(builder.calls, 0);
            EXPECT_EQ(run.client(), nullptr); // never connected
            const QString said = o.said(database, home.data());
            const QString box = QStringLiteral("box:%1\r\n%2 was not downloaded.").arg(said, archive);
            EXPECT_EQ(ui.steps.filter(QStringLiteral("box:")), QStringList{box})
                << ui.steps.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(ui.titles, QStringList{QStringLiteral("Error")});
            EXPECT_TRUE(ui.steps.contains(QStringLiteral("status:") + QLatin1String(kDatabaseUnwritable)));
        }
    }
}
