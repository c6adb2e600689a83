#include "platform/FileLock.h"

#include "platform/Home.h"

namespace vantora {

FileLock::FileLock(const QString& lockFile) : path_(lockFile), lock_(lockFile)
{
    // Age says nothing: a build or a day's work may run for hours. Only a holder that is
    // gone leaves a lock to take over.
    lock_.setStaleLockTime(0);
}

FileLock::Result FileLock::tryLock(QString* why)
{
    if (lock_.tryLock(0))
        return Taken;
    qint64 pid = 0;
    QString host, app;
    switch (lock_.error()) {
    case QLockFile::LockFailedError:
        if (why) {
            if (lock_.getLockInfo(&pid, &host, &app))
                *why = QStringLiteral("process %1 (%2) on %3")
                           .arg(pid)
                           .arg(app.isEmpty() ? QStringLiteral("unnamed") : app,
                                host.isEmpty() ? QStringLiteral("this computer") : host);
            else
                *why = QStringLiteral("a process that cannot be named");
        }
        return HeldElsewhere;
    case QLockFile::PermissionError:
        if (why)
            *why = QStringLiteral("the lock file %1 cannot be made: permission denied").arg(path_);
        return Failed;
    default:
        if (why)
            *why = QStringLiteral("the lock file %1 cannot be made (is the disk full?)").arg(path_);
        return Failed;
    }
}

HomeLock::HomeLock() : lock_(path()) {}

QString HomeLock::path()
{
    return Home::file(QStringLiteral("vantora.lock"));
}

bool HomeLock::take(QString* message)
{
    QString why;
    switch (lock_.tryLock(&why)) {
    case FileLock::Taken:
        return true;
    case FileLock::HeldElsewhere:
        *message = QStringLiteral("The program is already running on the folder %1, in %2.\n"
                                  "Only one copy may work on a folder at a time: use the one that runs.")
                       .arg(Home::root(), why);
        return false;
    case FileLock::Failed:
        break;
    }
    *message = QStringLiteral("The program cannot lock its folder %1: %2.").arg(Home::root(), why);
    return false;
}

} // namespace vantora
