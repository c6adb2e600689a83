/*
 * Lists a remote folder through curl and turns the parsed entries into the client's Files, or into
 * a yes or no on whether a file exists. fetchListing tries MLSD first and falls back to LIST once
 * the server refuses it, remembering the refusal in mlsdRefused_. ListDir and FileExist run under
 * a Busy marker, and they must return at once on Wait::Gone, because a handler may have deleted
 * the client.
 */
#include "transfer/ftp/CFtp.h"

#include "transfer/ftp/CFtpParts.h"
#include "transfer/ftp/CurlLink.h"
#include "transfer/ftp/FtpStatus.h"
#include "transfer/ftp/RemotePath.h"

namespace vantora {

using namespace ftp;

// One listing of the folder, MLSD or LIST, into `body`.
CFtp::Wait CFtp::listOnce(const Busy& busy, const QString& folder, bool mlsd, QByteArray* body, int* rc)
{
    // fetchListing reuses one body for the LIST retry, so whatever a failed MLSD left in it has to
    // go.
    body->clear();
    if (!link_->begin(urlPathOf(folder, true))) {
        *rc = CURLE_URL_MALFORMAT;
        return Wait::Done;
    }
    if (mlsd)
        curl_easy_setopt(link_->easy(), CURLOPT_CUSTOMREQUEST, "MLSD");
    // The lambda keeps a pointer to body. This is only sound because runServed runs the operation
    // to its end before listOnce returns.
    link_->setReceiver([body](const char* data, size_t n) {
        body->append(data, static_cast<qsizetype>(n));
        return n;
    });
    return runServed(busy, rc);
}

CFtp::Wait CFtp::fetchListing(const Busy& busy, const QString& folder, QList<ListEntry>* entries, int* rc)
{
    QByteArray body;
    if (!mlsdRefused_) {
        const Wait wait = listOnce(busy, folder, true, &body, rc);
        if (wait != Wait::Done)
            return wait;
        if (*rc == CURLE_OK) {
            *entries = parseListing(body, true, QDate::currentDate());
            return Wait::Done;
        }
        const int code = link_->replyCode();
        // Only these three replies fall back to LIST. Any other failure, such as 550, returns Done
        // with rc still holding the error.
        if (code != 500 && code != 502 && code != 504)
            return Wait::Done;
        // Later listings from this client skip MLSD and go straight to LIST.
        mlsdRefused_ = true; // the server does not know MLSD: LIST from now on
    }
    const Wait wait = listOnce(busy, folder, false, &body, rc);
    if (wait == Wait::Done && *rc == CURLE_OK)
        *entries = parseListing(body, false, QDate::currentDate());
    return wait;
}

// The entries whose names match the pattern become the client's Files.
void CFtp::fillFiles(const QList<ListEntry>& entries, const QString& pattern)
{
    for (const ListEntry& e : entries) {
        if (!matchesPattern(e.name, pattern))
            continue;
        const quint32 attributes = e.isDirectory ? CFtpFile::kAttributeDirectory : CFtpFile::kAttributeNormal;
        // The 64-bit size is split into two 32-bit halves: 5 GiB (0x140000000) gives high 1 and
        // low 0x40000000.
        files_.Add(e.modified, static_cast<quint32>(e.size >> 32), static_cast<quint32>(e.size & 0xFFFFFFFFu),
                   e.name, attributes);
    }
}

bool CFtp::ListDir(const QString& Pattern, bool NoCache)
{
    Q_UNUSED(NoCache) // nothing is cached here
    if (!ready())
        return false;
    // An unsafe pattern is handed to remotePath, and its result becomes ListDir's answer.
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
    if (!announceHandle(busy))
        return false;
    QList<ListEntry> entries;
    int rc = CURLE_OK;
    const Wait wait = fetchListing(busy, folder, &entries, &rc);
    // Returns without touching files_, because the client may no longer exist.
    if (wait == Wait::Gone)
        return false;
    // Cleared before the stop and error checks, so a stopped or failed listing leaves Files empty.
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
    fillFiles(entries, namePattern);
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
        // Only 550 or 450 give false. Any other failure still answers true.
        return !(code == 550 || code == 450);
    }
    const QString pattern = lastPartOf(path);
    for (const ListEntry& e : entries) {
        if (matchesPattern(e.name, pattern))
            return true;
    }
    return false;
}

} // namespace vantora
