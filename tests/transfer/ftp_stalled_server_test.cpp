// A server that stops answering: every step of the client keeps the event loop going, stops at
// once on a cancel, and says that it timed out when the server's silence outlasts the time-out.
#include "FtpServer.h"
#include "TempHome.h"
#include "ftp_TestSupport.h"

#include "transfer/ftp/CFtp.h"
#include "transfer/ftp/CurlLink.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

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

class FtpStalledServer : public ::testing::TestWithParam<StallCase> {};

TEST_P(FtpStalledServer, ServesTheEventLoopAndStopsOnACancel)
{
    ensureApp();
    TempHome home;
    FtpServer server(silentOn(GetParam().silentOn));
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    server.put(QStringLiteral("VANT012.zip"), QByteArray(5000, 'z'));
    server.mkdir(QStringLiteral("BR012"));
    CFtp ftp;
    if (GetParam().loginFirst) {
        ASSERT_TRUE(login(ftp, server));
    }
    FtpEvents events;
    events.attach(ftp);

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

    const bool result = GetParam().step(ftp, server, home);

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

} // namespace
