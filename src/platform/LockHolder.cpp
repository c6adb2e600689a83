#include "platform/LockHolder.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace vantora {

namespace {

// The file a line of /proc/locks names, "fe:01:1234567" (major and minor in hex, the inode in
// decimal), is the one `st` describes.
bool namesFile(const QByteArray& field, const struct stat& st)
{
    const QList<QByteArray> parts = field.split(':');
    if (parts.size() != 3)
        return false;
    bool okMajor = false, okMinor = false, okInode = false;
    const unsigned long long maj = parts[0].toULongLong(&okMajor, 16);
    const unsigned long long min = parts[1].toULongLong(&okMinor, 16);
    const unsigned long long inode = parts[2].toULongLong(&okInode, 10);
    return okMajor && okMinor && okInode && maj == major(st.st_dev) && min == minor(st.st_dev) && inode == st.st_ino;
}

} // namespace

qint64 flockHolder(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 fe:01:1234567 0 EOF"; a waiter's line has "->" second.
    // Its size reads 0: read to its end.
    const QList<QByteArray> lines = locks.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK" || fields[3] != "WRITE" || !namesFile(fields[5], st))
            continue;
        bool ok = false;
        const qint64 pid = fields[4].toLongLong(&ok);
        return ok && pid > 0 ? pid : 0;
    }
    return 0;
}

QString processName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString();
}

} // namespace vantora
