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
    // For a caller that holds what the lock guards by other means: a plain lock file in its place
    // is taken over whatever it says; anything else is refused as tryLock() refuses it.
    Result takeOver(QString* why);

    // How a message names the live process `pid` that holds what the lock guards: as the lock
    // file names it ("process 1234 (vantora) on branch-pc") when it names that process, else by
    // the system's name for it ("process 1234 (vantora) on this computer").
    QString nameHolder(qint64 pid) const;

private:
    std::optional<Result> checkExisting(QString* why);
    std::optional<Result> refuseOtherKinds(QString* why) const;
    std::optional<Result> takeOverUnnamed(int fd, const struct stat& st, QString* why);
    Result lockNow(QString* why);

    QString path_;
    QLockFile lock_;
};

// One program per home, held while the program runs in two ways: a lock on the home folder itself,
// which no removed or replaced file can undo, and the lock file "vantora.lock" in the home, which
// names the holder. Where the folder can be locked, its lock decides: the copy that gets it takes
// the lock file over whatever it names (a killed copy, or the copy whose home was copied with
// it), and a start refused names the process the system says holds the folder. Where the folder
// cannot be locked (a file system without such locks), the lock file alone holds the home.
class HomeLock {
public:
    HomeLock();
    ~HomeLock();
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;

    static QString path();
    // False, with the message to show, when another copy holds the home or it cannot be locked.
    bool take(QString* message);

private:
    // The folder's lock: false, with `holder` named, when another process holds it.
    bool holdFolder(QString* holder);

    FileLock lock_;
    int folder_ = -1; // the home, open while this copy holds it
};

} // namespace vantora
