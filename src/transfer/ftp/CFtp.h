#pragma once
#include "transfer/ftp/CFtpFiles.h"
#include "transfer/ftp/FtpListing.h"
#include "transfer/ftp/FtpStatus.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QFile;

namespace vantora {

class FileStatus;
class NewFile;

namespace ftp {
class CurlLink;
struct LinkSettings;
}

// The program's FTP client: one connection to one server, kept open between operations; one
// the server closed meanwhile (a session left idle) the next operation opens again, unsaid.
// Operations return false (or an empty string) on failure and report why through ErrorMsg;
// they never throw. StatusMsg, TransferProgress and TransferCompleted are raised inside the
// client's own calls (connect to them directly). While any operation waits for the server,
// the event loop is served every few milliseconds, so the window stays alive: CancelTransfer
// set meanwhile (by a handler or a window) stops the operation at once, without a report; a
// value left set from before stops only the block transfers, after one block. A handler must
// not delete the client (use deleteLater) nor start another operation while one runs.
class CFtp : public QObject {
    Q_OBJECT
public:
    enum : int { FTP_TRANSFER_TYPE_ASCII = 1, FTP_TRANSFER_TYPE_BINARY = 2 };

    explicit CFtp(QObject* parent = nullptr);
    ~CFtp() override;

    bool IsConnected() const { return connected_; }
    CFtpFiles& Files() { return files_; }
    const CFtpFiles& Files() const { return files_; }

    QString ProxyName() const { return proxyName_; }
    void setProxyName(const QString& sNew) { proxyName_ = sNew; }
    // A port of 0 reads back as 21 (and is kept as 21).
    int Port();
    void setPort(int nNew) { port_ = nNew; }
    QString UserName() const { return userName_; }
    void setUserName(const QString& sNew) { userName_ = sNew; }
    QString Password() const { return password_; }
    void setPassword(const QString& sNew) { password_ = sNew; }
    // 1 = ASCII (TYPE A), 2 = binary (TYPE I); 0 counts as binary.
    int TransferType() const { return transferType_; }
    void setTransferType(int eNew) { transferType_ = eNew; }
    // Server name or address, optionally "host:port".
    QString RemoteHost() const { return remoteHost_; }
    void setRemoteHost(const QString& sNew) { remoteHost_ = sNew; }
    bool PassiveSementic() const { return passive_; }
    void setPassiveSementic(bool bln) { passive_ = bln; }
    bool ShowAllMessages() const { return status_.showAllMessages; }
    void setShowAllMessages(bool bln) { status_.showAllMessages = bln; }
    bool CancelTransfer() const { return cancel_; }
    void setCancelTransfer(bool bln) { cancel_ = bln; }

    // The server's last reply; empty before any.
    QString LastResponseInfo() const;

    bool Connect(const QString& RemoteHost = {}, const QString& UserName = {}, const QString& Password = {},
                 const QString& ProxyName = {});
    void CloseConnection();

    bool MakeDir(const QString& DirectoryName);
    bool FileExist(const QString& sFileName);
    bool ListDir(const QString& Pattern = {}, bool NoCache = false);
    QString GetCurrDir();
    bool ChangeDir(const QString& sPath);
    bool DeleteFile(const QString& sPath);
    bool DeleteDir(const QString& sPath);
    bool RenFile(const QString& sOldName, const QString& sNewName);

    bool PutFile(const QString& sLocalFile, const QString& sFileName);
    bool GetFile(const QString& sRemoteFile, const QString& sLocalFile, bool FailIfExists = false);
    bool ReadAsciiFile(const QString& RemoteFile, QString& Buffer);
    bool DownloadFile(const QString& RemoteFile, const QString& LocalFile);
    bool UploadFile(const QString& LocalFile, const QString& RemoteFile);
    bool WriteAsciiFile(const QString& RemoteFile, const QString& Text);

    // One status report of the connection or a transfer (codes of ftp::InetStatus).
    void CallbackFunc(quint32 dwInternetStatus, const QByteArray& info = {});

    // Called before "FTP Server Not Connected!!! Call Support" is reported, by any client.
    static void setConnectFailedHook(std::function<void()> hook);

signals:
    void ErrorMsg(QString sErr);
    void StatusMsg(QString Msg);
    void TransferProgress(int nPercent, double fBytesReceived, double fFileSize);
    void TransferCompleted();

private:
    class Busy;
    struct Flow;
    struct Received;
    struct Outgoing;
    enum class Wait { Done, Stopped, Gone }; // Gone: the client was deleted meanwhile

    // Session and commands (CFtp.cpp).
    void ReportError(int code);
    void reportCurl(int curlCode);
    void NoSession();
    bool ready();
    bool reopenIfClosed();
    bool remotePath(const QString& name, QString* absolute);
    bool asciiMode() const;
    bool beginAt(const QByteArray& urlPath);
    bool beginCommand(const QByteArray& urlPath);
    void takeLogin(const QString& RemoteHost, const QString& UserName, const QString& Password);
    bool newLink();
    bool makeLink(const QString& RemoteHost, const QString& UserName, const QString& Password,
                  ftp::LinkSettings* settings);
    void watchGreeting();
    bool logIn(const QString& host);
    void dropLink();
    bool quoteCommands(const QList<QByteArray>& commands);
    void leaveBusy();
    bool stopping() const; // cancelled, or closed by a handler meanwhile

    // Listing (CFtpListing.cpp).
    Wait fetchListing(const Busy& busy, const QString& folder, QList<ftp::ListEntry>* entries, int* rc);
    Wait listOnce(const Busy& busy, const QString& folder, bool mlsd, QByteArray* body, int* rc);
    void fillFiles(const QList<ftp::ListEntry>& entries, const QString& pattern);

    // The six transfers (CFtpTransfers.cpp).
    bool lookupTransferSize(const QString& remoteName);
    bool shortOf(bool sizeKnown, qint64 received);
    bool beginFile(const QString& remote, bool ascii);
    bool beginRemote(const QString& remote, int state);
    bool announceHandle(const Busy& busy);
    void reportSent(qint32 n);
    bool beginSending(const QString& remote, QFile& local);
    bool beginReceiving(const QString& remote, const QString& localPath, NewFile& local);
    bool finishReceived(NewFile& local, const QString& localPath, bool report);
    size_t writeGot(NewFile& local, const char* data, size_t n, qint64* received, FileStatus* written);
    bool finishGot(NewFile& local, const QString& localPath, const FileStatus& written, int rc);
    bool endTransfer(const Busy& busy, bool ok);
    Wait handBlocks(const Busy& busy, Received& received, const Flow& flow);
    Wait pumpReceived(const Busy& busy, Flow& flow, Received& received, NewFile& local, const QString& localPath);
    bool reportReceived(const Flow& flow, const Received& received);
    Wait pumpSent(const Busy& busy, Flow& flow, QFile& local, Outgoing& outgoing, const QString& localPath);
    Wait sendBlock(const Busy& busy, Flow& flow, Outgoing& outgoing);
    Wait finishSending(const Busy& busy, Flow& flow, Outgoing& outgoing);

    // Serving events while the network is driven (CFtpServing.cpp).
    bool serveEvents(const Busy& busy);
    Wait pump(const Busy& busy, Flow& flow, const std::function<bool()>& enough);
    Wait runServed(const Busy& busy, int* rc);
    bool runReported(const Busy& busy);

    std::unique_ptr<ftp::CurlLink> link_;
    bool connected_ = false;
    QString remoteHost_;
    QString password_;
    int port_ = 0;
    QString userName_;
    QString proxyName_;
    int transferType_ = 0;
    CFtpFiles files_;
    ftp::FtpStatusHandler status_;
    bool passive_ = false;
    bool cancel_ = false;

    QString currentDir_ = QStringLiteral("/");
    QString lastResponse_;
    bool mlsdRefused_ = false;
    bool busy_ = false;
    bool closeRequested_ = false;
    bool addressReported_ = false;
    bool connectedReported_ = false;
    qint32 handleCount_ = 0;
    QElapsedTimer served_; // since the user interface last had its turn
};

} // namespace vantora
