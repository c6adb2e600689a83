#pragma once
#include "platform/FileStatus.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace vantora {

class AtomicFile;

// Bytes kept on the disk for a while rather than in memory, until it is known where they go: a
// file without a name (made owner-only in a folder and unlinked at once, so that nothing is left
// behind whatever becomes of the program), written as they come, then copied out in pieces.
//
//     SpoolFile spool;
//     spool.create(folder);
//     spool.write(piece);              // as often as needed
//     spool.copyTo(file);              // an AtomicFile opened on the target
class SpoolFile {
public:
    SpoolFile() = default;
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // Makes the file in `folder`; its message names the folder.
    FileStatus create(const QString& folder);
    // Appends all `size` bytes; its message names the folder.
    FileStatus write(const char* data, size_t size);
    int64_t size() const { return size_; }
    // Writes everything written so far to `to`, piece by piece. A failed read is returned; a
    // failed write is kept by `to`, whose commit reports it.
    FileStatus copyTo(AtomicFile& to) const;

private:
    int fd_ = -1;
    QString folder_;
    int64_t size_ = 0;
};

} // namespace vantora
