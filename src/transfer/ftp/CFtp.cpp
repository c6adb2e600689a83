#include "transfer/ftp/CFtp.h"

#include "platform/FileWrites.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "transfer/ftp/CurlLink.h"
#include "transfer/ftp/FtpErrors.h"
#include "transfer/ftp/RemotePath.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <cstring>

namespace vantora {

using namespace ftp;

namespace {

constexpr qsizetype kBlockSize = 1024;
// The user interface is served at least this often while an operation runs, so the window
// repaints and a cancel takes effect at once.
constexpr int kServeMs = 5;
// Received blocks go to the local file in pieces of this size (and at the end).
constexpr qsizetype kWritePiece = 1024 * 1024;
// Received data not yet written: beyond this the transfer pauses until the loop catches up.
constexpr qsizetype kHighWater = 8 * 1024 * 1024;

std::function<void()>& connectFailedHook()
{
    static std::function<void()> hook;
    return hook;
}

QString cannotWrite(const QString& path, const QString& why)
{
    return QStringLiteral("!Cannot write %1: %2").arg(path, why);
}

QString cannotRead(const QString& path, const QString& why)
{
    return QStringLiteral("!Cannot read %1: %2").arg(path, why);
}

} // namespace

// Marks the client as running an operation. Survives the client's deletion by a handler
// during the operation: alive() tells the operation to return at once.
class CFtp::Busy {
public:
    explicit Busy(CFtp* ftp)
        : ftp_(ftp)
    {
        ftp->busy_ = true;
    }
    ~Busy()
    {
        if (ftp_)
            ftp_->leaveBusy();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool alive() const { return !ftp_.isNull(); }

private:
    QPointer<CFtp> ftp_;
};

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

bool CFtp::lookupTransferSize(const QString& remoteName)
{
    for (const CFtpFiles::Entry& entry : files_) {
        if (entry->FILENAME() == remoteName) {
            status_.counters.fTransferSize = entry->FileSize();
            return true;
        }
    }
    return false;
}

void CFtp::reportShortTransfer(qint64 received)
{
    emit ErrorMsg(QStringLiteral("!Transfer incomplete: %1 of %2 bytes received")
                      .arg(received)
                      .arg(static_cast<qint64>(status_.counters.fTransferSize)));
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

    link_ = std::make_unique<CurlLink>();
    if (!link_->valid()) {
        ReportError(kErrOutOfHandles);
        link_.reset();
        return false;
    }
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

    LinkSettings settings;
    splitHostPort(remoteHost_, port_, &settings.host, &settings.port);
    settings.user = userName_;
    settings.password = password_;
    settings.proxy = proxyName_;
    settings.passive = passive_;
    link_->setSettings(settings);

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

    if (!link_->begin("/")) {
        ReportError(kErrInvalidUrl);
        link_.reset();
        return false;
    }
    // Logging in without a transfer: a wrong password fails here, not at the first operation.
    curl_easy_setopt(link_->easy(), CURLOPT_NOBODY, 1L);

    int rc = CURLE_OK;
    {
        Busy busy(this);
        CallbackFunc(kStatusResolvingName, FtpStatusHandler::textInfo(settings.host));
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
            // Cancelled while logging in: no connection, nothing to report.
            lastResponse_ = link_->lastResponse();
            link_.reset();
            return false;
        }
    }
    if (!link_)
        return false; // closed by a handler while connecting
    if (rc != CURLE_OK) {
        reportCurl(rc);
        if (link_) {
            lastResponse_ = link_->lastResponse();
            link_.reset();
        }
        return false;
    }
    connected_ = true;
    mlsdRefused_ = false;
    currentDir_ = resolveRemotePath(QStringLiteral("/"), link_->entryPath());
    // Through a proxy the greeting may stay hidden; the connection is made all the same.
    if (!connectedReported_)
        CallbackFunc(kStatusConnectedToServer, FtpStatusHandler::textInfo(settings.host));
    return true;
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

bool CFtp::quoteCommands(const QList<QByteArray>& commands)
{
    Busy busy(this);
    if (!link_->begin("/")) {
        ReportError(kErrInvalidUrl);
        return false;
    }
    curl_easy_setopt(link_->easy(), CURLOPT_NOBODY, 1L);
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
    if (!link_->begin(urlPathOf(path, true))) {
        ReportError(kErrInvalidUrl);
        return false;
    }
    // A folder URL without a transfer: the server is asked to change into each part.
    curl_easy_setopt(link_->easy(), CURLOPT_NOBODY, 1L);
    if (!runReported(busy))
        return false;
    currentDir_ = path;
    return true;
}

CFtp::Wait CFtp::fetchListing(const Busy& busy, const QString& folder, QList<ListEntry>* entries, int* rc)
{
    QByteArray body;
    auto listOnce = [&](bool mlsd) -> Wait {
        body.clear();
        if (!link_->begin(urlPathOf(folder, true))) {
            *rc = CURLE_URL_MALFORMAT;
            return Wait::Done;
        }
        if (mlsd)
            curl_easy_setopt(link_->easy(), CURLOPT_CUSTOMREQUEST, "MLSD");
        link_->setReceiver([&body](const char* data, size_t n) {
            body.append(data, static_cast<qsizetype>(n));
            return n;
        });
        return runServed(busy, rc);
    };
    if (!mlsdRefused_) {
        const Wait wait = listOnce(true);
        if (wait != Wait::Done)
            return wait;
        if (*rc == CURLE_OK) {
            *entries = parseListing(body, true, QDate::currentDate());
            return Wait::Done;
        }
        const int code = link_->replyCode();
        if (code != 500 && code != 502 && code != 504)
            return Wait::Done;
        mlsdRefused_ = true; // the server does not know MLSD: LIST from now on
    }
    const Wait wait = listOnce(false);
    if (wait == Wait::Done && *rc == CURLE_OK)
        *entries = parseListing(body, false, QDate::currentDate());
    return wait;
}

bool CFtp::ListDir(const QString& Pattern, bool NoCache)
{
    Q_UNUSED(NoCache) // nothing is cached here
    if (!ready())
        return false;
    if (!isSafeRemoteName(Pattern)) {
        QString unused;
        return remotePath(Pattern, &unused);
    }
    QString folder = currentDir_;
    QString namePattern = Pattern;
    if (Pattern.contains(QLatin1Char('/')) || Pattern.contains(QLatin1Char('\\'))) {
        const QString path = resolveRemotePath(currentDir_, Pattern);
        folder = parentOf(path);
        namePattern = lastPartOf(path);
    }
    Busy busy(this);
    CallbackFunc(kStatusHandleCreated, FtpStatusHandler::numberInfo(++handleCount_));
    if (!busy.alive())
        return false;
    QList<ListEntry> entries;
    int rc = CURLE_OK;
    const Wait wait = fetchListing(busy, folder, &entries, &rc);
    if (wait == Wait::Gone)
        return false;
    files_.CLEAR();
    if (wait == Wait::Stopped) {
        CallbackFunc(kStatusHandleClosing);
        return false;
    }
    if (rc != CURLE_OK) {
        CallbackFunc(kStatusHandleClosing);
        reportCurl(rc);
        return false;
    }
    for (const ListEntry& e : entries) {
        if (!matchesPattern(e.name, namePattern))
            continue;
        const quint32 attributes = e.isDirectory ? CFtpFile::kAttributeDirectory : CFtpFile::kAttributeNormal;
        files_.Add(e.modified, static_cast<quint32>(e.size >> 32), static_cast<quint32>(e.size & 0xFFFFFFFFu),
                   e.name, attributes);
    }
    CallbackFunc(kStatusHandleClosing);
    return true;
}

bool CFtp::FileExist(const QString& sFileName)
{
    QString path;
    if (!ready() || !remotePath(sFileName, &path))
        return false;
    Busy busy(this);
    QList<ListEntry> entries;
    int rc = CURLE_OK;
    if (fetchListing(busy, parentOf(path), &entries, &rc) != Wait::Done)
        return false;
    if (rc != CURLE_OK) {
        // A folder the server does not have holds no such file; any other failure leaves
        // the answer open, and the operations that follow report it.
        const int code = link_->replyCode();
        return !(code == 550 || code == 450);
    }
    const QString pattern = lastPartOf(path);
    for (const ListEntry& e : entries) {
        if (matchesPattern(e.name, pattern))
            return true;
    }
    return false;
}

// A transfer driven block by block: whether curl waits for the block loop, and how the
// operation ended once it has.
struct CFtp::Flow {
    explicit Flow(CurlLink& link)
        : link(link)
    {
    }
    void resume()
    {
        if (paused) {
            paused = false;
            link.resume();
        }
    }

    CurlLink& link;
    bool paused = false;
    bool finished = false;
    CURLcode rc = CURLE_OK;
};

// Opens the local file (read when sending, else written) and begins the operation on the
// remote file in the client's transfer type. On failure the reason is reported and no
// transfer is left in progress.
bool CFtp::beginTransfer(const QString& remote, QFile& local, int state)
{
    auto& c = status_.counters;
    const bool sending = state == kSending;
    const QIODevice::OpenMode mode = sending ? QIODevice::OpenMode(QIODevice::ReadOnly)
                                             : QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered;
    if (!local.open(mode)) {
        emit ErrorMsg(local.errorString());
        return false;
    }
    if (sending)
        c.fTransferSize = static_cast<double>(local.size());
    c.nTransferState = state;
    if (!link_->begin(urlPathOf(remote, false))) {
        c.nTransferState = kNoTransfer;
        ReportError(kErrInvalidUrl);
        return false;
    }
    link_->setTransferType(asciiMode());
    return true;
}

// Closes the transfer's handle; only a whole file reports completion. False also when a
// handler deleted the client meanwhile.
bool CFtp::endTransfer(const Busy& busy, bool ok)
{
    if (!ok)
        status_.counters.nTransferState = kNoTransfer;
    CallbackFunc(kStatusHandleClosing);
    if (!busy.alive())
        return false;
    status_.counters.nTransferState = kNoTransfer;
    return ok;
}

// Lets the user interface process its pending events, unless it had its turn a moment ago.
// False when a handler deleted the client meanwhile.
bool CFtp::serveEvents(const Busy& busy)
{
    if (served_.isValid() && served_.elapsed() < kServeMs)
        return true;
    QCoreApplication::processEvents();
    if (!busy.alive())
        return false;
    served_.start();
    return true;
}

// Drives the network until enough() holds or the operation ends, serving the user interface
// every few milliseconds, so a silent server never freezes the window. A cancel given meanwhile
// (not one left from before) or a close stops the wait.
CFtp::Wait CFtp::driveUntil(const Busy& busy, Flow& flow, const std::function<bool()>& enough)
{
    const bool cancelledBefore = cancel_;
    for (;;) {
        flow.resume();
        flow.finished = link_->perform(&flow.rc);
        if (enough() || flow.finished)
            return Wait::Done;
        link_->wait(kServeMs);
        if (!serveEvents(busy))
            return Wait::Gone;
        if ((cancel_ && !cancelledBefore) || closeRequested_)
            return Wait::Stopped;
    }
}

// Runs the operation begun on the link to its end (Done, with its result in rc), unless it is
// stopped meanwhile; a stopped operation reports nothing.
CFtp::Wait CFtp::runServed(const Busy& busy, int* rc)
{
    Flow flow(*link_);
    link_->start();
    const Wait wait = driveUntil(busy, flow, [] { return false; });
    if (wait == Wait::Gone)
        return wait;
    link_->stop();
    *rc = flow.rc;
    return wait;
}

// Runs the operation begun on the link to its end; true when it succeeded. A failure is
// reported, a stop is not.
bool CFtp::runReported(const Busy& busy)
{
    int rc = CURLE_OK;
    if (runServed(busy, &rc) != Wait::Done)
        return false;
    reportCurl(rc);
    return rc == CURLE_OK;
}

bool CFtp::PutFile(const QString& sLocalFile, const QString& sFileName)
{
    QString remote;
    if (!ready() || !remotePath(sFileName, &remote))
        return false;
    Busy busy(this);
    status_.counters.fBytesTransferred = 0;
    QFile local(resolveCase(sLocalFile));
    if (!beginTransfer(remote, local, kSending))
        return false;
    bool readFailed = false;
    link_->setSender([&](char* buffer, size_t max) -> size_t {
        const qint64 n = local.read(buffer, static_cast<qint64>(max));
        if (n < 0) {
            readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        if (n > 0) {
            CallbackFunc(kStatusRequestSent, FtpStatusHandler::numberInfo(static_cast<qint32>(n)));
            CallbackFunc(kStatusSendingRequest);
        }
        return static_cast<size_t>(n);
    });
    int rc = CURLE_OK;
    const Wait wait = runServed(busy, &rc);
    if (wait == Wait::Gone)
        return false;
    const QString localError = local.errorString();
    local.close();
    const bool ok = wait == Wait::Done && rc == CURLE_OK;
    if (wait == Wait::Done && !ok) {
        if (readFailed)
            emit ErrorMsg(cannotRead(sLocalFile, localError));
        else
            reportCurl(rc);
    }
    return endTransfer(busy, ok);
}

bool CFtp::GetFile(const QString& sRemoteFile, const QString& sLocalFile, bool FailIfExists)
{
    QString remote;
    if (!ready() || !remotePath(sRemoteFile, &remote))
        return false;
    Busy busy(this);
    const bool sizeKnown = lookupTransferSize(sRemoteFile);
    if (FailIfExists && existsAnyCase(sLocalFile)) {
        ReportError(kErrFileExists);
        return false;
    }
    QFile local(sLocalFile);
    if (!beginTransfer(remote, local, kReceiving))
        return false;
    qint64 received = 0;
    bool writeFailed = false;
    QString localError;
    link_->setReceiver([&](const char* data, size_t n) -> size_t {
        if (!writeAll(local.handle(), data, n, &localError)) {
            writeFailed = true;
            return 0;
        }
        received += static_cast<qint64>(n);
        CallbackFunc(kStatusResponseReceived, FtpStatusHandler::numberInfo(static_cast<qint32>(n)));
        return n;
    });
    int rc = CURLE_OK;
    const Wait wait = runServed(busy, &rc);
    if (wait == Wait::Gone)
        return false;
    local.close();
    bool ok = wait == Wait::Done && rc == CURLE_OK && !writeFailed;
    if (writeFailed)
        emit ErrorMsg(cannotWrite(sLocalFile, localError));
    else if (wait == Wait::Done && !ok) // a cancel is not reported
        reportCurl(rc);
    else if (ok && sizeKnown && received < status_.counters.fTransferSize) {
        ok = false;
        reportShortTransfer(received);
    }
    return endTransfer(busy, ok);
}

bool CFtp::ReadAsciiFile(const QString& RemoteFile, QString& Buffer)
{
    QString remote;
    if (!ready() || !remotePath(RemoteFile, &remote))
        return false;
    Busy busy(this);
    if (!link_->begin(urlPathOf(remote, false))) {
        ReportError(kErrInvalidUrl);
        return false;
    }
    link_->setTransferType(true);
    QByteArray body;
    link_->setReceiver([&body](const char* data, size_t n) {
        body.append(data, static_cast<qsizetype>(n));
        return n;
    });
    if (!runReported(busy))
        return false;
    Buffer = fromCp1252(body);
    return true;
}

bool CFtp::WriteAsciiFile(const QString& RemoteFile, const QString& Text)
{
    QString remote;
    if (!ready() || !remotePath(RemoteFile, &remote))
        return false;
    Busy busy(this);
    if (!link_->begin(urlPathOf(remote, false))) {
        ReportError(kErrInvalidUrl);
        return false;
    }
    link_->setTransferType(true);
    QByteArray bytes = toCp1252(Text);
    link_->setSender([&bytes](char* buffer, size_t max) -> size_t {
        const qsizetype n = qMin(bytes.size(), static_cast<qsizetype>(max));
        std::memcpy(buffer, bytes.constData(), static_cast<size_t>(n));
        bytes.remove(0, n);
        return static_cast<size_t>(n);
    });
    return runReported(busy);
}

bool CFtp::DownloadFile(const QString& RemoteFile, const QString& LocalFile)
{
    QString remote;
    if (!ready() || !remotePath(RemoteFile, &remote))
        return false;
    Busy busy(this);
    status_.counters.fBytesTransferred = 0;
    const bool sizeKnown = lookupTransferSize(RemoteFile);
    removeAnyCase(LocalFile);
    QFile local(LocalFile);
    if (!beginTransfer(remote, local, kReceiving))
        return false;
    // Received bytes on their way to the local file: the first `handed` have gone out as
    // blocks (with their progress events) and wait to be written in one large piece.
    Flow flow(*link_);
    std::vector<char> buffer;
    size_t handed = 0;
    link_->setReceiver([&](const char* data, size_t n) -> size_t {
        if (buffer.size() >= static_cast<size_t>(kHighWater)) {
            flow.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        buffer.insert(buffer.end(), data, data + n);
        return n;
    });
    CallbackFunc(kStatusHandleCreated, FtpStatusHandler::numberInfo(++handleCount_));
    if (!busy.alive())
        return false;
    link_->start();

    const bool cancelledBefore = cancel_;
    qint64 received = 0;
    bool writeOk = true;
    bool stopped = false;
    for (;;) {
        flow.resume();
        if (!flow.finished)
            flow.finished = link_->perform(&flow.rc);
        // The blocks of what has come in, the last one short once the server is done. The
        // client's cancel is read after each block.
        while (!stopped) {
            const size_t left = buffer.size() - handed;
            if (left == 0 || (left < static_cast<size_t>(kBlockSize) && !flow.finished))
                break;
            if (!serveEvents(busy))
                return false;
            const size_t n = std::min(left, static_cast<size_t>(kBlockSize));
            handed += n;
            CallbackFunc(kStatusResponseReceived, FtpStatusHandler::numberInfo(static_cast<qint32>(n)));
            if (!busy.alive())
                return false;
            stopped = stopping();
        }
        const bool end = stopped || (flow.finished && handed == buffer.size());
        if (handed > 0 && (end || handed >= static_cast<size_t>(kWritePiece))) {
            QString why;
            if (!writeAll(local.handle(), buffer.data(), handed, &why)) {
                writeOk = false;
                emit ErrorMsg(cannotWrite(LocalFile, why));
                break;
            }
            received += static_cast<qint64>(handed);
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(handed));
            handed = 0;
        }
        if (end)
            break;
        if (flow.paused)
            continue; // room again: go on at once
        // Nothing to hand out: wait for the server, keeping the window alive meanwhile.
        link_->wait(kServeMs);
        if (!serveEvents(busy))
            return false;
        if (!cancelledBefore && stopping())
            stopped = true;
    }
    link_->stop(); // ends the transfer when it was left early

    const bool readOk = !flow.finished || flow.rc == CURLE_OK;
    if (flow.finished && !readOk && writeOk && !stopped)
        reportCurl(flow.rc);
    bool ok = readOk && writeOk && !stopped && !stopping() && flow.finished;
    if (ok && sizeKnown && received < status_.counters.fTransferSize) {
        ok = false;
        reportShortTransfer(received);
    }
    return endTransfer(busy, ok);
}

bool CFtp::UploadFile(const QString& LocalFile, const QString& RemoteFile)
{
    QString remote;
    if (!ready() || !remotePath(RemoteFile, &remote))
        return false;
    Busy busy(this);
    status_.counters.fBytesTransferred = 0;
    QFile local(resolveCase(LocalFile));
    if (!beginTransfer(remote, local, kSending))
        return false;
    Flow flow(*link_);
    QByteArray outgoing;
    bool inputDone = false;
    link_->setSender([&](char* buffer, size_t max) -> size_t {
        if (outgoing.isEmpty()) {
            if (inputDone)
                return 0;
            flow.paused = true;
            return CURL_READFUNC_PAUSE;
        }
        const qsizetype n = qMin(outgoing.size(), static_cast<qsizetype>(max));
        std::memcpy(buffer, outgoing.constData(), static_cast<size_t>(n));
        outgoing.remove(0, n);
        return static_cast<size_t>(n);
    });
    CallbackFunc(kStatusHandleCreated, FtpStatusHandler::numberInfo(++handleCount_));
    if (!busy.alive())
        return false;
    link_->start();
    cancel_ = false;

    bool writeOk = true;
    bool stopped = false;
    for (;;) {
        QCoreApplication::processEvents();
        if (!busy.alive())
            return false;
        const qint64 n = qMin<qint64>(kBlockSize, local.size() - local.pos());
        if (n <= 0)
            break;
        const QByteArray block = local.read(n);
        if (block.size() != n) {
            writeOk = false;
            emit ErrorMsg(cannotRead(LocalFile, local.errorString()));
            break;
        }
        outgoing = block;
        const Wait wait = driveUntil(busy, flow, [&] { return outgoing.isEmpty(); });
        if (wait == Wait::Gone)
            return false;
        if (wait == Wait::Stopped) {
            stopped = true;
            break;
        }
        if (!outgoing.isEmpty() || flow.finished) {
            // The server ended the transfer before taking the file.
            writeOk = false;
            reportCurl(flow.rc != CURLE_OK ? flow.rc : CURLE_SEND_ERROR);
            break;
        }
        CallbackFunc(kStatusRequestSent, FtpStatusHandler::numberInfo(static_cast<qint32>(n)));
        CallbackFunc(kStatusSendingRequest);
        if (!busy.alive())
            return false;
        if (stopping())
            break;
    }
    bool ok = !stopping() && !stopped && writeOk;
    local.close();
    if (ok) {
        // The end of the file, then the server's word on it.
        inputDone = true;
        const Wait wait = driveUntil(busy, flow, [] { return false; });
        if (wait == Wait::Gone)
            return false;
        if (wait == Wait::Stopped) {
            ok = false;
        } else if (flow.rc != CURLE_OK) {
            ok = false;
            reportCurl(flow.rc);
        }
    }
    link_->stop();
    return endTransfer(busy, ok);
}

} // namespace vantora
