#include "transfer/ftp/CurlLink.h"

#include "platform/TextCodec.h"
#include "transfer/ftp/FtpListing.h"

#include <cctype>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vantora::ftp {

namespace {

// How long closing waits for the server's answer to QUIT.
constexpr long kQuitReplySeconds = 1;
// A fast link fills a large receive buffer in one read (libcurl's default is 16 KB).
constexpr long kReceiveBufferBytes = 512 * 1024;

LinkTimeouts& timeoutsInUse()
{
    static LinkTimeouts timeouts;
    return timeouts;
}

void globalInit()
{
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

curl_slist* makeList(const QList<QByteArray>& items)
{
    curl_slist* list = nullptr;
    for (const QByteArray& item : items)
        list = curl_slist_append(list, item.constData());
    return list;
}

QString addressText(const struct sockaddr* addr)
{
    char buf[INET6_ADDRSTRLEN] = {0};
    if (addr->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
        inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf);
    } else if (addr->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
        inet_ntop(AF_INET6, &in6->sin6_addr, buf, sizeof buf);
    }
    return QString::fromLatin1(buf);
}

} // namespace

void setLinkTimeouts(const LinkTimeouts& timeouts)
{
    timeoutsInUse() = timeouts;
}

LinkTimeouts linkTimeouts()
{
    return timeoutsInUse();
}

CurlLink::CurlLink()
{
    globalInit();
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
    url_ = curl_url();
}

CurlLink::~CurlLink()
{
    stop();
    // The control connection kept in the multi handle's cache is closed by the cleanup below,
    // which sends QUIT and waits for the answer without serving the window. libcurl closes
    // with the reply time-out of the handle added last: a short one, so a server that never
    // answers QUIT holds the program for a moment, not for the whole reply time-out.
    if (easy_ && multi_) {
        curl_easy_reset(easy_);
        curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kQuitReplySeconds);
        if (curl_multi_add_handle(multi_, easy_) == CURLM_OK)
            curl_multi_remove_handle(multi_, easy_);
    }
    if (easy_)
        curl_easy_cleanup(easy_);
    if (multi_)
        curl_multi_cleanup(multi_);
    if (url_)
        curl_url_cleanup(url_);
    freeLists();
}

void CurlLink::freeLists()
{
    curl_slist_free_all(quote_);
    curl_slist_free_all(prequote_);
    quote_ = nullptr;
    prequote_ = nullptr;
}

void CurlLink::setWatchConnect(bool watch)
{
    watch_ = watch;
    if (watch) {
        greeted_ = false;
        socketIp_.clear();
    }
}

bool CurlLink::begin(const QByteArray& urlPath)
{
    stop();
    curl_easy_reset(easy_);
    freeLists();
    receiver_ = nullptr;
    sender_ = nullptr;
    opCode_ = 0;
    opText_.clear();

    QString host = settings_.host;
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    if (curl_url_set(url_, CURLUPART_SCHEME, "ftp", 0) != CURLUE_OK
        || curl_url_set(url_, CURLUPART_HOST, host.toUtf8().constData(), 0) != CURLUE_OK
        || curl_url_set(url_, CURLUPART_PORT, QByteArray::number(settings_.port).constData(), 0) != CURLUE_OK
        || curl_url_set(url_, CURLUPART_PATH, urlPath.constData(), 0) != CURLUE_OK)
        return false;
    curl_easy_setopt(easy_, CURLOPT_CURLU, url_);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "ftp");
    // In Windows-1252, the code page Param.txt holds them in: the server checks those bytes.
    curl_easy_setopt(easy_, CURLOPT_USERNAME, toCp1252(settings_.user).constData());
    curl_easy_setopt(easy_, CURLOPT_PASSWORD, toCp1252(settings_.password).constData());
    if (!settings_.proxy.isEmpty())
        curl_easy_setopt(easy_, CURLOPT_PROXY, settings_.proxy.toUtf8().constData());
    if (!settings_.passive)
        curl_easy_setopt(easy_, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_TCP_KEEPALIVE, 1L);
    const LinkTimeouts& timeouts = timeoutsInUse();
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeouts.replySeconds);
    curl_easy_setopt(easy_, CURLOPT_ACCEPTTIMEOUT_MS, timeouts.replySeconds * 1000);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, timeouts.stallSeconds);
    curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    // The trace callback is the only way to see the server's replies; it keeps those and
    // drops everything else unread.
    curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &CurlLink::debugTrampoline);
    curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &CurlLink::openSocketTrampoline);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &CurlLink::closeSocketTrampoline);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlLink::writeTrampoline);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &CurlLink::readTrampoline);
    curl_easy_setopt(easy_, CURLOPT_READDATA, this);
    return true;
}

void CurlLink::setQuote(const QList<QByteArray>& commands)
{
    curl_slist_free_all(quote_);
    quote_ = makeList(commands);
    curl_easy_setopt(easy_, CURLOPT_QUOTE, quote_);
}

void CurlLink::setPrequote(const QList<QByteArray>& commands)
{
    curl_slist_free_all(prequote_);
    prequote_ = makeList(commands);
    curl_easy_setopt(easy_, CURLOPT_PREQUOTE, prequote_);
}

void CurlLink::setTransferType(bool ascii)
{
    // curl's own text mode would turn every CR into LF on this system; the type is set on the
    // wire instead, right before the transfer, and the bytes are kept as they come.
    setPrequote({ascii ? QByteArrayLiteral("TYPE A") : QByteArrayLiteral("TYPE I")});
    if (ascii) // the server's size is that of its own file, not of what ASCII mode sends
        curl_easy_setopt(easy_, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
}

void CurlLink::setReceiver(std::function<size_t(const char*, size_t)> receiver)
{
    receiver_ = std::move(receiver);
}

void CurlLink::setSender(std::function<size_t(char*, size_t)> sender)
{
    sender_ = std::move(sender);
    curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
}

void CurlLink::start()
{
    stop();
    done_ = false;
    result_ = CURLE_OK;
    if (curl_multi_add_handle(multi_, easy_) == CURLM_OK)
        added_ = true;
    else {
        done_ = true;
        result_ = CURLE_FAILED_INIT;
    }
}

bool CurlLink::perform(CURLcode* result)
{
    if (!done_) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_) {
                done_ = true;
                result_ = msg->data.result;
                // The connection curl keeps for the next operation (none when it closed it).
                curl_socket_t kept = CURL_SOCKET_BAD;
                if (curl_easy_getinfo(easy_, CURLINFO_ACTIVESOCKET, &kept) == CURLE_OK)
                    kept_ = kept;
            }
        }
    }
    if (done_ && result)
        *result = result_;
    return done_;
}

void CurlLink::wait(int waitMs)
{
    if (!done_ && waitMs > 0)
        curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr);
}

void CurlLink::stop()
{
    if (added_) {
        curl_multi_remove_handle(multi_, easy_);
        added_ = false;
    }
}

void CurlLink::resume()
{
    curl_easy_pause(easy_, CURLPAUSE_CONT);
}

QString CurlLink::entryPath() const
{
    char* path = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_FTP_ENTRY_PATH, &path) == CURLE_OK && path && *path)
        return decodeServerText(QByteArray(path));
    return QStringLiteral("/");
}

bool CurlLink::serverClosed() const
{
    if (kept_ == CURL_SOCKET_BAD)
        return false;
    // An idle control connection has nothing to read unless the server is leaving.
    pollfd p{kept_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

int CurlLink::debugTrampoline(CURL*, curl_infotype type, char* data, size_t size, void* self)
{
    if (type == CURLINFO_HEADER_IN)
        static_cast<CurlLink*>(self)->onReplyBytes(data, size);
    return 0;
}

curl_socket_t CurlLink::openSocketTrampoline(void* self, curlsocktype purpose, struct curl_sockaddr* address)
{
    auto* link = static_cast<CurlLink*>(self);
    const curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (fd == CURL_SOCKET_BAD)
        return fd;
    // Before the greeting the only socket is the control connection's.
    if (link->watch_ && !link->greeted_ && purpose == CURLSOCKTYPE_IPCXN) {
        link->socketIp_ = addressText(&address->addr);
        if (link->onControlSocket)
            link->onControlSocket(link->socketIp_);
    }
    return fd;
}

int CurlLink::closeSocketTrampoline(void* self, curl_socket_t fd)
{
    auto* link = static_cast<CurlLink*>(self);
    if (fd == link->kept_)
        link->kept_ = CURL_SOCKET_BAD;
    return ::close(fd);
}

size_t CurlLink::writeTrampoline(char* data, size_t size, size_t count, void* self)
{
    auto* link = static_cast<CurlLink*>(self);
    const size_t n = size * count;
    if (!link->receiver_)
        return n; // nothing wanted (a request without a body)
    return link->receiver_(data, n);
}

size_t CurlLink::readTrampoline(char* data, size_t size, size_t count, void* self)
{
    auto* link = static_cast<CurlLink*>(self);
    if (!link->sender_)
        return 0;
    return link->sender_(data, size * count);
}

void CurlLink::onReplyBytes(const char* data, size_t size)
{
    partialLine_.append(data, static_cast<qsizetype>(size));
    qsizetype nl;
    while ((nl = partialLine_.indexOf('\n')) >= 0) {
        QByteArray line = partialLine_.left(nl);
        partialLine_.remove(0, nl + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        onReplyLine(line);
    }
}

void CurlLink::onReplyLine(const QByteArray& line)
{
    if (!replyOpen_) {
        building_.clear();
        multiLineCode_ = 0;
        replyOpen_ = true;
    } else {
        building_ += QStringLiteral("\r\n");
    }
    building_ += decodeServerText(line);
    const bool hasCode = line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0]))
                         && std::isdigit(static_cast<unsigned char>(line[1]))
                         && std::isdigit(static_cast<unsigned char>(line[2]));
    const int code = hasCode ? line.left(3).toInt() : 0;
    if (multiLineCode_ == 0) {
        if (hasCode && line.size() > 3 && line[3] == '-') {
            multiLineCode_ = code;
            return;
        }
        finishReply(code);
    } else if (hasCode && code == multiLineCode_ && (line.size() == 3 || line[3] == ' ')) {
        finishReply(code);
    }
}

void CurlLink::finishReply(int code)
{
    replyOpen_ = false;
    opCode_ = code;
    opText_ = building_;
    last_ = building_;
    if (watch_ && !greeted_ && code == 220) {
        greeted_ = true;
        char* ip = nullptr;
        QString address;
        if (curl_easy_getinfo(easy_, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip && *ip)
            address = QString::fromLatin1(ip);
        if (address.isEmpty())
            address = socketIp_;
        if (onGreeting)
            onGreeting(address);
    }
}

} // namespace vantora::ftp
