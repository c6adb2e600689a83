#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vantora::test {

// A real FTP server on 127.0.0.1 for one test (tests/support/ftp_server.py under the system's
// Python with pyftpdlib): its own temporary root folder, its own port chosen by the system,
// one user with a password. Started by the constructor (which waits until it accepts
// connections), stopped by the destructor.
class FtpServer {
public:
    struct Options {
        QString user = QStringLiteral("branch012");
        QString password = QStringLiteral("s3cret-pw");
        QString anonymousPassword; // non-empty: anonymous login allowed with exactly this password
        bool noMlsd = false;       // answer MLSD as an unknown command
        qint64 cutAfter = -1;      // downloads end after this many bytes...
        bool cutReportsSuccess = false; // ...as an aborted transfer (426), or as a complete one (226)
        QStringList stall;         // commands never answered ("PASS", "MLSD", "LIST", "CWD", "RETR")
        QStringList hangUp;        // commands on which the server closes the control connection
        int idleSeconds = 0;       // > 0: a session left idle this long is closed by the server
    };

    FtpServer();
    explicit FtpServer(const Options& options);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    bool started() const { return port_ > 0; }
    QString error() const { return error_; }
    int port() const { return port_; }
    QString address() const; // "127.0.0.1:<port>"
    const Options& options() const { return options_; }

    QString root() const; // the server's root folder on disk
    void put(const QString& relative, const QByteArray& bytes) const;
    void mkdir(const QString& relative) const;
    QByteArray contents(const QString& relative) const;
    bool exists(const QString& relative) const;

    // Waits until the server has closed a session left idle (idleSeconds); false when it has
    // not within a bound far beyond any idle time a test sets.
    bool waitForDroppedSession();

private:
    void start();

    Options options_;
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
    QString error_;
    QByteArray output_; // what the server said after its port, not read yet
};

// A port on 127.0.0.1 that refuses connections for as long as the object lives
// (bound, never listening, so no other test can take it meanwhile).
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace vantora::test
