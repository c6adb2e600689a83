#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

namespace vantora {

// Finds `name` in `dir` without regard to letter case. Returns the existing path, or an
// empty string when no entry matches. An exact match wins over a case-folded one.
QString findInFolder(const QString& dir, const QString& name);
// The path with its last part resolved case-insensitively; the path as given when nothing matches.
QString resolveCase(const QString& path);
bool existsAnyCase(const QString& path);
// Deletes the file found case-insensitively (read-only files too). A missing file is success.
bool removeAnyCase(const QString& path, QString* error = nullptr);

// Writes the whole file or nothing: a temporary file beside the target, flushed, then renamed.
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QFileDevice::Permissions perms,
                     QString* error = nullptr);
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kOwnerReadOnly = QFileDevice::ReadOwner;
inline constexpr QFileDevice::Permissions kNormalFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// Windows-1252 text lines; CR LF or LF accepted. The file is found case-insensitively.
// Returns false (with a message) when it is missing or unreadable.
bool readTextLines(const QString& path, QStringList* lines, QString* error = nullptr);
// Lines joined with CR LF after each, in Windows-1252.
QByteArray crlfText(const QStringList& lines);

} // namespace vantora
