#include "platform/FileKind.h"

#include "platform/FileWrites.h"

#include <QFile>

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
    if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        *target = path;
        return true;
    }
    char resolved[PATH_MAX];
    if (::realpath(native.constData(), resolved)) {
        *target = QFile::decodeName(resolved);
        return true;
    }
    const int error = errno;
    const QString leadsTo = QFile::symLinkTarget(path);
    if (why)
        *why = QStringLiteral("it is a link to %1, which cannot be reached (%2)")
                   .arg(leadsTo.isEmpty() ? QStringLiteral("nothing") : leadsTo,
                        systemReason(error));
    return false;
}

QString notPlainReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISFIFO(mode)                 ? "a pipe"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : nullptr;
    return kind ? QStringLiteral("it is %1, not a file").arg(QLatin1String(kind))
                : QStringLiteral("it is not a plain file");
}

QString namedFile(const QString& path, const QString& target)
{
    return target == path ? path : QStringLiteral("%1 (a link to %2)").arg(path, target);
}

} // namespace vantora
