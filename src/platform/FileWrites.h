#pragma once
#include <QString>

#include <cstddef>

namespace vantora {

// Writes that say why they failed in the system's own words ("No space left on device").
// Qt's file classes say "Unknown error" when a write stops short, as on a full disk.

// Writes all `size` bytes to the open file descriptor `fd`, going on after short writes. On
// failure `why` holds the system's reason.
bool writeAll(int fd, const char* data, size_t size, QString* why);

// Copies the file `from` to the new file `to`, which takes the permissions of `from` and is
// flushed to the disk. On failure `to` is removed and `error` names the file that failed and
// the system's reason ("cannot write VANT012.mdb.building: No space left on device").
bool copyFile(const QString& from, const QString& to, QString* error);

} // namespace vantora
