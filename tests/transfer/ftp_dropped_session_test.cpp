// A session the server closed while the client stood idle (a box left standing, say): the next
// step opens a new one, logged in as before, without a word, and does what it would have done on
// the old one; what then fails is said as it always is.
#include "FtpServer.h"
#include "TempHome.h"
#include "ftp_TestSupport.h"

#include "transfer/ftp/CFtp.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

using namespace vantora;
using namespace vantora::test;

namespace {

const QByteArray kArchive(3000, 'v');
const QByteArray kUpload("uploaded\r\n");

QByteArray readLocal(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A step after the drop, and whether it did what it does on a session that never dropped.
struct DroppedCase {
    const char* name;
    std::function<bool(CFtp&, const FtpServer&, const TempHome&)> stepDone;
};
void PrintTo(const DroppedCase& c, std::ostream* os) { *os << c.name; }

const DroppedCase kSteps[] = {
    {"FolderChange",
     [](CFtp& ftp, const FtpServer&, const TempHome&) {
         return ftp.ChangeDir(QStringLiteral("BR012")) && ftp.GetCurrDir() == QStringLiteral("/BR012");
     }},
    {"Listing",
     [](CFtp& ftp, const FtpServer&, const TempHome&) {
         return ftp.ListDir(QStringLiteral("BR012/VANT*"), true) && ftp.Files().Count() == 1;
     }},
    {"FileCheck",
     [](CFtp& ftp, const FtpServer&, const TempHome&) {
         return !ftp.FileExist(QStringLiteral("BR012/HOLD012.zip"))
                && ftp.FileExist(QStringLiteral("BR012/VANT012.zip"));
     }},
    {"Download",
     [](CFtp& ftp, const FtpServer&, const TempHome& home) {
         const QString local = home.data() + QStringLiteral("/VANT012.zip");
         return ftp.DownloadFile(QStringLiteral("BR012/VANT012.zip"), local) && readLocal(local) == kArchive;
     }},
    {"Upload",
     [](CFtp& ftp, const FtpServer& server, const TempHome& home) {
         return ftp.PutFile(home.data() + QStringLiteral("/up.txt"), QStringLiteral("BR012/UP.txt"))
                && server.contents(QStringLiteral("BR012/UP.txt")) == kUpload;
     }},
    {"MakeFolder",
     [](CFtp& ftp, const FtpServer& server, const TempHome&) {
         return ftp.MakeDir(QStringLiteral("BR012/NEW")) && server.exists(QStringLiteral("BR012/NEW"));
     }},
};

FtpServer::Options droppingIdleSessions()
{
    FtpServer::Options o;
    o.idleSeconds = 1;
    return o;
}

// A logged-in client of a server that closes a session left idle for a second.
class DroppingServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApp();
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        server.put(QStringLiteral("BR012/VANT012.zip"), kArchive);
        home.write(QStringLiteral("DATA/up.txt"), kUpload);
        ASSERT_TRUE(ftp.Connect(server.address(), server.options().user, server.options().password, {}));
        events.attach(ftp);
    }
    std::string log() const { return events.all.join(QLatin1Char('\n')).toStdString(); }
    // Nothing of a connection or a failure is said.
    void expectNoWord() const
    {
        EXPECT_TRUE(events.errors().isEmpty()) << log();
        for (const QString& status : events.statuses()) {
            EXPECT_FALSE(status.contains(QStringLiteral("onnect")) || status.contains(QStringLiteral("ddress")))
                << status.toStdString();
        }
    }

    TempHome home;
    FtpServer server{droppingIdleSessions()};
    CFtp ftp;
    FtpEvents events;
};

class FtpDroppedSession : public DroppingServer, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(FtpDroppedSession, TheNextStepOpensItAgainWithoutAWord)
{
    ASSERT_TRUE(server.waitForDroppedSession());

    EXPECT_TRUE(GetParam().stepDone(ftp, server, home)) << log();

    expectNoWord();
    EXPECT_TRUE(ftp.IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpDroppedSession, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

using FtpDroppedSessions = DroppingServer;

// Each time the server drops the session, the next step opens it again.
TEST_F(FtpDroppedSessions, EachDropIsOpenedAgain)
{
    for (const char* folder : {"BR012", "/"}) {
        ASSERT_TRUE(server.waitForDroppedSession());
        EXPECT_TRUE(ftp.ChangeDir(QString::fromLatin1(folder))) << log();
    }
    EXPECT_TRUE(ftp.ListDir(QStringLiteral("BR012/*"), true)) << log();
    EXPECT_EQ(ftp.Files().Count(), 1);
    expectNoWord();
}

// The new session is no shield for a real failure: the step says it as on any session.
TEST_F(FtpDroppedSessions, AFailureOfTheStepIsSaid)
{
    ASSERT_TRUE(server.waitForDroppedSession());

    EXPECT_FALSE(ftp.ChangeDir(QStringLiteral("BR099")));

    ASSERT_EQ(events.errors().size(), 1) << log();
    EXPECT_TRUE(events.errors().first().startsWith(QStringLiteral("!550 "))) << log();
    EXPECT_EQ(ftp.GetCurrDir(), QStringLiteral("/"));
}

} // namespace
