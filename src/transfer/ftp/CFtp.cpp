#include "transfer/ftp/CFtp.h"

#include "platform/Settings.h"
#include "transfer/ftp/CFtpParts.h"
#include "transfer/ftp/CurlLink.h"
#include "transfer/ftp/FtpErrors.h"
#include "transfer/ftp/RemotePath.h"

namespace vantora {

using namespace ftp;

namespace {

std::function<void()>& connectFailedHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

CFtp::CFtp(QObject* parent)
    : QObject(parent)
{
    status_.onStatus = [this](const QString& text) { emit StatusMsg(text); };
    status_.onProgress = [this](int percent, double bytes, double size) { emit TransferProgress(percent, bytes, size); };
    status_.onCompleted = [this] { emit TransferCompleted(); };
}

CFtp::~CFtp()
{
    // Deleted from a handler in the middle of an operation: close now, the operation returns.
    busy_ = false;
    closeRequested_ = false;
    CloseConnection();
}

void CFtp::setConnectFailedHook(std::function<void()> hook)
{
    connectFailedHook() = std::move(hook);
}

int CFtp::Port()
{
    if (port_ == 0)
        port_ = 21;
    return port_;
}

void CFtp::CallbackFunc(quint32 dwInternetStatus, const QByteArray& info)
{
    status_.CallbackFunc(dwInternetStatus, info);
}

QString CFtp::LastResponseInfo() const
{
    const QString reply = link_ ? link_->lastResponse() : lastResponse_;
    return reply.size() < 3000 ? reply : QString();
}

void CFtp::ReportError(int code)
{
    if (code == 0)
        return;
    if (code == kErrCannotConnect && connectFailedHook())
        connectFailedHook()();
    emit ErrorMsg(errorText(code, link_ ? link_->replyText() : QString()));
}

void CFtp::reportCurl(int curlCode)
{
    if (curlCode == CURLE_OK)
        return;
    ReportError(errorCodeForCurl(curlCode, link_ ? link_->replyCode() : 0));
}

void CFtp::NoSession()
{
    emit ErrorMsg(QString::fromLatin1(kNoSessionText));
}

bool CFtp::ready()
{
    if (!connected_ || !link_) {
        NoSession();
        return false;
    }
    if (busy_) {
        emit ErrorMsg(QStringLiteral("!Another FTP operation is still running"));
        return false;
    }
    return reopenIfClosed();
}

// The server closed the session while nothing ran (a box left standing, say): the operation
// opens a new one, logged in as before, once and without a word; only its failure is said.
bool CFtp::reopenIfClosed()
{
    if (!link_->serverClosed())
        return true;
    const LinkSettings settings = link_->settings();
    dropLink();
    if (!newLink()) {
        connected_ = false;
        return false;
    }
    link_->setSettings(settings);
    return true;
}

bool CFtp::stopping() const
{
    return cancel_ || closeRequested_;
}

void CFtp::leaveBusy()
{
    busy_ = false;
    if (closeRequested_) {
        closeRequested_ = false;
        CloseConnection();
    }
}

bool CFtp::remotePath(const QString& name, QString* absolute)
{
    if (!isSafeRemoteName(name)) {
        emit ErrorMsg(QStringLiteral("!Invalid remote name: it contains a line break or a NUL character"));
        return false;
    }
    *absolute = resolveRemotePath(currentDir_, name);
    return true;
}

bool CFtp::asciiMode() const
{
    return (transferType_ & 3) == FTP_TRANSFER_TYPE_ASCII;
}

bool CFtp::Connect(const QString& RemoteHost, const QString& UserName, const QString& Password,
                   const QString& ProxyName)
{
    if (busy_) {
        emit ErrorMsg(QStringLiteral("!Another FTP operation is still running"));
        return false;
    }
    status_.counters.fBytesTransferred = 0;
    if (link_)
        CloseConnection();
    if (!ProxyName.isEmpty())
        proxyName_ = ProxyName.trimmed();
    LinkSettings settings;
    if (!makeLink(RemoteHost, UserName, Password, &settings) || !logIn(settings.host))
        return false;
    connected_ = true;
    mlsdRefused_ = false;
    currentDir_ = resolveRemotePath(QStringLiteral("/"), link_->entryPath());
    // Through a proxy the greeting may stay hidden; the connection is made all the same.
    if (!connectedReported_)
        CallbackFunc(kStatusConnectedToServer, FtpStatusHandler::textInfo(settings.host));
    return true;
}

// The login as given, or as kept from before; no user is the anonymous login.
void CFtp::takeLogin(const QString& RemoteHost, const QString& UserName, const QString& Password)
{
    if (!UserName.isEmpty())
        userName_ = UserName;
    if (!Password.isEmpty())
        password_ = Password;
    if (userName_.isEmpty()) {
        userName_ = QStringLiteral("anonymous");
        password_ = AppSettings::load().anonymousFtpPassword;
    }
    if (!RemoteHost.isEmpty())
        remoteHost_ = RemoteHost;
    if (port_ == 0)
        port_ = 21;
}

// A fresh handle for the connection; false, and said, when the system gives none.
bool CFtp::newLink()
{
    link_ = std::make_unique<CurlLink>();
    if (link_->valid())
        return true;
    ReportError(kErrOutOfHandles);
    link_.reset();
    return false;
}

// A new link to the server, set up for the login and begun on the top folder.
bool CFtp::makeLink(const QString& RemoteHost, const QString& UserName, const QString& Password,
                    LinkSettings* settings)
{
    if (!newLink())
        return false;
    takeLogin(RemoteHost, UserName, Password);
    splitHostPort(remoteHost_, port_, &settings->host, &settings->port);
    settings->user = userName_;
    settings->password = password_;
    settings->proxy = proxyName_;
    settings->passive = passive_;
    link_->setSettings(*settings);
    watchGreeting();
    // Logging in without a transfer: a wrong password fails here, not at the first operation.
    if (!beginCommand("/")) {
        link_.reset();
        return false;
    }
    return true;
}

// The status reports of the way to the server: its address, then its greeting.
void CFtp::watchGreeting()
{
    addressReported_ = false;
    connectedReported_ = false;
    link_->onControlSocket = [this](const QString& ip) {
        if (!addressReported_) {
            addressReported_ = true;
            CallbackFunc(kStatusNameResolved, FtpStatusHandler::textInfo(ip));
        }
        CallbackFunc(kStatusConnectingToServer, FtpStatusHandler::textInfo(ip));
    };
    link_->onGreeting = [this](const QString& ip) {
        connectedReported_ = true;
        CallbackFunc(kStatusConnectedToServer, FtpStatusHandler::textInfo(ip));
    };
}

// Runs the login begun on the link. A failure is reported and drops the link; a cancel meanwhile
// drops it without a report.
bool CFtp::logIn(const QString& host)
{
    int rc = CURLE_OK;
    {
        Busy busy(this);
        CallbackFunc(kStatusResolvingName, FtpStatusHandler::textInfo(host));
        if (!busy.alive())
            return false;
        link_->setWatchConnect(true);
        const Wait wait = runServed(busy, &rc);
        if (wait == Wait::Gone)
            return false;
        link_->setWatchConnect(false);
        link_->onControlSocket = nullptr;
        link_->onGreeting = nullptr;
        if (wait == Wait::Stopped) {
            dropLink(); // cancelled while logging in: no connection, nothing to report
            return false;
        }
    }
    if (!link_)
        return false; // closed by a handler while connecting
    if (rc != CURLE_OK) {
        reportCurl(rc);
        if (link_)
            dropLink();
        return false;
    }
    return true;
}

void CFtp::dropLink()
{
    lastResponse_ = link_->lastResponse();
    link_.reset();
}

void CFtp::CloseConnection()
{
    if (busy_) {
        // Inside a running operation: stop it after the current block, then close.
        closeRequested_ = true;
        return;
    }
    if (!link_)
        return;
    const bool wasConnected = connected_;
    connected_ = false;
    lastResponse_ = link_->lastResponse();
    if (wasConnected)
        CallbackFunc(kStatusClosingConnection);
    link_.reset();
    if (wasConnected) {
        CallbackFunc(kStatusConnectionClosed);
        CallbackFunc(kStatusHandleClosing);
    }
}

// Begins an operation at the URL path; an invalid one is reported.
bool CFtp::beginAt(const QByteArray& urlPath)
{
    if (link_->begin(urlPath))
        return true;
    ReportError(kErrInvalidUrl);
    return false;
}

// Begins an operation that transfers nothing: the login, commands, a change of folder.
bool CFtp::beginCommand(const QByteArray& urlPath)
{
    if (!beginAt(urlPath))
        return false;
    curl_easy_setopt(link_->easy(), CURLOPT_NOBODY, 1L);
    return true;
}

bool CFtp::quoteCommands(const QList<QByteArray>& commands)
{
    Busy busy(this);
    if (!beginCommand("/"))
        return false;
    link_->setQuote(commands);
    return runReported(busy);
}

bool CFtp::MakeDir(const QString& DirectoryName)
{
    QString path;
    if (!ready() || !remotePath(DirectoryName, &path))
        return false;
    return quoteCommands({"MKD " + path.toUtf8()});
}

bool CFtp::DeleteFile(const QString& sPath)
{
    QString path;
    if (!ready() || !remotePath(sPath, &path))
        return false;
    return quoteCommands({"DELE " + path.toUtf8()});
}

bool CFtp::DeleteDir(const QString& sPath)
{
    QString path;
    if (!ready() || !remotePath(sPath, &path))
        return false;
    return quoteCommands({"RMD " + path.toUtf8()});
}

bool CFtp::RenFile(const QString& sOldName, const QString& sNewName)
{
    QString from, to;
    if (!ready() || !remotePath(sOldName, &from) || !remotePath(sNewName, &to))
        return false;
    return quoteCommands({"RNFR " + from.toUtf8(), "RNTO " + to.toUtf8()});
}

QString CFtp::GetCurrDir()
{
    if (!connected_) {
        NoSession();
        return {};
    }
    return currentDir_;
}

bool CFtp::ChangeDir(const QString& sPath)
{
    QString path;
    if (!ready() || !remotePath(sPath, &path))
        return false;
    Busy busy(this);
    // A folder URL without a transfer: the server is asked to change into each part.
    if (!beginCommand(urlPathOf(path, true)) || !runReported(busy))
        return false;
    currentDir_ = path;
    return true;
}

} // namespace vantora
