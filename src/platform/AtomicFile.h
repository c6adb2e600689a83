#pragma once
#include "platform/FileStatus.h"
#include "platform/NewFile.h"
#include "platform/TemporaryFiles.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

namespace vantora {

// The one way the program replaces a file: whole or not at all.
//
// The bytes go to a temporary file beside the target (".<name>.vantora-<6 hex digits>", recorded
// in the home while it exists: TemporaryFiles.h), streamed as a NewFile. commit() puts it in
// place only when every write succeeded: it syncs the file to the disk and moves it into the
// target's place (moveIntoPlace: renamed, the folder synced), checking each step. Until then,
// and whenever anything fails (a full disk included), the target stays exactly as it was and no
// temporary file is left behind.
//
// The target is the file the path stands for: a symbolic link is followed (the link stays, the
// file it leads to is replaced), and a link that leads nowhere is refused. Only a plain file is
// ever replaced: a folder, a device or a pipe in its place is refused.
//
// Failures are messages that name the file and give the system's reason:
// "Cannot write /home/x/Param.txt: No space left on device".
//
//     AtomicFile file(path);
//     if (!file.open(&error)) ...
//     file.write(bytes);              // as often as needed; a failure is kept for commit()
//     if (!file.commit(&error)) ...   // dropping the object instead discards the new file
class AtomicFile {
public:
    // The new file takes the permissions of the file it replaces, or for a new file those of
    // any new file (read-write for all, less the umask).
    explicit AtomicFile(const QString& path);
    // The new file takes `permissions`, whatever the old file had.
    AtomicFile(const QString& path, QFileDevice::Permissions permissions);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Finds the target and makes the temporary file. False, with the message, when the target
    // cannot be replaced or the temporary file cannot be made.
    bool open(QString* error);
    // Appends bytes to the new file. False once any write has failed (or the file is not
    // open); the first failure's reason is kept and commit() reports it.
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Puts the new file in place of the target. False, with the message, when anything failed:
    // the target is then as it was.
    bool commit(QString* error);

    // Drops the new file now (the object may live on); the target stays as it was. A failure kept
    // for commit() stays.
    void discard();

    const QString& path() const { return path_; }
    // The file that commit() replaces (links followed); known once open() succeeded.
    const QString& target() const { return target_; }
    // The reason of the first failure ("No space left on device"); empty while none.
    const QString& errorString() const { return status_.reason(); }
    // The first failure, its message naming the file; success while none.
    FileStatus status() const;

private:
    bool fail(const FileStatus& status, QString* error);

    QString path_;
    std::optional<QFileDevice::Permissions> permissions_;
    QString target_;
    QString temp_;
    TemporaryRecord record_; // of temp_
    NewFile file_;
    std::optional<unsigned> mode_; // given to the new file at commit(); none: as it was made
    FileStatus status_; // the first failure
};

// Writes `bytes` as the whole file at `path` through an AtomicFile (permissions as it keeps them,
// or the given ones). False, with the message, when anything failed; the old file then stays.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions,
                         QString* error);
// The same, the failure with its error number.
FileStatus writeFileAtomically(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions);

} // namespace vantora
