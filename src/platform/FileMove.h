#pragma once
#include "platform/FileStatus.h"

#include <QString>

namespace vantora {

// Renames `from` to `to` in one step: a file at `to` is replaced, so there is always either the
// old or the new one. Both lie on one file system.
FileStatus renameFile(const QString& from, const QString& to);

// Syncs a folder, so that a file made or renamed in it outlasts a power cut. A file system that
// cannot sync folders (EINVAL) is taken as it is.
FileStatus syncFolder(const QString& folder);

// Gives the file `from` a second name `to` on the same file system (a hard link), so that it is
// kept under `to` whatever later takes the place of `from`. A file at `to` is never replaced
// (EEXIST).
FileStatus linkFile(const QString& from, const QString& to);

// Moves the file `from` into the place of `to` (renameFile), then syncs the folder of `to`, and
// that of `from` when it is another.
FileStatus moveIntoPlace(const QString& from, const QString& to);

} // namespace vantora
