#pragma once
#include <QString>

namespace vantora::db {

// What a database file is opened for.
enum class Use { Read, Write };

// Why the database at `path` cannot be used, in a sentence that names it; empty when nothing
// stands in the way. For reading: it does not exist, or it is a folder (a pipe, a device), not a
// database file. For writing, also: the file, or its folder (where the engine keeps its journal
// and a build its working copy), refuses this user's writes: it is read-only, it belongs to
// another user, or the system's reason (a read-only file system). A database that does not exist
// yet is checked for writing by its folder alone.
QString fileProblem(const QString& path, Use use);

} // namespace vantora::db
