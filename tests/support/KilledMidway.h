#pragma once
// What a program killed in the middle of its work leaves on the disk: the work runs in a child
// process of the test, which is killed (SIGKILL, which nothing can catch) at a point the test
// chooses, and the test then looks at what is left.
#include "platform/FileCalls.h"
#include "platform/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace vantora::test {

// Runs `work` in a child process that `work` kills itself (killNow(), killAtWrite()). True when
// the child died by SIGKILL; a child that ends otherwise fails the test.
inline bool killedMidway(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0); // not killed: the parent says so
    }
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return child > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

inline void killNow()
{
    ::raise(SIGKILL);
}

// From here on in this process, the file layer's `nth` write (counting from 1) kills it once
// its bytes are written: the file has some of its bytes, as a kill leaves it.
inline void killAtWrite(int nth)
{
    static int left;
    left = nth;
    fileCalls().write = [](int fd, const void* data, size_t size) -> ssize_t {
        const ssize_t written = ::write(fd, data, size);
        if (--left <= 0)
            killNow();
        return written;
    };
}

// The paths that the home's record of temporaries names, one for each entry.
inline QStringList recordedTemporaries()
{
    QStringList named;
    const QString folder = temporaryRecordFolder();
    for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        named << QFile::symLinkTarget(folder + QLatin1Char('/') + entry);
    named.sort();
    return named;
}

} // namespace vantora::test
