#pragma once
#include "platform/FileStatus.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

#include <sys/types.h>

namespace vantora {

// A new file written as a stream: made, written piece by piece, then synced and closed by
// finish(), each step checked. Dropped or abandoned unfinished, the file stays with what was
// written, unsynced. Failures carry the system's reason alone; the caller names the file.
//
//     NewFile file;
//     if (FileStatus s = file.create(path, 0600, NewFile::Existing::Emptied); !s.ok()) ...
//     file.write(bytes);   // as often as needed
//     file.finish();       // synced and closed
class NewFile {
public:
    // What becomes of a file already at the path: emptied and written anew, or the create refused
    // (EEXIST).
    enum class Existing { Emptied, Refused };

    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Makes the file; a new one takes `mode` less the umask.
    FileStatus create(const QString& path, mode_t mode, Existing existing);
    // Appends all `size` bytes, going on after short writes.
    FileStatus write(const char* data, size_t size);
    FileStatus write(const QByteArray& bytes) { return write(bytes.constData(), static_cast<size_t>(bytes.size())); }
    // Gives the file `mode` exactly, whatever the umask.
    FileStatus setMode(mode_t mode);
    // Dates the file's last change (seconds since 1970).
    FileStatus setModified(time_t seconds);
    // Syncs the file to the disk and closes it.
    FileStatus finish();
    // Closes without a sync: what was written stays as it is.
    void abandon();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace vantora
