#pragma once
// What the system says of a process the test started or watches, from /proc.
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdint>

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

} // namespace vantora::test
