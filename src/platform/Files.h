#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <limits>

namespace vantora {

// Finds `name` in `dir` without regard to letter case. Returns the existing path, or an
// empty string when no entry matches. An exact match wins over a case-folded one.
QString findInFolder(const QString& dir, const QString& name);
// The path with its last part resolved case-insensitively; the path as given when nothing matches.
QString resolveCase(const QString& path);
bool existsAnyCase(const QString& path);
// Deletes the file found case-insensitively (read-only files too). A missing file is success.
bool removeAnyCase(const QString& path, QString* error = nullptr);

// Permissions the program's files are written with (writeFileAtomically, AtomicFile.h).
inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions kNormalFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The bound of the files the program keeps for itself (Param.txt, Settings.ini): a larger one
// is not one of them.
inline constexpr qint64 kOwnFileLimit = qint64{1} << 20;
inline constexpr qint64 kNoFileLimit = std::numeric_limits<qint64>::max();

// Reads a plain file whole. It is opened without waiting, so a pipe never blocks, and refused
// with a message naming it ("Cannot read <path>: it is a pipe, not a file") when it is not a
// plain file or holds more than `maxBytes`.
bool readPlainFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error);
// "1 MB", "512 KB", "100 bytes": a file bound as messages give it.
QString fileLimitText(qint64 bytes);

// Windows-1252 text lines; CR LF or LF accepted. The file is found case-insensitively and read
// as readPlainFile reads it. Returns false (with a message) when it is missing or unreadable.
bool readTextLines(const QString& path, QStringList* lines, QString* error = nullptr, qint64 maxBytes = kNoFileLimit);
// The lines of Windows-1252 text (CR LF or LF; a last line without its end counts).
QStringList textLines(const QByteArray& bytes);
// Lines joined with CR LF after each, in Windows-1252.
QByteArray crlfText(const QStringList& lines);

} // namespace vantora
