#include "transfer/ftp/FtpStatus.h"

#include "platform/TextCodec.h"

#include <cmath>
#include <cstring>

namespace vantora::ftp {

namespace {

QString infoText(const QByteArray& info)
{
    const qsizetype nul = info.indexOf('\0');
    return fromCp1252(nul < 0 ? info : info.left(nul));
}

qint32 infoNumber(const QByteArray& info)
{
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
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray FtpStatusHandler::textInfo(const QString& text)
{
    QByteArray b = toCp1252(text);
    b.append('\0');
    return b;
}

int FtpStatusHandler::percentOf(double done, double total)
{
    if (total == 0)
        return 0;
    // nearbyint follows the default rounding mode: to nearest, a half to the even neighbour.
    const double p = std::nearbyint(done / total * 100.0);
    if (p > 100)
        return 100;
    return static_cast<int>(p);
}

void FtpStatusHandler::CallbackFunc(quint32 dwInternetStatus, const QByteArray& info)
{
    QString text;
    const bool receiving = counters.nTransferState == kReceiving;
    const bool sending = counters.nTransferState == kSending;
    switch (dwInternetStatus) {
    case kStatusResolvingName:
        text = QStringLiteral("Resolving address for '") + infoText(info) + QLatin1Char('\'');
        break;
    case kStatusNameResolved:
        text = QStringLiteral("Address resolved: '") + infoText(info) + QLatin1Char('\'');
        break;
    case kStatusConnectingToServer:
        text = QStringLiteral("Connecting to '") + infoText(info) + QLatin1Char('\'');
        break;
    case kStatusConnectedToServer:
        text = QStringLiteral("Connected to '") + infoText(info) + QLatin1Char('\'');
        break;
    case kStatusSendingRequest:
        if (receiving || sending)
            progressStepA();
        else if (showAllMessages)
            text = QStringLiteral("Sending request: %1 bytes").arg(infoNumber(info));
        break;
    case kStatusRequestSent: {
        const qint32 n = infoNumber(info);
        if (sending)
            counters.nBytesSent = n;
        if (showAllMessages)
            text = QStringLiteral("Request sent: %1 bytes").arg(n);
        break;
    }
    case kStatusReceivingResponse:
        if (showAllMessages)
            text = QStringLiteral("Waiting for response...");
        break;
    case kStatusResponseReceived: {
        const qint32 n = infoNumber(info);
        counters.fBytesTransferred += n;
        if (receiving)
            progressStepB();
        else if (showAllMessages)
            text = QStringLiteral("Response received: %1 bytes").arg(n);
        break;
    }
    case kStatusClosingConnection:
        text = QStringLiteral("Closing MDIForm1...");
        break;
    case kStatusConnectionClosed:
        text = QStringLiteral("Connection closed");
        break;
    case kStatusHandleCreated:
        if (showAllMessages)
            text = QStringLiteral("Handle created: %1").arg(infoNumber(info));
        break;
    case kStatusHandleClosing:
        if (receiving || sending)
            completionStepC();
        else if (showAllMessages)
            text = QStringLiteral("Handle closed");
        break;
    case kStatusDetectingProxy:
        text = QStringLiteral("Detecting proxy");
        break;
    case kStatusRequestComplete:
        text = QStringLiteral("Request completed");
        break;
    case kStatusRedirect:
        text = QStringLiteral("Request redirected to ") + infoText(info);
        break;
    case kStatusIntermediateResponse:
        text = QStringLiteral("Receiving intermediate status message");
        break;
    case kStatusStateChange:
        switch (infoNumber(info)) {
        case 1: text = QStringLiteral("Connected state moved between secure and nonsecure site"); break;
        case 2: text = QStringLiteral("Disconnected from network"); break;
        case 16: text = QStringLiteral("Disconnected by user request"); break;
        case 256: text = QStringLiteral("No network requests are being made (by Wininet)"); break;
        case 512: text = QStringLiteral("Network requests are being made (by Wininet)"); break;
        default: break;
        }
        break;
    default:
        break;
    }
    if (!text.isEmpty() && onStatus)
        onStatus(text);
}

void FtpStatusHandler::progressStepA()
{
    counters.fBytesTransferred += counters.nBytesSent;
    const int percent = percentOf(counters.fBytesTransferred, counters.fTransferSize);
    if (onProgress)
        onProgress(percent, counters.fBytesTransferred, counters.fTransferSize);
}

void FtpStatusHandler::progressStepB()
{
    if (counters.fTransferSize == 0)
        return;
    const int percent = percentOf(counters.fBytesTransferred, counters.fTransferSize);
    if (onProgress)
        onProgress(percent, counters.fBytesTransferred, counters.fTransferSize);
}

void FtpStatusHandler::completionStepC()
{
    counters.nTransferState = kNoTransfer;
    if (onCompleted)
        onCompleted();
    counters.fBytesTransferred = 0;
}

} // namespace vantora::ftp
