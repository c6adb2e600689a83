/*
 * Looks at what a path leads to through lstat, stat, realpath and QFileInfo, and turns file modes
 * into the words that messages use. Link resolution and canonical paths feed the name comparisons;
 * the mode helpers only read the mode they are given.
 */
#include "platform/FileKind.h"

#include "platform/FileWrites.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

bool resolveLinks(const QString& path, QString* target, QString* why)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // A path that cannot be looked at, or is not a link, stands for itself, so a missing file
    // resolves to its own path.
    if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        *target = path;
        return true;
    }
    char resolved[PATH_MAX];
    // realpath follows every link of a chain and fails for a link that leads nowhere.
    if (::realpath(native.constData(), resolved)) {
        *target = QFile::decodeName(resolved);
        return true;
    }
    // Kept before symLinkTarget and the message building run, since those calls may change errno.
    const int error = errno;
    const QString leadsTo = QFile::symLinkTarget(path);
    if (why)
        *why = QStringLiteral("it is a link to %1, which cannot be reached (%2)")
                   .arg(leadsTo.isEmpty() ? QStringLiteral("nothing") : leadsTo,
                        systemReason(error));
    return false;
}

QString kindName(mode_t mode)
{
    const char* kind = S_ISREG(mode)                    ? "a plain file"
                       : S_ISDIR(mode)                  ? "a folder"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISFIFO(mode)                 ? "a pipe"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "not a plain file";
    return QLatin1String(kind);
}

QString permissionText(mode_t mode)
{
    // Only the permission, setuid, setgid and sticky bits, as four octal digits: mode 0100644
    // gives "0644".
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

QString notPlainReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    // A mode of none of the known kinds still gets a reason, just without a kind named.
    const bool named = S_ISDIR(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode);
    return named ? QStringLiteral("it is %1, not a file").arg(kindName(mode))
                 : QStringLiteral("it is not a plain file");
}

QString namedFile(const QString& path, const QString& target)
{
    return target == path ? path : QStringLiteral("%1 (a link to %2)").arg(path, target);
}

QString canonicalPath(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    // QFileInfo gives an empty canonical path for a file that does not exist, so the absolute path
    // is used instead.
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

bool sameFile(const QString& a, const QString& b)
{
    // Case is ignored, so "/Home/A" and "/home/a" count as one file even on a file system that
    // tells them apart.
    return canonicalPath(a).compare(canonicalPath(b), Qt::CaseInsensitive) == 0;
}

bool liesIn(const QString& path, const QString& folder)
{
    const QString dir = canonicalPath(folder);
    const QString in = canonicalPath(QFileInfo(path).absolutePath());
    // The added slash keeps "/data/homes2/x" from counting as inside "/data/homes"; a file
    // directly in the folder matches by equality.
    return in.compare(dir, Qt::CaseInsensitive) == 0 || in.startsWith(dir + QLatin1Char('/'), Qt::CaseInsensitive);
}

nlink_t nameCount(const QString& path)
{
    struct stat st {};
    // stat follows links; a failed stat or anything but a plain file gives 0.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) ? st.st_nlink : 0;
}

} // namespace vantora
