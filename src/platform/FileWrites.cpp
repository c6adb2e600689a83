/*
 * Writes files so that a failure leaves them as they were: copies go through NewFile and are
 * removed on failure, appends are synced or truncated back, and a new file's folder is synced.
 * Writes and syncs go through the shared call table.
 */
#include "platform/FileWrites.h"

#include "platform/FileKind.h"
#include "platform/FileMove.h"
#include "platform/NewFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

mode_t fileMode(QFileDevice::Permissions permissions)
{
    const auto p = static_cast<unsigned>(permissions.toInt());
    // Qt keeps owner, group and other bits in hex digits 3, 1 and 0; each moves to its octal place
    // and Qt's user digit is dropped: ReadOwner|WriteOwner|ReadGroup (0x6040) gives 0640.
    return static_cast<mode_t>((((p >> 12) & 7u) << 6) | (((p >> 4) & 7u) << 3) | (p & 7u));
}

namespace {

// Closes the descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; a failed close of a written file is a failed write.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        // fd_ is cleared first so the destructor does not close the descriptor again, whatever
        // close returns.
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

} // namespace

// A short write moves on by what was written and an interrupted call is tried again; any other
// error ends the loop, leaving what was written in place.
FileStatus writeAll(int fd, const char* data, size_t size)
{
    const auto write = fileCalls().write;
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FileStatus::ofErrno(errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return {};
}

bool copyFile(const QString& from, const QString& to, QString* error)
{
    const QString fromName = QFileInfo(from).fileName();
    const QString toName = QFileInfo(to).fileName();
    auto fail = [&](const QString& verb, const QString& name, int code) {
        if (error)
            *error = QStringLiteral("cannot %1 %2: %3").arg(verb, name, systemReason(code));
        return false;
    };

    Descriptor in(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    // The errno of the failed open or fstat becomes the reason.
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0)
        return fail(QStringLiteral("read"), fromName, errno);
    NewFile out;
    // The copy takes the source's permission bits, special bits included.
    if (const FileStatus made = out.create(to, st.st_mode & 07777, NewFile::Existing::Refused); !made.ok())
        return fail(QStringLiteral("write"), toName, made.number());

    // The source is read in 1 MiB blocks until read returns 0.
    std::vector<char> buffer(size_t{1} << 20);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = fail(QStringLiteral("read"), fromName, errno);
            break;
        }
        if (n == 0)
            break;
        if (const FileStatus written = out.write(buffer.data(), static_cast<size_t>(n)); !written.ok()) {
            ok = fail(QStringLiteral("write"), toName, written.number());
            break;
        }
    }
    // finish runs only when every block was written; after an earlier failure the default success
    // leaves the first reason standing.
    if (const FileStatus finished = ok ? out.finish() : FileStatus(); !finished.ok())
        ok = fail(QStringLiteral("write"), toName, finished.number());
    if (!ok)
        QFile::remove(to);
    return ok;
}

FileStatus appendToFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    QString target;
    QString why;
    const auto fail = [&](const FileStatus& status) {
        // Once resolved, the message names the link together with the file it leads to.
        return status.named(QStringLiteral("Cannot write"), namedFile(path, target.isEmpty() ? path : target));
    };
    if (!resolveLinks(path, &target, &why))
        return fail(FileStatus::refused(why));
    const QByteArray native = QFile::encodeName(target);
    // Looked at before opening: opening a folder or a device is no way to find out what it is.
    struct stat st {};
    // Also decides at the end whether the folder needs a sync for the new name.
    const bool existed = ::stat(native.constData(), &st) == 0;
    if (existed && !(why = notPlainReason(st.st_mode)).isEmpty())
        return fail(FileStatus::refused(why));
    // O_NONBLOCK keeps the open from waiting on a pipe put there since the stat; the fstat below
    // checks what was really opened.
    Descriptor file(::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                           fileMode(permissions)));
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0)
        return fail(FileStatus::ofErrno(errno));
    if (!(why = notPlainReason(st.st_mode)).isEmpty())
        return fail(FileStatus::refused(why));
    // The size before writing, which a failure truncates back to.
    const off_t oldSize = st.st_size;
    FileStatus status = writeAll(file.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
    if (status.ok() && fileCalls().sync(file.get()) != 0)
        status = FileStatus::ofErrno(errno);
    if (!status.ok()) {
        // A part written is taken back, so the file ends where it ended.
        if (::ftruncate(file.get(), oldSize) == 0)
            fileCalls().sync(file.get());
        return fail(status);
    }
    // A failed close counts as a failed write.
    if (!file.close())
        return fail(FileStatus::ofErrno(errno));
    // A new file's name must outlast a power cut as well.
    if (!existed)
        status = syncFolder(QFileInfo(target).path());
    // On success this returns the status unchanged, since named() alters only failures.
    return fail(status);
}

bool appendToFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions, QString* error)
{
    // The named message reaches `error` only on failure.
    const FileStatus status = appendToFile(path, bytes, permissions);
    if (!status.ok() && error)
        *error = status.message();
    return status.ok();
}

} // namespace vantora
