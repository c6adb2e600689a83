/*
 * Finds files without regard to letter case, and reads and writes the Windows-1252 line text the
 * program keeps. Each function that takes a path looks up only its last part with findInFolder, so
 * the folders above it must match as given. readTextLines chains resolveCase, readPlainFile and
 * textLines. crlfText ends every line so that textLines splits the bytes back at the same places.
 */
#include "platform/Files.h"

#include "platform/FileKind.h"
#include "platform/FileWrites.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantora {

// The exact path is tried first, which saves listing the folder. Otherwise the first entry in
// QDir's listing that equals `name` case-insensitively wins, so when several entries differ only
// in case, the listing decides which one is returned.
QString findInFolder(const QString& dir, const QString& name)
{
    const QString exact = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    // Folders, hidden and system entries are listed too, so a folder or a dot-file can match as
    // well as a plain file.
    const QStringList entries =
        QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir + QLatin1Char('/') + e;
    }
    return {};
}

QString resolveCase(const QString& path)
{
    const QFileInfo fi(path);
    const QString found = findInFolder(fi.path(), fi.fileName());
    return found.isEmpty() ? path : found;
}

bool existsAnyCase(const QString& path)
{
    const QFileInfo fi(path);
    return !findInFolder(fi.path(), fi.fileName()).isEmpty();
}

bool removeAnyCase(const QString& path, QString* error)
{
    const QFileInfo fi(path);
    const QString found = findInFolder(fi.path(), fi.fileName());
    if (found.isEmpty())
        return true;
    QFile f(found);
    // The owner is given write permission first so that a read-only file can be deleted; if
    // remove() then fails, the changed permissions stay.
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
    if (f.remove())
        return true;
    if (error)
        *error = QStringLiteral("Cannot delete %1: %2").arg(found, f.errorString());
    return false;
}

bool readPlainFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, reason);
        return false;
    };
    bytes->clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(systemReason(errno));
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat st {};
    // The checks use fstat on the descriptor already opened, so the object that is checked is the
    // same one that is read.
    if (::fstat(fd, &st) != 0)
        return fail(systemReason(errno));
    if (const QString why = notPlainReason(st.st_mode); !why.isEmpty())
        return fail(why);
    const QString tooLarge = QStringLiteral("it is larger than %1").arg(fileLimitText(maxBytes));
    if (st.st_size > maxBytes)
        return fail(tooLarge);
    // Read to the end, which for a file that grows meanwhile is never past the bound.
    bytes->resize(static_cast<qsizetype>(st.st_size));
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes->size()) {
            if (filled > maxBytes)
                return fail(tooLarge);
            // The buffer grows by at most 64 KiB and never past maxBytes, plus one byte; that
            // extra byte is how a file longer than the bound shows itself. With maxBytes 1 MB and
            // a file of exactly 1 MB, the buffer grows by 1. A read of 0 then ends the loop with
            // success, while a read of 1 makes filled 1 MB + 1 and the next pass fails.
            bytes->resize(filled + std::min<qint64>(qint64{1} << 16, maxBytes - filled) + 1);
        }
        const ssize_t n = ::read(fd, bytes->data() + filled, static_cast<size_t>(bytes->size() - filled));
        // A read cut off by a signal is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(systemReason(errno));
        if (n == 0)
            break;
        filled += n;
    }
    // The unused slack is dropped, which also covers a file that shrank below its stat size.
    bytes->resize(filled);
    if (filled > maxBytes)
        return fail(tooLarge);
    return true;
}

QString fileLimitText(qint64 bytes)
{
    // For example, 1048576 gives "1 MB", 524288 gives "512 KB", and 1536 gives "1536 bytes"
    // because it is no whole number of KB.
    if (bytes >= (qint64{1} << 20) && bytes % (qint64{1} << 20) == 0)
        return QStringLiteral("%1 MB").arg(bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes >> 10);
    return QStringLiteral("%1 bytes").arg(bytes);
}

bool readTextLines(const QString& path, QStringList* lines, QString* error, qint64 maxBytes)
{
    QByteArray all;
    // On failure `lines` is left as it was.
    if (!readPlainFile(resolveCase(path), maxBytes, &all, error))
        return false;
    *lines = textLines(all);
    return true;
}

QStringList textLines(const QByteArray& all)
{
    QStringList lines;
    qsizetype start = 0;
    // The loop stops once start reaches the end, so a final LF adds no empty line. "a\r\nb\n"
    // gives ["a","b"], "a\n\nb" gives ["a","","b"], and empty bytes give no lines.
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        qsizetype stop = end;
        // Only one CR just before the LF, or before the end, is dropped; a CR elsewhere in a line
        // stays in its text.
        if (stop > start && all[stop - 1] == '\r')
            --stop;
        lines.append(fromCp1252(all.mid(start, stop - start)));
        start = end + 1;
    }
    return lines;
}

QByteArray crlfText(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out += toCp1252(l);
        // Every line, the last one too, ends with CR LF; an empty list gives empty bytes.
        out += "\r\n";
    }
    return out;
}

} // namespace vantora
