#pragma once
#include <QLockFile>
#include <QString>

#include <optional>

#include <sys/stat.h>

namespace vantora {

// A lock that one process at a time holds (a QLockFile): taken without waiting and held until
// the object goes. The lock of a process that died is taken over; a live process keeps its lock
// however long it runs. A lock file that names no process (empty or garbled, as a power cut
// can leave it) is taken over once it is older than a starting copy needs to write its name,
// unless a process still holds it open locked. Anything but a plain file in its place is
// refused at once, never waited on.
class FileLock {
public:
    enum Result {
        Taken,
        HeldElsewhere, // another live process holds it: `why` names it
        Failed,        // the lock file cannot be made, or something else stands in its place: `why` says why
    };

    explicit FileLock(const QString& lockFile);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // `why`: "process 1234 (vantora) on branch-pc", or the reason the lock file cannot be made.
    Result tryLock(QString* why);

private:
    std::optional<Result> checkExisting(QString* why);
    std::optional<Result> takeOverUnnamed(int fd, const struct stat& st, QString* why);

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
