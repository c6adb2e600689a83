/*
 * Renames, hard-links and syncs folders through the shared call table, so a test can make each
 * step fail. moveIntoPlace chains a rename with the folder syncs that make it outlast a power cut.
 */
#include "platform/FileMove.h"

#include "platform/FileCalls.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace vantora {

FileStatus renameFile(const QString& from, const QString& to)
{
    if (fileCalls().rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return FileStatus::ofErrno(errno);
    return {};
}

FileStatus linkFile(const QString& from, const QString& to)
{
    if (fileCalls().link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return FileStatus::ofErrno(errno);
    return {};
}

FileStatus syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FileStatus::ofErrno(errno);
    // errno matters only when the sync failed; EINVAL counts as done.
    const bool synced = fileCalls().sync(fd) == 0 || errno == EINVAL;
    // Taken before close, which may change errno.
    const int error = errno;
    ::close(fd);
    return synced ? FileStatus() : FileStatus::ofErrno(error);
}

FileStatus moveIntoPlace(const QString& from, const QString& to)
{
    FileStatus status = renameFile(from, to);
    const QString toFolder = QFileInfo(to).absolutePath();
    const QString fromFolder = QFileInfo(from).absolutePath();
    // Folders are synced only after a rename that worked, the target's first; the first failure is
    // the one returned.
    if (status.ok())
        status = syncFolder(toFolder);
    if (status.ok() && fromFolder != toFolder)
        status = syncFolder(fromFolder);
    return status;
}

} // namespace vantora
