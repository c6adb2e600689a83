#pragma once
#include <QString>

#include <sys/types.h>

namespace vantora {

// What a path leads to, and why it cannot be taken for a plain file.

// The file that `path` stands for: the path itself, or for a symbolic link the file the link
// leads to (through every link of a chain). False, with `why` saying so, for a link that leads
// nowhere. A path that does not exist stands for itself.
bool resolveLinks(const QString& path, QString* target, QString* why);

// Why a file of this mode is not taken for a plain file ("it is a pipe, not a file"); empty
// for a plain file.
QString notPlainReason(mode_t mode);

// How a message names a file: the path, with the file a link leads to when it is one.
QString namedFile(const QString& path, const QString& target);

} // namespace vantora
