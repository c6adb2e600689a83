/*
 * Gives tests two special files: a character device for links to point at, and a named pipe whose
 * stuck readers a watcher thread frees. StuckFifo's constructor makes the pipe and starts the
 * watcher only when mkfifo succeeds. Its destructor sets finished_, wakes and joins the watcher,
 * then unlinks the pipe it made. The watcher and blocked() share blocked_ and finished_ under
 * mutex_.
 */
#include "SpecialFiles.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vantora::test {

QString nullDevice(const QString& dir)
{
    const QString own = dir + QStringLiteral("/null-device");
    // Making a device node needs root. When mknod fails, for example because the file already
    // exists, the shared /dev/null is returned instead.
    if (::geteuid() == 0 && ::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return own;
    return QStringLiteral("/dev/null");
}

StuckFifo::StuckFifo(const QString& path, std::chrono::milliseconds patience) : path_(path)
{
    // With made_ false there is no watcher and no unlink, so the destructor never deletes a file
    // this object did not create.
    made_ = ::mkfifo(QFile::encodeName(path_).constData(), 0600) == 0;
    if (made_)
        watcher_ = std::thread([this, patience] { watch(patience); });
}

StuckFifo::~StuckFifo()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // finished_ is set under the lock so that the watcher's waits, which check it under the
        // same lock, cannot miss it.
        finished_ = true;
    }
    done_.notify_all();
    if (watcher_.joinable())
        watcher_.join();
    if (made_)
        ::unlink(QFile::encodeName(path_).constData());
}

bool StuckFifo::blocked() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return blocked_;
}

void StuckFifo::watch(std::chrono::milliseconds patience)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // This returns at once when the destructor comes within patience. Otherwise a reader is taken
    // to be stuck.
    if (done_.wait_for(lock, patience, [this] { return finished_; }))
        return;
    // A writer that opens without waiting succeeds only while a reader has the pipe open.
    while (!finished_) {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            blocked_ = true;
            ::close(fd);
        }
        // Waiting releases the lock, so blocked() and the destructor can get in. With no reader
        // this just polls every 50 ms.
        done_.wait_for(lock, std::chrono::milliseconds(50));
    }
}

} // namespace vantora::test
