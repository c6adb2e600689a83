/*
 * Turns status notifications, a status number with an info buffer, into display texts and progress
 * callbacks for a transfer. CallbackFunc runs countedText first, which updates the byte counters
 * and may step progress or end the transfer, then saidText; the said text is shown when there is
 * one, the counted text only when all messages are shown. Info buffers hold either NUL-terminated
 * Windows-1252 text or a 4-byte little-endian number, which numberInfo and textInfo build and
 * infoText and infoNumber read. counters.nTransferState decides whether request and response
 * statuses step the progress or become text.
 */
#include "transfer/ftp/FtpStatus.h"

#include "platform/TextCodec.h"

#include <cmath>
#include <cstring>

namespace vantora::ftp {

namespace {

QString infoText(const QByteArray& info)
{
    // Text ends at the first NUL; without one the whole buffer is taken.
    const qsizetype nul = info.indexOf('\0');
    return fromCp1252(nul < 0 ? info : info.left(nul));
}

qint32 infoNumber(const QByteArray& info)
{
    // A buffer shorter than 4 bytes is padded with zeros, so {0x10, 0x00} reads as 16; bytes past
    // the fourth are ignored, and the order is little-endian on any host.
    unsigned char b[4] = {0, 0, 0, 0};
    std::memcpy(b, info.constData(), static_cast<size_t>(qMin<qsizetype>(info.size(), 4)));
    const quint32 v = quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
    return static_cast<qint32>(v);
}

} // namespace

QByteArray FtpStatusHandler::numberInfo(qint32 n)
{
    const quint32 v = static_cast<quint32>(n);
    QByteArray b(4, '\0');
    // The inverse of infoNumber: 256 becomes the bytes 00 01 00 00.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray FtpStatusHandler::textInfo(const QString& text)
{
    QByteArray b = toCp1252(text);
    // The terminator lets infoText find the end of the text.
    b.append('\0');
    return b;
}

int FtpStatusHandler::percentOf(double done, double total)
{
    // A zero total gives 0 rather than dividing by zero.
    if (total == 0)
        return 0;
    // nearbyint follows the default rounding mode: to nearest, a half to the even neighbour.
    const double p = std::nearbyint(done / total * 100.0);
    // done above total is capped: 300 of 200 gives 150 and then 100. With the rounding above, 1 of
    // 8 gives 12 and 3 of 8 gives 38.
    if (p > 100)
        return 100;
    return static_cast<int>(p);
}

namespace {

QString stateChangeText(qint32 state)
{
    switch (state) {
    case 1: return QStringLiteral("Connected state moved between secure and nonsecure site");
    case 2: return QStringLiteral("Disconnected from network");
    case 16: return QStringLiteral("Disconnected by user request");
    case 256: return QStringLiteral("No network requests are being made (by Wininet)");
    case 512: return QStringLiteral("Network requests are being made (by Wininet)");
    default: return {};
    }
}

// The statuses that are only said, whatever the transfer; empty for the others.
QString saidText(quint32 status, const QByteArray& info)
{
    switch (status) {
    case kStatusResolvingName: return QStringLiteral("Resolving address for '") + infoText(info) + QLatin1Char('\'');
    case kStatusNameResolved: return QStringLiteral("Address resolved: '") + infoText(info) + QLatin1Char('\'');
    case kStatusConnectingToServer: return QStringLiteral("Connecting to '") + infoText(info) + QLatin1Char('\'');
    case kStatusConnectedToServer: return QStringLiteral("Connected to '") + infoText(info) + QLatin1Char('\'');
    case kStatusClosingConnection: return QStringLiteral("Closing MDIForm1...");
    case kStatusConnectionClosed: return QStringLiteral("Connection closed");
    case kStatusDetectingProxy: return QStringLiteral("Detecting proxy");
    case kStatusRequestComplete: return QStringLiteral("Request completed");
    case kStatusRedirect: return QStringLiteral("Request redirected to ") + infoText(info);
    case kStatusIntermediateResponse: return QStringLiteral("Receiving intermediate status message");
    // Only the listed state numbers have text; any other gives an empty string, so nothing is
    // said.
    case kStatusStateChange: return stateChangeText(infoNumber(info));
    default: return {};
    }
}

} // namespace

// The statuses of requests and responses: counted, and stepping a running transfer; their text
// is said only when all messages are shown. Empty for the others.
QString FtpStatusHandler::countedText(quint32 status, const QByteArray& info)
{
    const bool receiving = counters.nTransferState == kReceiving;
    const bool sending = counters.nTransferState == kSending;
    const qint32 n = infoNumber(info);
    switch (status) {
    case kStatusSendingRequest:
        if (receiving || sending) {
            // During a transfer this status only steps progress and returns no text, so it is not
            // shown even when all messages are.
            progressStepA();
            return {};
        }
        return QStringLiteral("Sending request: %1 bytes").arg(n);
    case kStatusRequestSent:
        // Recorded only when sending; progressStepA later adds it to the transferred count.
        if (sending)
            counters.nBytesSent = n;
        return QStringLiteral("Request sent: %1 bytes").arg(n);
    case kStatusReceivingResponse: return QStringLiteral("Waiting for response...");
    case kStatusResponseReceived:
        // Added in every state, before step B reads it.
        counters.fBytesTransferred += n;
        if (receiving) {
            progressStepB();
            return {};
        }
        return QStringLiteral("Response received: %1 bytes").arg(n);
    case kStatusHandleCreated: return QStringLiteral("Handle created: %1").arg(n);
    case kStatusHandleClosing:
        if (receiving || sending) {
            completionStepC();
            return {};
        }
        return QStringLiteral("Handle closed");
    default: return {};
    }
}

void FtpStatusHandler::CallbackFunc(quint32 dwInternetStatus, const QByteArray& info)
{
    // Called first and whatever is then shown, so the counters and callbacks move even when no
    // text goes out.
    const QString counted = countedText(dwInternetStatus, info);
    QString text = saidText(dwInternetStatus, info);
    if (text.isEmpty() && showAllMessages)
        text = counted;
    if (!text.isEmpty() && onStatus)
        onStatus(text);
}

void FtpStatusHandler::progressStepA()
{
    // Each request sent during a transfer adds the last recorded request size; progress is
    // reported even with a zero total, as 0 percent.
    counters.fBytesTransferred += counters.nBytesSent;
    const int percent = percentOf(counters.fBytesTransferred, counters.fTransferSize);
    if (onProgress)
        onProgress(percent, counters.fBytesTransferred, counters.fTransferSize);
}

void FtpStatusHandler::progressStepB()
{
    // Unlike step A, a zero total reports nothing.
    if (counters.fTransferSize == 0)
        return;
    const int percent = percentOf(counters.fBytesTransferred, counters.fTransferSize);
    if (onProgress)
        onProgress(percent, counters.fBytesTransferred, counters.fTransferSize);
}

void FtpStatusHandler::completionStepC()
{
    // The state is cleared before onCompleted and the byte count after it, so the callback sees no
    // transfer running but still sees the bytes moved.
    counters.nTransferState = kNoTransfer;
    if (onCompleted)
        onCompleted();
    counters.fBytesTransferred = 0;
}

} // namespace vantora::ftp
