#include "platform/AtomicFile.h"

#include "platform/FileKind.h"
#include "platform/FileWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

namespace {

// A temporary file of its own beside `target`: ".<name>.<random>", opened for writing only.
int makeTemp(const QString& target, mode_t mode, QString* temp)
{
    const QFileInfo fi(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("%1/.%2.%3")
                                 .arg(fi.path(), fi.fileName())
                                 .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            *temp = name;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

AtomicFile::AtomicFile(const QString& path) : path_(path) {}

AtomicFile::AtomicFile(const QString& path, QFileDevice::Permissions permissions)
    : path_(path), permissions_(permissions)
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail(const QString& reason, QString* error, int number)
{
    if (reason_.isEmpty()) {
        reason_ = reason;
        errorNumber_ = number;
    }
    discard();
    if (error)
        *error = QStringLiteral("Cannot write %1: %2").arg(namedFile(path_, target_.isEmpty() ? path_ : target_), reason_);
    return false;
}

bool AtomicFile::failWithErrno(QString* error)
{
    const int number = errno;
    return fail(systemReason(number), error, number);
}

void AtomicFile::discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.isEmpty())
        ::unlink(QFile::encodeName(temp_).constData());
    temp_.clear();
}

bool AtomicFile::open(QString* error)
{
    discard();
    reason_.clear();
    errorNumber_ = 0;
    target_.clear();
    QString why;
    if (path_.isEmpty())
        return fail(QStringLiteral("no file name given"), error);
    QString target;
    errno = 0;
    if (!resolveLinks(path_, &target, &why))
        return fail(why, error, errno);
    target_ = target;

    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(target_).constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return failWithErrno(error);
    if (exists && !(why = notPlainReason(st.st_mode)).isEmpty())
        return fail(why, error);
    // A new file without given permissions is made as any new file (the umask applies);
    // otherwise it stays owner-only until commit() gives it its permissions.
    mode_.reset();
    if (permissions_)
        mode_ = fileMode(*permissions_);
    else if (exists)
        mode_ = st.st_mode & 07777;
    fd_ = makeTemp(target_, mode_ ? 0600 : 0666, &temp_);
    if (fd_ < 0) {
        const int e = errno;
        temp_.clear();
        return fail(systemReason(e), error, e);
    }
    return true;
}

bool AtomicFile::write(const char* data, qsizetype size)
{
    if (fd_ < 0 || !reason_.isEmpty())
        return false;
    QString why;
    if (writeAll(fd_, data, static_cast<size_t>(size), &why))
        return true;
    errorNumber_ = errno;
    reason_ = why;
    return false;
}

bool AtomicFile::commit(QString* error)
{
    if (fd_ < 0)
        return fail(reason_.isEmpty() ? QStringLiteral("it was not opened") : reason_, error);
    if (!reason_.isEmpty())
        return fail(reason_, error);
    if ((mode_ && ::fchmod(fd_, *mode_) != 0) || ::fsync(fd_) != 0)
        return failWithErrno(error);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return failWithErrno(error);
    if (std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0)
        return failWithErrno(error);
    temp_.clear();
    QString why;
    if (!syncFolder(QFileInfo(target_).path(), &why))
        return fail(why, error, errno);
    return true;
}

void AtomicFile::cancel()
{
    discard();
}

namespace {

bool writeWhole(AtomicFile& file, const QByteArray& bytes, QString* error)
{
    if (!file.open(error))
        return false;
    file.write(bytes); // a failed write is reported by commit()
    return file.commit(error);
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    AtomicFile file(path);
    return writeWhole(file, bytes, error);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions,
                         QString* error)
{
    AtomicFile file(path, permissions);
    return writeWhole(file, bytes, error);
}

} // namespace vantora
