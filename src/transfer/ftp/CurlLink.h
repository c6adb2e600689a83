#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <curl/curl.h>

#include <functional>

namespace vantora::ftp {

// How long the connection waits for the server before it gives up.
struct LinkTimeouts {
    long connectSeconds = 30; // to reach the server
    long replySeconds = 60;   // for each reply to a command, the login's included
    long stallSeconds = 120;  // a data connection that moves nothing for this long
};
// The time-outs of every connection opened from now on (tests shorten them).
void setLinkTimeouts(const LinkTimeouts& timeouts);
LinkTimeouts linkTimeouts();

struct LinkSettings {
    QString host;
    int port = 21;
    QString user;
    QString password;
    QString proxy;  // empty: direct
    bool passive = false; // false: the server connects back (PORT/EPRT)
};

// One FTP connection over libcurl: one easy handle driven by one multi handle, so the control
// connection stays open from one operation to the next. It reads the server's replies (for
// the error texts and the greeting) and nothing else of curl's protocol trace: what goes out
// holds the password and is never looked at.
class CurlLink {
public:
    CurlLink();
    ~CurlLink();
    CurlLink(const CurlLink&) = delete;
    CurlLink& operator=(const CurlLink&) = delete;

    bool valid() const { return easy_ && multi_; }
    void setSettings(const LinkSettings& settings) { settings_ = settings; }
    const LinkSettings& settings() const { return settings_; }

    // While watching, the opening of the control connection and the server's greeting are
    // reported (with the server's address); a new operation never reports them again.
    std::function<void(const QString& ip)> onControlSocket;
    std::function<void(const QString& ip)> onGreeting;
    void setWatchConnect(bool watch);

    // Starts a new operation on the handle: every option back to its default, then the
    // common ones and the URL of urlPath (already percent-encoded). False when the server
    // address does not make a URL.
    bool begin(const QByteArray& urlPath);
    CURL* easy() const { return easy_; }
    // FTP commands sent after the login (quote) or just before the transfer (prequote).
    void setQuote(const QList<QByteArray>& commands);
    void setPrequote(const QList<QByteArray>& commands);
    // Transfer type for the data of this operation: TYPE A or TYPE I on the wire. The bytes
    // are stored exactly as the server sends them in either type.
    void setTransferType(bool ascii);
    // Receives the data of a download (return n, 0 to fail, or CURL_WRITEFUNC_PAUSE).
    void setReceiver(std::function<size_t(const char*, size_t)> receiver);
    // Supplies the data of an upload (bytes, 0 at the end, CURL_READFUNC_PAUSE or _ABORT).
    void setSender(std::function<size_t(char*, size_t)> sender);

    // Step by step: start; perform what the network allows without waiting (true once the
    // operation has finished, with its result); wait for the network at most waitMs; stop.
    // A transfer paused by its receiver is not waited for: resume it before waiting.
    void start();
    bool perform(CURLcode* result);
    void wait(int waitMs);
    void stop();
    void resume(); // lets a paused transfer go on

    // The last complete reply of the current operation (0 and empty when none came).
    int replyCode() const { return opCode_; }
    QString replyText() const { return opText_; }
    // The last complete reply on this connection, kept from one operation to the next.
    QString lastResponse() const { return last_; }
    // The folder the server put the login in, as it said ("/" when it did not say).
    QString entryPath() const;
    // Between operations: the server has closed the control connection kept from the last one,
    // or said something unasked on it (the 421 of a session left idle, before it closes). The
    // next operation would fail on it.
    bool serverClosed() const;

private:
    static int debugTrampoline(CURL*, curl_infotype type, char* data, size_t size, void* self);
    static curl_socket_t openSocketTrampoline(void* self, curlsocktype purpose, struct curl_sockaddr* address);
    static size_t writeTrampoline(char* data, size_t size, size_t count, void* self);
    static size_t readTrampoline(char* data, size_t size, size_t count, void* self);
    static int closeSocketTrampoline(void* self, curl_socket_t fd);
    void onReplyBytes(const char* data, size_t size);
    void onReplyLine(const QByteArray& line);
    void finishReply(int code);
    void freeLists();

    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    CURLU* url_ = nullptr;
    curl_slist* quote_ = nullptr;
    curl_slist* prequote_ = nullptr;
    bool added_ = false;
    bool done_ = false;
    CURLcode result_ = CURLE_OK;
    LinkSettings settings_;
    std::function<size_t(const char*, size_t)> receiver_;
    std::function<size_t(char*, size_t)> sender_;

    QByteArray partialLine_;
    QString building_;
    int multiLineCode_ = 0;
    bool replyOpen_ = false;
    int opCode_ = 0;
    QString opText_;
    QString last_;

    // The control connection curl keeps between operations, from the end of the operation
    // that used it until curl closes it.
    curl_socket_t kept_ = CURL_SOCKET_BAD;

    bool watch_ = false;
    bool greeted_ = false;
    QString socketIp_;
};

} // namespace vantora::ftp
