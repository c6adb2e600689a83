#include "platform/DatabaseFile.h"

#include "platform/FileKind.h"
#include "platform/FileStatus.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantora::db {

namespace {

// Why this user may not write the file or folder `path` ("is read-only (mode 0400)"); empty when
// it may. Asked with the process's effective rights, as the writes will be made.
QString writeRefusal(const QString& path, int access)
{
    const QByteArray native = QFile::encodeName(path);
    if (::faccessat(AT_FDCWD, native.constData(), access, AT_EACCESS) == 0)
        return {};
    const int error = errno;
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return QStringLiteral("cannot be reached (%1)").arg(systemReason(errno));
    const QString mode = QStringLiteral("mode %1").arg(permissionText(st.st_mode));
    if (error != EACCES)
        return QStringLiteral("refuses writes (%1)").arg(systemReason(error));
    if (st.st_uid != ::geteuid())
        return QStringLiteral("belongs to another user (%1, owner %2)").arg(mode).arg(st.st_uid);
    return QStringLiteral("is read-only (%1)").arg(mode);
}

// Why the database cannot be opened at all, as the end of a sentence naming it; `exists` says
// whether there is a file.
QString openProblem(const QString& path, Use use, bool* exists)
{
    struct stat st {};
    *exists = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (*exists)
        return S_ISREG(st.st_mode) ? QString() : QStringLiteral("is %1, not a database file").arg(kindName(st.st_mode));
    if (errno != ENOENT)
        return QStringLiteral("cannot be reached (%1)").arg(systemReason(errno));
    return use == Use::Read ? QStringLiteral("does not exist") : QString();
}

} // namespace

QString fileProblem(const QString& path, Use use)
{
    bool exists = false;
    if (const QString why = openProblem(path, use, &exists); !why.isEmpty())
        return QStringLiteral("The database %1 %2.").arg(path, why);
    if (use == Use::Read)
        return {};
    if (const QString why = exists ? writeRefusal(path, W_OK) : QString(); !why.isEmpty())
        return QStringLiteral("The database %1 cannot be written: it %2.").arg(path, why);
    const QString folder = QFileInfo(path).absolutePath();
    if (const QString why = writeRefusal(folder, W_OK | X_OK); !why.isEmpty())
        return QStringLiteral("The database %1 cannot be written: its folder %2 %3.").arg(path, folder, why);
    return {};
}

} // namespace vantora::db
