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
// What a file of this mode (links followed) is: "a plain file", "a folder", "a device", "a pipe",
// "a socket", or "not a plain file".
QString kindName(mode_t mode);
// A file's permission bits as the system writes them, in octal: "0600".
QString permissionText(mode_t mode);

// How a message names a file: the path, with the file a link leads to when it is one.
QString namedFile(const QString& path, const QString& target);

// The path with every link on the way followed; the absolute path when it does not exist.
QString canonicalPath(const QString& path);
// Whether two paths lead to the same file (letter case aside, as the program finds names).
bool sameFile(const QString& a, const QString& b);
// Whether the file `path` lies in the folder `folder` or below it (links followed on both).
bool liesIn(const QString& path, const QString& folder);
// How many names the plain file at `path` has (its hard links, links followed); 0 for anything
// else (a folder counts its subfolders there) or nothing at all.
nlink_t nameCount(const QString& path);

} // namespace vantora
