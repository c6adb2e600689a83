#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace vantora::ftp {

// Status codes of the old Internet API's status callback. The libcurl glue reports the
// moments of a connection and a transfer with them, so texts and arithmetic stay in one place.
enum InetStatus : quint32 {
    kStatusResolvingName = 10,
    kStatusNameResolved = 11,
    kStatusConnectingToServer = 20,
    kStatusConnectedToServer = 21,
    kStatusSendingRequest = 30,
    kStatusRequestSent = 31,
    kStatusReceivingResponse = 40,
    kStatusResponseReceived = 41,
    kStatusClosingConnection = 50,
    kStatusConnectionClosed = 51,
    kStatusHandleCreated = 60,
    kStatusHandleClosing = 70,
    kStatusDetectingProxy = 80,
    kStatusRequestComplete = 100,
    kStatusRedirect = 110,
    kStatusIntermediateResponse = 120,
    kStatusStateChange = 200,
};

// What a running transfer is doing.
enum TransferState : int { kNoTransfer = 0, kReceiving = 3, kSending = 5 };

struct TransferCounters {
    double fBytesTransferred = 0; // bytes of the running transfer so far
    double fTransferSize = 0;     // expected size of the running transfer
    int nTransferState = kNoTransfer;
    qint32 nBytesSent = 0;        // last count reported as sent; never reset
};

// The client's handling of one status report: the texts of StatusMsg, the counting and
// percentage of TransferProgress, and the completion step. The client owns one and routes
// its events to its signals.
class FtpStatusHandler {
public:
    std::function<void(const QString&)> onStatus;
    std::function<void(int nPercent, double fBytesReceived, double fFileSize)> onProgress;
    std::function<void()> onCompleted;

    TransferCounters counters;
    bool showAllMessages = false;

    // info holds the status information as the callback got it: text (cut at its first NUL)
    // or a number (the first four bytes, little-endian; missing bytes count as 0).
    void CallbackFunc(quint32 dwInternetStatus, const QByteArray& info);

    static QByteArray numberInfo(qint32 n);
    static QByteArray textInfo(const QString& text);
    // Percentage of done in total, rounded half to even, capped at 100; 0 for a total of 0.
    static int percentOf(double done, double total);

private:
    QString countedText(quint32 dwInternetStatus, const QByteArray& info);
    void progressStepA();
    void progressStepB();
    void completionStepC();
};

} // namespace vantora::ftp
