/*
 * Wraps one file descriptor through create, write, optional mode and date changes, and finish;
 * create and the destructor first close any file still open, so one NewFile holds at most one
 * descriptor.
 */
#include "platform/NewFile.h"

#include "platform/FileWrites.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

NewFile::~NewFile()
{
    abandon();
}

FileStatus NewFile::create(const QString& path, mode_t mode, Existing existing)
{
    abandon();
    // With O_CREAT, O_EXCL makes the open fail with EEXIST when anything already stands at the
    // path.
    const int how = existing == Existing::Emptied ? O_TRUNC : O_EXCL;
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | how, mode);
    return fd_ >= 0 ? FileStatus() : FileStatus::ofErrno(errno);
}

FileStatus NewFile::write(const char* data, size_t size)
{
    if (fd_ < 0)
        return FileStatus::ofErrno(EBADF);
    return writeAll(fd_, data, size);
}

FileStatus NewFile::setMode(mode_t mode)
{
    return ::fchmod(fd_, mode) == 0 ? FileStatus() : FileStatus::ofErrno(errno);
}

FileStatus NewFile::setModified(time_t seconds)
{
    // UTIME_OMIT leaves the access time as it is; only the modification time changes, to whole
    // seconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    return ::futimens(fd_, times) == 0 ? FileStatus() : FileStatus::ofErrno(errno);
}

FileStatus NewFile::finish()
{
    if (fd_ < 0)
        return FileStatus::ofErrno(EBADF);
    const int fd = fd_;
    // Cleared before the sync, so that a failure leaves nothing for abandon or the destructor to
    // close again.
    fd_ = -1;
    // A failed close of a written file is a failed write.
    const bool synced = fileCalls().sync(fd) == 0;
    // Kept before close, which may overwrite errno.
    const int syncError = errno;
    if (::close(fd) != 0 && synced)
        return FileStatus::ofErrno(errno);
    return synced ? FileStatus() : FileStatus::ofErrno(syncError);
}

void NewFile::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

} // namespace vantora
