/*
 * Spools bytes through a file that has no name. create opens a fresh owner-only file under a
 * random name and unlinks it at once, so only the descriptor keeps the file. write appends bytes
 * and adds them to size_, and copyTo reads exactly size_ bytes back by offset into an AtomicFile.
 */
#include "platform/SpoolFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileWrites.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace vantora {

namespace {

// What is read back at a time.
constexpr qsizetype kPiece = qsizetype{1} << 20;

} // namespace

SpoolFile::~SpoolFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileStatus SpoolFile::create(const QString& folder)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    folder_ = folder;
    size_ = 0;
    // Up to 100 names are tried; only an existing name (EEXIST) leads to another try, and any
    // other error is returned at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1/.spool.%2")
                                 .arg(folder)
                                 .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
        const QByteArray path = QFile::encodeName(name);
        // O_EXCL with O_NOFOLLOW makes open fail rather than take over a file or link already at
        // that name.
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ >= 0) {
            ::unlink(path.constData());
            return {};
        }
        if (errno != EEXIST)
            break;
    }
    return FileStatus::ofErrno(errno).named(QStringLiteral("Cannot write in"), folder);
}

FileStatus SpoolFile::write(const char* data, size_t size)
{
    const FileStatus written = fd_ >= 0 ? writeAll(fd_, data, size) : FileStatus::ofErrno(EBADF);
    if (!written.ok())
        return written.named(QStringLiteral("Cannot write in"), folder_);
    size_ += static_cast<int64_t>(size);
    return written;
}

FileStatus SpoolFile::copyTo(AtomicFile& to) const
{
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (int64_t at = 0; at < size_;) {
        // pread reads at an explicit offset, so the descriptor's position, left at the end by
        // write, is never used. EINTR retries the same piece.
        const ssize_t n = ::pread(fd_, piece.data(), static_cast<size_t>(std::min<int64_t>(kPiece, size_ - at)), at);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero bytes before size_ is reached is reported as EIO.
        if (n <= 0)
            return FileStatus::ofErrno(n < 0 ? errno : EIO).named(QStringLiteral("Cannot read back from"), folder_);
        if (!to.write(piece.constData(), n))
            return {};
        at += n;
    }
    return {};
}

} // namespace vantora
