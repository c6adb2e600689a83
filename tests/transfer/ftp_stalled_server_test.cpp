// A server that stops answering: every step of the client keeps the event loop going, stops at
// once on a cancel, and says that it timed out when the server's silence outlasts the time-out.
// A server that hangs up: the step fails at once and says so.
#include "FtpServer.h"
#include "TempHome.h"
#include "ftp_TestSupport.h"

#include "transfer/ftp/CFtp.h"
#include "transfer/ftp/CurlLink.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vantora;
using namespace vantora::test;

namespace {

// The default time-outs (a minute and more) are far beyond this: an operation that returns
// within it was ended by the cancel, not by a time-out.
constexpr qint64 kWellBeforeAnyTimeOutMs = 15000;

struct StallCase {
    const char* name;
    QStringList silentOn; // the commands the server takes and never answers
    bool loginFirst;
    std::function<bool(CFtp&, const FtpServer&, const TempHome&)> step;
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

bool login(CFtp& ftp, const FtpServer& server)
{
    return ftp.Connect(server.address(), server.options().user, server.options().password, {});
}

const StallCase kStalls[] = {
    {"Password", {"PASS"}, false, [](CFtp& ftp, const FtpServer& s, const TempHome&) { return login(ftp, s); }},
    {"Listing", {"MLSD", "LIST"}, true,
     [](CFtp& ftp, const FtpServer&, const TempHome&) { return ftp.ListDir(QStringLiteral("VANT*"), true); }},
    {"FileCheck", {"MLSD", "LIST"}, true,
     [](CFtp& ftp, const FtpServer&, const TempHome&) { return ftp.FileExist(QStringLiteral("VANT012.zip")); }},
    {"FolderChange", {"CWD"}, true,
     [](CFtp& ftp, const FtpServer&, const TempHome&) { return ftp.ChangeDir(QStringLiteral("BR012")); }},
    {"TransferCommand", {"RETR"}, true,
     [](CFtp& ftp, const FtpServer&, const TempHome& home) {
         return ftp.DownloadFile(QStringLiteral("VANT012.zip"), home.data() + QStringLiteral("/VANT012.zip"));
     }},
    {"WholeFileTransfer", {"RETR"}, true,
     [](CFtp& ftp, const FtpServer&, const TempHome& home) {
         return ftp.GetFile(QStringLiteral("VANT012.zip"), home.data() + QStringLiteral("/VANT012.zip"));
     }},
};

FtpServer::Options silentOn(const QStringList& commands)
{
    FtpServer::Options o;
    o.stall = commands;
    return o;
}

// One step of a case against a server that misbehaves on its commands: the archive and the
// branch folder are there, and the client has logged in when the step needs it.
class MisbehavingServerTest : public ::testing::TestWithParam<StallCase> {
protected:
    void start(const FtpServer::Options& options)
    {
        ensureApp();
        server = std::make_unique<FtpServer>(options);
        ASSERT_TRUE(server->started()) << server->error().toStdString();
        server->put(QStringLiteral("VANT012.zip"), QByteArray(5000, 'z'));
        server->mkdir(QStringLiteral("BR012"));
        if (GetParam().loginFirst) {
            ASSERT_TRUE(login(ftp, *server));
        }
        events.attach(ftp);
    }
    bool step() { return GetParam().step(ftp, *server, home); }

    TempHome home;
    std::unique_ptr<FtpServer> server;
    CFtp ftp;
    FtpEvents events;
};

using FtpStalledServer = MisbehavingServerTest;

TEST_P(FtpStalledServer, ServesTheEventLoopAndStopsOnACancel)
{
    ASSERT_NO_FATAL_FAILURE(start(silentOn(GetParam().silentOn)));

    // A window's timer: it must keep firing while the server is silent; the user's cancel
    // comes from it.
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 10)
            ftp.setCancelTransfer(true);
    });
    timer.start();
    QElapsedTimer clock;
    clock.start();

    const bool result = step();

    const qint64 tookMs = clock.elapsed();
    EXPECT_FALSE(result);
    EXPECT_GE(ticks, 10);
    EXPECT_LT(tookMs, kWellBeforeAnyTimeOutMs);
    EXPECT_TRUE(events.errors().isEmpty()) << events.all.join(QLatin1Char('\n')).toStdString(); // a cancel is no error
    EXPECT_EQ(events.completed(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpStalledServer, ::testing::ValuesIn(kStalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FtpStalledServer, ACancelLeftFromBeforeDoesNotStopTheLogin)
{
    ensureApp();
    FtpServer server;
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    CFtp ftp;
    ftp.setCancelTransfer(true);
    EXPECT_TRUE(login(ftp, server));
    EXPECT_TRUE(ftp.ListDir());
}

TEST(FtpStalledServer, AListingThatTimesOutSaysSo)
{
    ensureApp();
    ftp::setLinkTimeouts({30, 1, 1});
    FtpServer server(silentOn({"MLSD", "LIST"}));
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    CFtp ftp;
    ASSERT_TRUE(login(ftp, server));
    FtpEvents events;
    events.attach(ftp);

    EXPECT_FALSE(ftp.ListDir(QStringLiteral("VANT*"), true));

    EXPECT_EQ(events.errors(), QStringList{"!Request timed out"});
    EXPECT_EQ(ftp.Files().Count(), 0);
}

// Closing says QUIT and waits for the answer; a server that never gives it holds the
// program for a moment only.
TEST(FtpStalledServer, ClosingWhenQuitIsNeverAnswered)
{
    ensureApp();
    FtpServer server(silentOn({"QUIT"}));
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    CFtp ftp;
    ASSERT_TRUE(login(ftp, server));
    FtpEvents events;
    events.attach(ftp);
    QElapsedTimer clock;
    clock.start();

    ftp.CloseConnection();

    EXPECT_LT(clock.elapsed(), kWellBeforeAnyTimeOutMs);
    EXPECT_FALSE(ftp.IsConnected());
    EXPECT_EQ(events.statuses(), (QStringList{"Closing MDIForm1...", "Connection closed"}));
}

// A server that hangs up in the middle of a step: the step fails at once and says why.
using FtpHangUp = MisbehavingServerTest;

TEST_P(FtpHangUp, FailsWithAReason)
{
    FtpServer::Options options;
    options.hangUp = GetParam().silentOn;
    ASSERT_NO_FATAL_FAILURE(start(options));

    EXPECT_FALSE(step());

    EXPECT_EQ(events.errors(), QStringList{"!Connection has been terminated"});
    EXPECT_EQ(events.completed(), 0);
}

// The file check is left out: it answers true, without a report, to every failure but a
// missing file or folder.
std::vector<StallCase> hangUps()
{
    std::vector<StallCase> cases;
    for (const StallCase& c : kStalls) {
        if (std::string(c.name) != "FileCheck")
            cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpHangUp, ::testing::ValuesIn(hangUps()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
