#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "platform/FileCalls.h"
#include "platform/FileStatus.h"

#include <cstddef>

#include <sys/types.h>

namespace vantora {

// Writes that say why they failed in the system's own words ("No space left on device").
// Qt's file classes say "Unknown error" when a write stops short, as on a full disk.

// The mode bits of Qt's permission flags (ReadOwner | WriteOwner -> 0600).
mode_t fileMode(QFileDevice::Permissions permissions);

// Writes all `size` bytes to the open file descriptor `fd`, going on after short writes. The
// file layer's own (NewFile, AtomicFile and the functions here); nothing else writes to a
// descriptor.
FileStatus writeAll(int fd, const char* data, size_t size);

// Copies the file `from` to the new file `to`, which takes the permissions of `from` and is
// flushed to the disk. On failure `to` is removed and `error` names the file that failed and
// the system's reason ("cannot write VANT012.mdb.building: No space left on device").
bool copyFile(const QString& from, const QString& to, QString* error);

// Appends `bytes` to the plain file at `path` in one write and syncs it; a missing file is made
// with `permissions`. A link is followed, and anything but a plain file (a folder, a device, a
// pipe) is refused. On failure the file is cut back to the length it had, and `error` names it
// with the system's reason ("Cannot write /x/list.txt: No space left on device").
FileStatus appendToFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions);
bool appendToFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions, QString* error);

} // namespace vantora
