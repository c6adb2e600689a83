#pragma once
#include <QLockFile>
#include <QString>

namespace vantora {

// A lock that one process at a time holds (a QLockFile): taken without waiting and held until
// the object goes. The lock of a process that died is taken over; a live process keeps its lock
// however long it runs.
class FileLock {
public:
    enum Result {
        Taken,
        HeldElsewhere, // another live process holds it: `why` names it
        Failed,        // the lock file cannot be made: `why` says why
    };

    explicit FileLock(const QString& lockFile);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // `why`: "process 1234 (vantora) on branch-pc", or the reason the lock file cannot be made.
    Result tryLock(QString* why);

private:
    QString path_;
    QLockFile lock_;
};

// One program per home: the lock "vantora.lock" in the home, held while the program runs.
class HomeLock {
public:
    HomeLock();
    static QString path();
    // False, with the message to show, when another copy holds the home or it cannot be locked.
    bool take(QString* message);

private:
    FileLock lock_;
};

} // namespace vantora
