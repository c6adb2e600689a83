/*
 * Pure string helpers for remote FTP paths, none keeping state. They check a name for characters
 * that would split a command, and normalise a name against the current folder into an absolute
 * path. They split such a path into its folder and last part, build the percent-encoded URL path
 * handed to libcurl, and separate a port from a host address.
 */
#include "transfer/ftp/RemotePath.h"

#include <QStringList>
#include <QUrl>

namespace vantora::ftp {

bool isSafeRemoteName(const QString& name)
{
    for (const QChar c : name) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(u'\0'))
            return false;
    }
    return true;
}

QString resolveRemotePath(const QString& current, const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path = current + QLatin1Char('/') + path;
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // A ".." at the root is dropped, so the result can never climb above "/".
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    // With no parts left the result is "/", never an empty string.
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QString parentOf(const QString& absolutePath)
{
    const qsizetype slash = absolutePath.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0 ("/a") or no slash at all both give the root.
    if (slash <= 0)
        return QStringLiteral("/");
    return absolutePath.left(slash);
}

QString lastPartOf(const QString& absolutePath)
{
    const qsizetype slash = absolutePath.lastIndexOf(QLatin1Char('/'));
    // For "/" the slash is at index 0, so the result is empty. With no slash, -1 + 1 takes the
    // whole string.
    return absolutePath.mid(slash + 1);
}

QByteArray urlPathOf(const QString& absolutePath, bool asFolder)
{
    QByteArray url = "/%2F";
    for (const QString& part : absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        url += '/' + QUrl::toPercentEncoding(part);
    // Example: "/a b" with asFolder gives "/%2F/a%20b/".
    if (asFolder)
        url += '/';
    return url;
}

void splitHostPort(const QString& address, int defaultPort, QString* host, int* port)
{
    QString h = address.trimmed();
    int p = defaultPort;
    if (h.startsWith(QLatin1Char('['))) {
        const qsizetype close = h.indexOf(QLatin1Char(']'));
        if (close > 0) {
            const QString rest = h.mid(close + 1);
            if (rest.startsWith(QLatin1Char(':'))) {
                bool ok = false;
                const int n = rest.mid(1).toInt(&ok);
                if (ok && n > 0 && n < 65536)
                    p = n;
            }
            // The brackets are stripped even when the port after them is missing or invalid.
            // Without a closing ']' the text stays as given.
            h = h.mid(1, close - 1);
        }
    } else if (h.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = h.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int n = h.mid(colon + 1).toInt(&ok);
        // A port that is not a number from 1 to 65535 leaves the colon in the host. For example,
        // "host:99999" keeps host "host:99999" and defaultPort.
        if (ok && n > 0 && n < 65536) {
            p = n;
            h = h.left(colon);
        }
    }
    *host = h;
    *port = p;
}

} // namespace vantora::ftp
