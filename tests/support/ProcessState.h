#pragma once
// What the system says of a process the test started or watches, from /proc.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdint>
#include <vector>

#include <unistd.h>

namespace vantora::test {

// Whether the process has ended: gone, or dead and waiting to be reaped.
inline bool processGone(int64_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')'); // the name may hold blanks and brackets
    return close < 0 || text.mid(close + 2, 1) == "Z" || text.mid(close + 2, 1) == "X";
}

// Whether the process ends within `ms`.
inline bool processEnds(int64_t pid, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!processGone(pid)) {
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// A field of /proc/<pid>/status in kB ("VmRSS", "VmPeak"); -1 when it cannot be read.
inline int64_t statusKb(int64_t pid, const char* field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The processes this one started that run `name` (their command name, as /proc gives it).
inline std::vector<int64_t> childrenNamed(const QString& name)
{
    std::vector<int64_t> found;
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(stat.readAll());
        const qsizetype open = text.indexOf(QLatin1Char('(')), close = text.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open)
            continue;
        const QStringList rest = text.mid(close + 2).split(QLatin1Char(' '));
        if (text.mid(open + 1, close - open - 1) == name && rest.value(1) == self && rest.value(0) != QLatin1String("Z"))
            found.push_back(pid.toLongLong());
    }
    return found;
}

// The soft limit of /proc/<pid>/limits on a line ("Max address space"), as written there.
inline QString processLimit(int64_t pid, const char* line)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& l : limits.readAll().split('\n')) {
        if (l.startsWith(line))
            return QString::fromLatin1(l.mid(qsizetype(qstrlen(line)))).simplified().section(QLatin1Char(' '), 0, 0);
    }
    return QString();
}

// How long the calling thread has stood ready to run while the system ran others, in ns, as
// /proc/thread-self/schedstat says; 0 where the system does not say.
inline int64_t threadWaitedForProcessorNs()
{
    QFile schedstat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!schedstat.open(QIODevice::ReadOnly))
        return 0;
    return schedstat.readAll().split(' ').value(1).toLongLong(); // on a processor, waiting, slices
}

} // namespace vantora::test
