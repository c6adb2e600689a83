/*
 * Implements AtomicFile. open() resolves the real target and makes a recorded temporary file
 * beside it, write() streams into it, and commit() sets the mode, finishes the file and moves it
 * into place. status_ keeps only the first failure. fail() stores it, discards the temporary and
 * fills the caller's message, so every failing path ends in the same clean-up. The destructor also
 * calls discard(), so an object that is never committed leaves no temporary file.
 */
#include "platform/AtomicFile.h"

#include "platform/FileKind.h"
#include "platform/FileMove.h"
#include "platform/FileWrites.h"
#include "platform/TemporaryFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace vantora {

namespace {

// A temporary file of its own beside `target`, made new for writing only, and recorded in the home
// before it is made, so that the next start removes it should the program be killed meanwhile.
FileStatus makeTemp(const QString& target, mode_t mode, NewFile& file, QString* temp, TemporaryRecord* record)
{
    // Starting from EEXIST makes the loop run at least once. It retries only while a fresh name
    // collides with an existing file, up to 100 names, and any other failure stops it at once.
    FileStatus made = FileStatus::ofErrno(EEXIST);
    for (int attempt = 0; attempt < 100 && made.number() == EEXIST; ++attempt) {
        *temp = temporaryPathBeside(target);
        *record = TemporaryRecord(*temp);
        made = file.create(*temp, mode, NewFile::Existing::Refused);
    }
    if (!made.ok()) {
        temp->clear();
        // On failure no name or record is kept, so discard() removes nothing that belongs to
        // someone else.
        record->forget();
    }
    return made;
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

FileStatus AtomicFile::status() const
{
    return status_.named(QStringLiteral("Cannot write"), namedFile(path_, target_.isEmpty() ? path_ : target_));
}

bool AtomicFile::fail(const FileStatus& status, QString* error)
{
    // Only the first failure is kept, so a later one, such as commit() after a failed write,
    // cannot hide the real reason.
    if (status_.ok())
        status_ = status;
    discard();
    if (error)
        *error = this->status().message();
    return false;
}

void AtomicFile::discard()
{
    file_.abandon();
    if (!temp_.isEmpty())
        QFile::remove(temp_);
    temp_.clear();
    record_.forget();
}

bool AtomicFile::open(QString* error)
{
    // Reopening starts afresh: the earlier temporary is dropped and the kept failure is cleared.
    discard();
    status_ = {};
    target_.clear();
    QString why;
    if (path_.isEmpty())
        return fail(FileStatus::refused(QStringLiteral("no file name given")), error);
    QString target;
    errno = 0;
    if (!resolveLinks(path_, &target, &why))
        return fail(FileStatus::refused(why, errno), error);
    target_ = target;

    struct stat st {};
    const bool exists = ::stat(QFile::encodeName(target_).constData(), &st) == 0;
    // A failing stat is acceptable only when the target does not exist yet. Any other error stops
    // here.
    if (!exists && errno != ENOENT)
        return fail(FileStatus::ofErrno(errno), error);
    if (exists && !(why = notPlainReason(st.st_mode)).isEmpty())
        return fail(FileStatus::refused(why), error);
    // A new file without given permissions is made as any new file (the umask applies);
    // otherwise it stays owner-only until commit() gives it its permissions.
    mode_.reset();
    if (permissions_)
        mode_ = fileMode(*permissions_);
    else if (exists)
        mode_ = st.st_mode & 07777;
    // When mode_ is set, the temporary starts as 0600 and gets its mode at commit(), for example
    // 0644 copied from the old file. With no mode it is made 0666, and a umask of 022 leaves 0644.
    const FileStatus made = makeTemp(target_, mode_ ? 0600 : 0666, file_, &temp_, &record_);
    return made.ok() || fail(made, error);
}

bool AtomicFile::write(const char* data, qsizetype size)
{
    if (!file_.isOpen() || !status_.ok())
        return false;
    const FileStatus written = file_.write(data, static_cast<size_t>(size));
    if (written.ok())
        return true;
    status_ = written;
    return false;
}

bool AtomicFile::commit(QString* error)
{
    if (!status_.ok())
        return fail(status_, error);
    if (!file_.isOpen())
        return fail(FileStatus::refused(QStringLiteral("it was not opened")), error);
    FileStatus step = mode_ ? file_.setMode(*mode_) : FileStatus();
    if (step.ok())
        step = file_.finish();
    if (step.ok()) {
        step = moveIntoPlace(temp_, target_);
        // This checks for the temporary whatever the move reported. Once it is gone it must be
        // neither removed nor recorded, even if syncing the folder then failed.
        if (!QFileInfo::exists(temp_)) { // moved, though the folder may not have been synced
            temp_.clear();
            record_.forget();
        }
    }
    return step.ok() || fail(step, error);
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

FileStatus writeFileAtomically(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions)
{
    AtomicFile file(path, permissions);
    // The boolean result is dropped here, because status() carries the first failure together with
    // its error number.
    writeWhole(file, bytes, nullptr);
    return file.status();
}

} // namespace vantora
