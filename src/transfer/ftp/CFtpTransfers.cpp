#include "transfer/ftp/CFtp.h"

#include "platform/Files.h"
#include "platform/NewFile.h"
#include "platform/TextCodec.h"
#include "transfer/ftp/CFtpParts.h"
#include "transfer/ftp/CurlLink.h"
#include "transfer/ftp/FtpErrors.h"
#include "transfer/ftp/RemotePath.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace vantora {

using namespace ftp;

namespace {

// Received blocks go to the local file in pieces of this size (and at the end).
constexpr size_t kWritePiece = 1024 * 1024;
// Received data not yet written: beyond this the transfer pauses until the loop catches up.
constexpr size_t kHighWater = 8 * 1024 * 1024;
// A received file holds the branch's clients: the owner's alone, as the unpacked files are.
constexpr mode_t kReceivedMode = 0600;

} // namespace

// Received bytes on their way to the local file: the first `handed` have gone out as blocks
// (with their progress events) and wait to be written in one large piece.
struct CFtp::Received {
    std::vector<char> buffer;
    size_t handed = 0;
    qint64 written = 0;
    bool writeOk = true;
    bool stopped = false;

    size_t left() const { return buffer.size() - handed; }
    // A whole block has come in, or the last, short one once the server is done.
    bool blockReady(bool finished) const { return left() >= size_t{kBlockSize} || (finished && left() > 0); }
    size_t hand()
    {
        const size_t n = std::min(left(), size_t{kBlockSize});
        handed += n;
        return n;
    }
    // What was handed is written in large pieces, and whatever is left at the end.
    bool due(bool end) const { return handed > 0 && (end || handed >= kWritePiece); }
    // Takes what curl hands in, or pauses it while too much waits to be written.
    size_t take(Flow& flow, const char* data, size_t n)
    {
        if (buffer.size() >= kHighWater) {
            flow.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        buffer.insert(buffer.end(), data, data + n);
        return n;
    }
    FileStatus writeTo(NewFile& file)
    {
        const FileStatus status = file.write(buffer.data(), handed);
        if (status.ok()) {
            written += static_cast<qint64>(handed);
            buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(handed));
            handed = 0;
        }
        return status;
    }
};

// The blocks of a file being sent: one waits in `bytes` until curl has taken it.
struct CFtp::Outgoing {
    QByteArray bytes;
    bool inputDone = false;
    bool sendOk = true;

    size_t give(Flow& flow, char* buffer, size_t max)
    {
        if (bytes.isEmpty()) {
            if (inputDone)
                return 0;
            flow.paused = true;
            return CURL_READFUNC_PAUSE;
        }
        const qsizetype n = qMin(bytes.size(), static_cast<qsizetype>(max));
        std::memcpy(buffer, bytes.constData(), static_cast<size_t>(n));
        bytes.remove(0, n);
        return static_cast<size_t>(n);
    }
};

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

// Fewer bytes than the listing gave: reported, and true.
bool CFtp::shortOf(bool sizeKnown, qint64 received)
{
    if (!sizeKnown || received >= status_.counters.fTransferSize)
        return false;
    emit ErrorMsg(QStringLiteral("!Transfer incomplete: %1 of %2 bytes received")
                      .arg(received)
                      .arg(static_cast<qint64>(status_.counters.fTransferSize)));
    return true;
}

// Begins the operation on the remote file, as text (TYPE A) or binary. An invalid URL is reported.
bool CFtp::beginFile(const QString& remote, bool ascii)
{
    if (!beginAt(urlPathOf(remote, false)))
        return false;
    link_->setTransferType(ascii);
    return true;
}

// Begins the transfer of the remote file in the client's transfer type, its progress counted as
// `state` from here on. On failure the reason is reported and no transfer is in progress.
bool CFtp::beginRemote(const QString& remote, int state)
{
    if (!beginFile(remote, asciiMode()))
        return false;
    status_.counters.nTransferState = state;
    return true;
}

// Announces the transfer's handle; false when a handler deleted the client meanwhile.
bool CFtp::announceHandle(const Busy& busy)
{
    CallbackFunc(kStatusHandleCreated, FtpStatusHandler::numberInfo(++handleCount_));
    return busy.alive();
}

// The progress events of `n` bytes sent.
void CFtp::reportSent(qint32 n)
{
    CallbackFunc(kStatusRequestSent, FtpStatusHandler::numberInfo(n));
    CallbackFunc(kStatusSendingRequest);
}

bool CFtp::beginSending(const QString& remote, QFile& local)
{
    status_.counters.fBytesTransferred = 0;
    if (!local.open(QIODevice::ReadOnly)) {
        emit ErrorMsg(local.errorString());
        return false;
    }
    status_.counters.fTransferSize = static_cast<double>(local.size());
    return beginRemote(remote, kSending);
}

// The local file is made (or emptied) before the server is asked.
bool CFtp::beginReceiving(const QString& remote, const QString& localPath, NewFile& local)
{
    const FileStatus made = local.create(localPath, kReceivedMode, NewFile::Existing::Emptied);
    if (!made.ok()) {
        emit ErrorMsg(cannotWriteText(localPath, made.reason()));
        return false;
    }
    return beginRemote(remote, kReceiving);
}

// Syncs and closes the received file: once, at its end. A failure is reported when `report`.
bool CFtp::finishReceived(NewFile& local, const QString& localPath, bool report)
{
    const FileStatus closed = local.finish();
    if (!closed.ok() && report)
        emit ErrorMsg(cannotWriteText(localPath, closed.reason()));
    return closed.ok();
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

bool CFtp::PutFile(const QString& sLocalFile, const QString& sFileName)
{
    QString remote;
    if (!ready() || !remotePath(sFileName, &remote))
        return false;
    Busy busy(this);
    QFile local(resolveCase(sLocalFile));
    if (!beginSending(remote, local))
        return false;
    bool readFailed = false;
    link_->setSender([&](char* buffer, size_t max) -> size_t {
        const qint64 n = local.read(buffer, static_cast<qint64>(max));
        if (n < 0) {
            readFailed = true;
            return CURL_READFUNC_ABORT;
        }
        if (n > 0)
            reportSent(static_cast<qint32>(n));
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
            emit ErrorMsg(cannotReadText(sLocalFile, localError));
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
    NewFile local;
    if (!beginReceiving(remote, sLocalFile, local))
        return false;
    qint64 received = 0;
    FileStatus written;
    link_->setReceiver([&](const char* data, size_t n) { return writeGot(local, data, n, &received, &written); });
    int rc = CURLE_OK;
    const Wait wait = runServed(busy, &rc);
    if (wait == Wait::Gone)
        return false;
    const bool ok = finishGot(local, sLocalFile, written, wait == Wait::Done ? rc : CURLE_OK) && wait == Wait::Done;
    return endTransfer(busy, ok && !shortOf(sizeKnown, received));
}

// What curl hands in goes straight to the local file, each piece with its progress event.
size_t CFtp::writeGot(NewFile& local, const char* data, size_t n, qint64* received, FileStatus* written)
{
    if (!(*written = local.write(data, n)).ok())
        return 0;
    *received += static_cast<qint64>(n);
    CallbackFunc(kStatusResponseReceived, FtpStatusHandler::numberInfo(static_cast<qint32>(n)));
    return n;
}

// The local file synced and closed. A failed write or sync is reported, else the server's
// failure `rc`; true when neither.
bool CFtp::finishGot(NewFile& local, const QString& localPath, const FileStatus& written, int rc)
{
    if (!written.ok()) {
        emit ErrorMsg(cannotWriteText(localPath, written.reason()));
        return false;
    }
    if (!finishReceived(local, localPath, true))
        return false;
    reportCurl(rc);
    return rc == CURLE_OK;
}

bool CFtp::ReadAsciiFile(const QString& RemoteFile, QString& Buffer)
{
    QString remote;
    if (!ready() || !remotePath(RemoteFile, &remote))
        return false;
    Busy busy(this);
    if (!beginFile(remote, true))
        return false;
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
    if (!beginFile(remote, true))
        return false;
    Flow flow(*link_);
    Outgoing outgoing{toCp1252(Text), true};
    link_->setSender([&](char* buffer, size_t max) { return outgoing.give(flow, buffer, max); });
    return runReported(busy);
}

// Hands out the blocks of what has come in, the last one short once the server is done. The
// client's cancel is read after each block.
CFtp::Wait CFtp::handBlocks(const Busy& busy, Received& received, const Flow& flow)
{
    while (!received.stopped && received.blockReady(flow.finished)) {
        if (!serveEvents(busy))
            return Wait::Gone;
        const size_t n = received.hand();
        CallbackFunc(kStatusResponseReceived, FtpStatusHandler::numberInfo(static_cast<qint32>(n)));
        if (!busy.alive())
            return Wait::Gone;
        received.stopped = stopping();
    }
    return Wait::Done;
}

// Receives block by block into the local file until the server is done or the transfer stops.
CFtp::Wait CFtp::pumpReceived(const Busy& busy, Flow& flow, Received& received, NewFile& local,
                              const QString& localPath)
{
    for (;;) {
        const Wait wait = pump(busy, flow, [&] { return received.blockReady(flow.finished); });
        if (wait == Wait::Gone)
            return wait;
        received.stopped = received.stopped || wait == Wait::Stopped;
        if (handBlocks(busy, received, flow) == Wait::Gone)
            return Wait::Gone;
        const bool end = received.stopped || (flow.finished && received.left() == 0);
        if (received.due(end)) {
            const FileStatus written = received.writeTo(local);
            if (!written.ok()) {
                received.writeOk = false;
                emit ErrorMsg(cannotWriteText(localPath, written.reason()));
                return Wait::Done;
            }
        }
        if (end)
            return Wait::Done;
    }
}

// How the receiving went: the server's failure reported unless a write failed or it was stopped.
bool CFtp::reportReceived(const Flow& flow, const Received& received)
{
    const bool readOk = !flow.finished || flow.rc == CURLE_OK;
    if (flow.finished && !readOk && received.writeOk && !received.stopped)
        reportCurl(flow.rc);
    return readOk && received.writeOk && !received.stopped && !stopping() && flow.finished;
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
    NewFile local;
    if (!beginReceiving(remote, LocalFile, local))
        return false;
    Flow flow(*link_);
    Received received;
    link_->setReceiver([&](const char* data, size_t n) { return received.take(flow, data, n); });
    if (!announceHandle(busy))
        return false;
    link_->start();
    if (pumpReceived(busy, flow, received, local, LocalFile) == Wait::Gone)
        return false;
    link_->stop(); // ends the transfer when it was left early
    // The blocks received stay, a cancelled transfer's too.
    if (!finishReceived(local, LocalFile, received.writeOk))
        received.writeOk = false;
    const bool ok = reportReceived(flow, received);
    return endTransfer(busy, ok && !shortOf(sizeKnown, received.written));
}

// Sends the local file block by block; Done also when the server ended it or a read failed
// (sendOk tells), Stopped on a cancel given meanwhile.
CFtp::Wait CFtp::pumpSent(const Busy& busy, Flow& flow, QFile& local, Outgoing& outgoing, const QString& localPath)
{
    for (;;) {
        QCoreApplication::processEvents();
        if (!busy.alive())
            return Wait::Gone;
        const qint64 n = qMin<qint64>(kBlockSize, local.size() - local.pos());
        if (n <= 0)
            return Wait::Done;
        outgoing.bytes = local.read(n);
        if (outgoing.bytes.size() != n) {
            outgoing.sendOk = false;
            emit ErrorMsg(cannotReadText(localPath, local.errorString()));
            return Wait::Done;
        }
        const Wait wait = sendBlock(busy, flow, outgoing);
        if (wait != Wait::Done || !outgoing.sendOk || stopping())
            return wait;
    }
}

// One block, taken by curl, then its progress events.
CFtp::Wait CFtp::sendBlock(const Busy& busy, Flow& flow, Outgoing& outgoing)
{
    const auto n = static_cast<qint32>(outgoing.bytes.size());
    const Wait wait = pump(busy, flow, [&] { return outgoing.bytes.isEmpty(); });
    if (wait != Wait::Done)
        return wait;
    if (!outgoing.bytes.isEmpty() || flow.finished) {
        // The server ended the transfer before taking the file.
        outgoing.sendOk = false;
        reportCurl(flow.rc != CURLE_OK ? flow.rc : CURLE_SEND_ERROR);
        return wait;
    }
    reportSent(n);
    return busy.alive() ? Wait::Done : Wait::Gone;
}

// The end of the file, then the server's word on it.
CFtp::Wait CFtp::finishSending(const Busy& busy, Flow& flow, Outgoing& outgoing)
{
    outgoing.inputDone = true;
    const Wait wait = pump(busy, flow, [] { return false; });
    if (wait == Wait::Done && flow.rc != CURLE_OK) {
        outgoing.sendOk = false;
        reportCurl(flow.rc);
    }
    return wait;
}

bool CFtp::UploadFile(const QString& LocalFile, const QString& RemoteFile)
{
    QString remote;
    if (!ready() || !remotePath(RemoteFile, &remote))
        return false;
    Busy busy(this);
    QFile local(resolveCase(LocalFile));
    if (!beginSending(remote, local))
        return false;
    Flow flow(*link_);
    Outgoing outgoing;
    link_->setSender([&](char* buffer, size_t max) { return outgoing.give(flow, buffer, max); });
    if (!announceHandle(busy))
        return false;
    link_->start();
    cancel_ = false;
    Wait wait = pumpSent(busy, flow, local, outgoing, LocalFile);
    if (wait == Wait::Gone)
        return false;
    bool ok = wait == Wait::Done && outgoing.sendOk && !stopping();
    local.close();
    if (ok && (wait = finishSending(busy, flow, outgoing)) == Wait::Gone)
        return false;
    ok = ok && wait == Wait::Done && outgoing.sendOk;
    link_->stop();
    return endTransfer(busy, ok);
}

} // namespace vantora
