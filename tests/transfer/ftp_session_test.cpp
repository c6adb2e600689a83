// Connecting, logging in and working with remote names against a real FTP server.
#include "FtpServer.h"
#include "TempHome.h"
#include "ftp_TestSupport.h"

#include "transfer/ftp/CFtp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vantora;
using namespace vantora::test;

namespace {

// Each test gets a temporary home, a running local server and a client whose events are recorded
// from SetUp on, so the statuses raised inside Connect are caught.
class FtpSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApp();
        ASSERT_TRUE(server.started()) << server.error().toStdString();
        events.attach(ftp);
    }
    bool login() { return ftp.Connect(server.address(), server.options().user, server.options().password, {}); }

    TempHome home;
    FtpServer server;
    CFtp ftp;
    FtpEvents events;
};

TEST_F(FtpSession, ConnectReportsEachStepAndLogsIn)
{
    QString replyWhenConnected;
    // Reads the last reply at the moment "Connected to" is said, to show when in the handshake
    // that status is raised.
    QObject::connect(&ftp, &CFtp::StatusMsg, [&](QString m) {
        if (m.startsWith(QStringLiteral("Connected to '")))
            replyWhenConnected = ftp.LastResponseInfo();
    });
    ASSERT_TRUE(login()) << events.all.join(QLatin1Char('\n')).toStdString();
    // A good login says exactly these four statuses, in this order.
    EXPECT_EQ(events.statuses(), (QStringList{"Resolving address for '127.0.0.1'", "Address resolved: '127.0.0.1'",
                                              "Connecting to '127.0.0.1'", "Connected to '127.0.0.1'"}));
    // Reported on the server's greeting, before the user name went out.
    EXPECT_TRUE(replyWhenConnected.startsWith(QStringLiteral("220 "))) << replyWhenConnected.toStdString();
    EXPECT_TRUE(events.errors().isEmpty());
    EXPECT_TRUE(ftp.IsConnected());
    EXPECT_EQ(ftp.GetCurrDir(), QStringLiteral("/"));
    // After login the last reply is a 257, the reply that carries the current folder, which
    // GetCurrDir then reports as "/".
    EXPECT_TRUE(ftp.LastResponseInfo().startsWith(QStringLiteral("257 "))) << ftp.LastResponseInfo().toStdString();
    EXPECT_EQ(ftp.UserName(), server.options().user);
    EXPECT_EQ(ftp.RemoteHost(), server.address());
    // The password never appears in any status or error.
    EXPECT_FALSE(events.all.join(QLatin1Char('|')).contains(server.options().password));
}

TEST_F(FtpSession, PortPropertyAndServerPortFromTheProperty)
{
    // Until setPort is called, the port is 21.
    EXPECT_EQ(ftp.Port(), 21);
    ftp.setPort(server.port());
    EXPECT_EQ(ftp.Port(), server.port());
    ftp.setUserName(server.options().user);
    ftp.setPassword(server.options().password);
    ftp.setRemoteHost(QStringLiteral("127.0.0.1"));
    // Connect with no arguments uses the host, port, user and password set as properties.
    EXPECT_TRUE(ftp.Connect()) << events.all.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FtpSession, WrongPasswordFailsAfterTheServerWasReached)
{
    EXPECT_FALSE(ftp.Connect(server.address(), server.options().user, QStringLiteral("wrong"), {}));
    EXPECT_FALSE(ftp.IsConnected());
    // The failure must be said after the server was reached, and it must be the only error.
    const int connected = static_cast<int>(events.all.indexOf(QStringLiteral("status:Connected to '127.0.0.1'")));
    const int error =
        static_cast<int>(events.all.indexOf(QStringLiteral("error:Incorrect username or password, !Access denied")));
    EXPECT_GE(connected, 0) << events.all.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(error, connected) << events.all.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(events.errors().size(), 1);
}

TEST(FtpSessionFailures, RefusedConnectionCallsTheHookFirst)
{
    ensureApp();
    TempHome home;
    RefusingPort refusing;
    ASSERT_GT(refusing.port(), 0);
    CFtp ftp;
    FtpEvents events;
    int hookCalls = 0;
    // The hook is class-wide, so it is cleared right after Connect and cannot fire in later tests.
    CFtp::setConnectFailedHook([&] {
        ++hookCalls;
        events.all << QStringLiteral("hook");
    });
    events.attach(ftp);
    EXPECT_FALSE(ftp.Connect(QStringLiteral("127.0.0.1:%1").arg(refusing.port()), QStringLiteral("u"),
                             QStringLiteral("p"), {}));
    CFtp::setConnectFailedHook(nullptr);
    EXPECT_EQ(hookCalls, 1);
    // The hook runs between "Connecting" and the error, and no "Connected" status is raised.
    EXPECT_EQ(events.all,
              (QStringList{"status:Resolving address for '127.0.0.1'", "status:Address resolved: '127.0.0.1'",
                           "status:Connecting to '127.0.0.1'", "hook", "error:FTP Server Not Connected!!! Call Support"}));
    EXPECT_FALSE(ftp.IsConnected());
}

TEST(FtpSessionFailures, UnknownHost)
{
    ensureApp();
    TempHome home;
    CFtp ftp;
    FtpEvents events;
    int hookCalls = 0;
    // A name that cannot be resolved fails before any connection is tried, so the hook is never
    // called.
    CFtp::setConnectFailedHook([&] { ++hookCalls; });
    events.attach(ftp);
    EXPECT_FALSE(ftp.Connect(QStringLiteral("no-such-host.invalid"), QStringLiteral("u"), QStringLiteral("p"), {}));
    CFtp::setConnectFailedHook(nullptr);
    EXPECT_EQ(hookCalls, 0);
    EXPECT_EQ(events.errors(), QStringList{"!Server name could not be resolved"});
    EXPECT_FALSE(events.statuses().join(QLatin1Char('|')).contains(QStringLiteral("Connected to")));
}

TEST(FtpSessionFailures, EveryOperationNeedsASession)
{
    ensureApp();
    TempHome home;
    CFtp ftp;
    FtpEvents events;
    events.attach(ftp);
    // A read into buffer must leave it as it was when there is no session.
    QString buffer = QStringLiteral("kept");
    EXPECT_TRUE(ftp.LastResponseInfo().isEmpty());
    EXPECT_TRUE(events.all.isEmpty());
    const bool results[] = {
        ftp.MakeDir(QStringLiteral("x")),     ftp.FileExist(QStringLiteral("x")),
        ftp.ListDir(QStringLiteral("VANT*")), ftp.ChangeDir(QStringLiteral("x")),
        ftp.DeleteFile(QStringLiteral("x")),  ftp.DeleteDir(QStringLiteral("x")),
        ftp.RenFile(QStringLiteral("x"), QStringLiteral("y")),
        ftp.PutFile(home.path(QStringLiteral("a")), QStringLiteral("x")),
        ftp.GetFile(QStringLiteral("x"), home.path(QStringLiteral("a"))),
        ftp.ReadAsciiFile(QStringLiteral("x"), buffer),
        ftp.DownloadFile(QStringLiteral("x"), home.path(QStringLiteral("a"))),
        ftp.UploadFile(home.path(QStringLiteral("a")), QStringLiteral("x")),
        ftp.WriteAsciiFile(QStringLiteral("x"), QStringLiteral("t")),
    };
    for (bool r : results)
        EXPECT_FALSE(r);
    // Without a session the current folder is empty and no local file was created.
    EXPECT_TRUE(ftp.GetCurrDir().isEmpty());
    EXPECT_EQ(buffer, QStringLiteral("kept"));
    EXPECT_EQ(events.errors(), QStringList(14, QStringLiteral("!No session")));
    EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("a"))));
}

struct AnonymousCase {
    const char* name;
    const char* settingsPassword; // nullptr: no Settings.ini, the built-in default
    bool loggedIn;
};
void PrintTo(const AnonymousCase& c, std::ostream* os) { *os << c.name; }

class FtpAnonymous : public ::testing::TestWithParam<AnonymousCase> {};

TEST_P(FtpAnonymous, PasswordComesFromTheSettings)
{
    ensureApp();
    TempHome home;
    // Settings.ini in the temporary home sets the anonymous password; without the file, the client
    // falls back to its built-in one.
    if (GetParam().settingsPassword)
        home.write(QStringLiteral("Settings.ini"),
                   QByteArray("[ftp]\nanonymousPassword=") + GetParam().settingsPassword + "\n");
    FtpServer::Options options;
    // The server accepts only "drusk" for anonymous, so only a different password in the settings
    // makes the login fail.
    options.anonymousPassword = QStringLiteral("drusk");
    FtpServer server(options);
    ASSERT_TRUE(server.started()) << server.error().toStdString();
    CFtp ftp;
    FtpEvents events;
    events.attach(ftp);
    ftp.setPassword(QStringLiteral("set-before"));
    // With an empty user and password, the user becomes "anonymous" and the password set just
    // before is replaced by the one from the settings or the built-in one.
    EXPECT_EQ(ftp.Connect(server.address(), {}, {}, {}), GetParam().loggedIn)
        << events.all.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ftp.UserName(), QStringLiteral("anonymous"));
    EXPECT_EQ(ftp.Password(), QString::fromLatin1(GetParam().settingsPassword ? GetParam().settingsPassword : "drusk"));
    if (!GetParam().loggedIn) {
        EXPECT_EQ(events.errors(), QStringList{"Incorrect username or password, !Access denied"});
    }
}

INSTANTIATE_TEST_SUITE_P(Ftp, FtpAnonymous,
                         ::testing::Values(AnonymousCase{"BuiltInDefault", nullptr, true},
                                           AnonymousCase{"SameInSettings", "drusk", true},
                                           AnonymousCase{"OtherInSettings", "changed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FtpSession, SecondConnectClosesTheFirst)
{
    ASSERT_TRUE(login());
    events.clear();
    // Connecting while connected first closes the open session: "Closing" and "Connection closed"
    // come before resolving starts again.
    ASSERT_TRUE(login());
    const QStringList s = events.statuses();
    ASSERT_GE(s.size(), 3);
    EXPECT_EQ(s[0], QStringLiteral("Closing MDIForm1..."));
    EXPECT_EQ(s[1], QStringLiteral("Connection closed"));
    EXPECT_EQ(s[2], QStringLiteral("Resolving address for '127.0.0.1'"));
    EXPECT_TRUE(s.contains(QStringLiteral("Connected to '127.0.0.1'")));
    ftp.CloseConnection();
    EXPECT_FALSE(ftp.IsConnected());
    // CloseConnection raises the same two statuses, picked out here after those of the second
    // connect.
    EXPECT_EQ(events.statuses().mid(s.size()), (QStringList{"Closing MDIForm1...", "Connection closed"}));
}

TEST_F(FtpSession, ChangeDirFollowsTheServer)
{
    server.mkdir(QStringLiteral("BR012/sub"));
    ASSERT_TRUE(login());
    // A failed change raises one 550 error and leaves the folder at "/".
    EXPECT_FALSE(ftp.ChangeDir(QStringLiteral("NOFOLDER")));
    ASSERT_EQ(events.errors().size(), 1);
    EXPECT_TRUE(events.errors()[0].startsWith(QStringLiteral("!550 "))) << events.errors()[0].toStdString();
    EXPECT_EQ(ftp.GetCurrDir(), QStringLiteral("/"));

    // Relative names, "..", backslashed absolute names and "/" each resolve against the folder the
    // client tracks, and none of them adds an error.
    const std::tuple<const char*, const char*> steps[] = {
        {"BR012", "/BR012"}, {"sub", "/BR012/sub"}, {"..", "/BR012"}, {"\\BR012\\sub", "/BR012/sub"}, {"/", "/"},
    };
    for (const auto& [to, now] : steps) {
        EXPECT_TRUE(ftp.ChangeDir(QString::fromLatin1(to))) << to;
        EXPECT_EQ(ftp.GetCurrDir(), QString::fromLatin1(now)) << to;
    }
    EXPECT_EQ(events.errors().size(), 1);
}

TEST_F(FtpSession, FileExistLooksUpNamesQuietly)
{
    server.put(QStringLiteral("BR012/VANT012.zip"), "zip");
    server.put(QStringLiteral("top.txt"), "t");
    ASSERT_TRUE(login());
    // Lookups ignore case and accept backslashes and absolute paths; relative names resolve
    // against the current folder, so "VANT012.zip" is absent at the root; a missing folder gives
    // false without an error.
    const std::tuple<const char*, bool> cases[] = {
        {"BR012\\VANT012.zip", true}, {"BR012/vant012.ZIP", true}, {"/BR012/VANT012.zip", true},
        {"BR012\\VANT999.zip", false}, {"NOFOLDER\\VANT012.zip", false}, {"top.txt", true}, {"VANT012.zip", false},
    };
    for (const auto& [name, exists] : cases)
        EXPECT_EQ(ftp.FileExist(QString::fromLatin1(name)), exists) << name;
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("BR012")));
    EXPECT_TRUE(ftp.FileExist(QStringLiteral("VANT012.zip")));
    EXPECT_TRUE(events.errors().isEmpty()) << events.errors().join(QLatin1Char('\n')).toStdString();
}

TEST_F(FtpSession, NamesWithLineBreaksAreRefused)
{
    server.put(QStringLiteral("keep.txt"), "keep");
    ASSERT_TRUE(login());
    // The CRLF would carry a second command deleting keep.txt if the name reached the server.
    const QString inject = QStringLiteral("x\r\nDELE /keep.txt");
    const QString local = home.path(QStringLiteral("out.bin"));
    QString buffer;
    const bool results[] = {
        ftp.ChangeDir(inject),
        ftp.MakeDir(inject),
        ftp.DeleteFile(QStringLiteral("a\nb")),
        ftp.RenFile(QStringLiteral("keep.txt"), inject),
        ftp.FileExist(inject),
        ftp.ListDir(inject),
        ftp.DownloadFile(inject, local),
        ftp.GetFile(QString(QStringLiteral("a")) + QChar(u'\0') + QStringLiteral("b"), local),
        ftp.ReadAsciiFile(inject, buffer),
        ftp.WriteAsciiFile(inject, QStringLiteral("t")),
    };
    for (bool r : results)
        EXPECT_FALSE(r);
    const QStringList errors = events.errors();
    // Each of the ten calls is refused before anything is sent: ten identical errors, keep.txt
    // intact, and no local file.
    ASSERT_EQ(errors.size(), 10);
    for (const QString& e : errors)
        EXPECT_EQ(e, QStringLiteral("!Invalid remote name: it contains a line break or a NUL character"));
    EXPECT_EQ(server.contents(QStringLiteral("keep.txt")), QByteArray("keep"));
    EXPECT_FALSE(QFile::exists(local));
}

TEST_F(FtpSession, RemoteFolderAndFileOperations)
{
    server.put(QStringLiteral("old.txt"), "data");
    ASSERT_TRUE(login());
    EXPECT_TRUE(ftp.MakeDir(QStringLiteral("NEW")));
    EXPECT_TRUE(QDir(server.root() + QStringLiteral("/NEW")).exists());
    // Making a folder that already exists fails with a 550 reply.
    EXPECT_FALSE(ftp.MakeDir(QStringLiteral("NEW")));
    ASSERT_EQ(events.errors().size(), 1);
    EXPECT_TRUE(events.errors()[0].startsWith(QStringLiteral("!550 "))) << events.errors()[0].toStdString();

    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("NEW")));
    // The absolute source is taken from the root, and the relative target from the current folder
    // NEW.
    EXPECT_TRUE(ftp.RenFile(QStringLiteral("/old.txt"), QStringLiteral("moved.txt")));
    EXPECT_EQ(server.contents(QStringLiteral("NEW/moved.txt")), QByteArray("data"));
    EXPECT_FALSE(server.exists(QStringLiteral("old.txt")));
    EXPECT_TRUE(ftp.DeleteFile(QStringLiteral("moved.txt")));
    EXPECT_FALSE(server.exists(QStringLiteral("NEW/moved.txt")));
    // Deleting the file a second time fails; with the second MakeDir, that makes two errors in
    // all.
    EXPECT_FALSE(ftp.DeleteFile(QStringLiteral("moved.txt")));
    ASSERT_TRUE(ftp.ChangeDir(QStringLiteral("..")));
    EXPECT_TRUE(ftp.DeleteDir(QStringLiteral("NEW")));
    EXPECT_FALSE(server.exists(QStringLiteral("NEW")));
    EXPECT_EQ(events.errors().size(), 2);
}

} // namespace
