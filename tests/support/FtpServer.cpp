/*
 * Runs the Python FTP test server as a child process serving a folder under this object's
 * temporary directory. start() turns the Options into command-line flags and waits for a "PORT n"
 * line. Output after that line is kept in output_, which waitForDroppedSession scans for "DROPPED"
 * markers. put, mkdir, contents and exists work on the served folder directly, without going
 * through FTP. RefusingPort binds a loopback socket to a port the system chooses and never listens
 * on it.
 */
#include "FtpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantora::test {

namespace {
// Start-up bound for the server process, not a test timing: it prints its port once listening.
constexpr int kStartMs = 30000;
} // namespace

FtpServer::FtpServer()
    : FtpServer(Options{})
{
}

FtpServer::FtpServer(const Options& options)
    : options_(options)
{
    // On failure start() sets error_ and returns; the object stays usable but has no working
    // server.
    start();
}

FtpServer::~FtpServer()
{
    // The child is killed and then waited for, so it is finished before the object goes away.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kStartMs);
    }
}

void FtpServer::start()
{
    QDir().mkpath(root());
    QStringList args = {QStringLiteral(VANTORA_SOURCE_DIR "/tests/support/ftp_server.py"),
                        QStringLiteral("--root"), root(),
                        QStringLiteral("--user"), options_.user,
                        QStringLiteral("--password"), options_.password};
    if (!options_.anonymousPassword.isEmpty())
        args << QStringLiteral("--anonymous-password") << options_.anonymousPassword;
    if (options_.noMlsd)
        args << QStringLiteral("--no-mlsd");
    // A cut is enabled by any cutAfter of zero or more; the mode is "short" when the cut should
    // still report success, otherwise "drop".
    if (options_.cutAfter >= 0) {
        args << QStringLiteral("--cut-after") << QString::number(options_.cutAfter) << QStringLiteral("--cut-mode")
             << (options_.cutReportsSuccess ? QStringLiteral("short") : QStringLiteral("drop"));
    }
    if (!options_.stall.isEmpty())
        args << QStringLiteral("--stall") << options_.stall.join(QLatin1Char(','));
    if (!options_.hangUp.isEmpty())
        args << QStringLiteral("--hang-up") << options_.hangUp.join(QLatin1Char(','));
    if (options_.idleSeconds > 0)
        args << QStringLiteral("--idle-timeout") << QString::number(options_.idleSeconds);
    // The server's error output is thrown away, so only its standard output is read.
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.setProgram(QStringLiteral("/usr/bin/python3"));
    process_.setArguments(args);
    // Its stdin stays open while this process lives; the server ends when it closes.
    process_.start(QIODevice::ReadWrite);
    if (!process_.waitForStarted(kStartMs)) {
        error_ = QStringLiteral("cannot start the FTP server: ") + process_.errorString();
        return;
    }
    QByteArray line;
    // Reads until the first full line has arrived; anything read past it is kept for
    // waitForDroppedSession.
    while (!line.contains('\n')) {
        if (!process_.waitForReadyRead(kStartMs)) {
            error_ = QStringLiteral("the FTP server did not report its port");
            return;
        }
        line += process_.readAllStandardOutput();
    }
    const QByteArray first = line.left(line.indexOf('\n')).trimmed();
    output_ = line.mid(line.indexOf('\n') + 1);
    // "PORT 2121" gives 2121. Any other first line, or text that does not parse to a positive
    // number, sets error_.
    if (first.startsWith("PORT "))
        port_ = first.mid(5).toInt();
    if (port_ <= 0)
        error_ = QStringLiteral("unexpected start-up line from the FTP server: ") + QString::fromLatin1(first);
}

QString FtpServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port_);
}

QString FtpServer::root() const
{
    return dir_.path() + QStringLiteral("/root");
}

// Writes straight into the served folder and creates parent folders first; if the file cannot be
// opened, nothing is written and no error is given.
void FtpServer::put(const QString& relative, const QByteArray& bytes) const
{
    const QString path = root() + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

void FtpServer::mkdir(const QString& relative) const
{
    QDir().mkpath(root() + QLatin1Char('/') + relative);
}

QByteArray FtpServer::contents(const QString& relative) const
{
    QFile f(root() + QLatin1Char('/') + relative);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool FtpServer::exists(const QString& relative) const
{
    return QFileInfo::exists(root() + QLatin1Char('/') + relative);
}

bool FtpServer::waitForDroppedSession()
{
    for (;;) {
        // Each marker is consumed up to and including its newline (8 characters), so a second call
        // needs a second dropped session.
        const qsizetype at = output_.indexOf("DROPPED\n");
        if (at >= 0) {
            output_.remove(0, at + 8);
            return true;
        }
        // False when the server prints nothing new within kStartMs.
        if (!process_.waitForReadyRead(kStartMs))
            return false;
        output_ += process_.readAllStandardOutput();
    }
}

RefusingPort::RefusingPort()
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back into port_.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0
        && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace vantora::test
