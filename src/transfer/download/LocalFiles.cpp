/*
 * Local file steps of a download: the temporary name, moving a finished file over the archive,
 * removing unpacked files and checking a name before it becomes a local file. The functions share
 * no state.
 */
#include "transfer/download/LocalFiles.h"

#include "platform/FileMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantora::download {

QString partialPathFor(const QString& archivePath)
{
    return archivePath + QStringLiteral(".part");
}

bool replaceWithDownload(const QString& from, const QString& to, QString* error)
{
    // There is always either the old or the new file.
    if (const FileStatus moved = moveIntoPlace(from, to); !moved.ok()) {
        if (error)
            *error = QStringLiteral("The downloaded file could not be moved to %1: %2")
                         .arg(QFileInfo(to).fileName(), moved.reason());
        return false;
    }
    const QFileInfo target(to);
    const QString name = target.fileName();
    const QDir dir = target.dir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        // Only other spellings of the target go: with the target "VANT012.zip", "vant012.ZIP" is
        // removed and the target itself stays.
        if (entry != name && entry.compare(name, Qt::CaseInsensitive) == 0) {
            QFile stale(dir.filePath(entry));
            // Each copy is made writable for its owner first, and a failed removal is passed over,
            // so the move still counts as done.
            stale.setPermissions(stale.permissions() | QFileDevice::WriteOwner);
            stale.remove();
        }
    }
    return true;
}

QStringList removeUnpackedFiles(const QStringList& paths)
{
    QStringList stayed;
    for (const QString& path : paths) {
        QFile file(path);
        // The name itself goes, never what a link there leads to.
        if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
            continue;
        if (!file.remove())
            stayed << QStringLiteral("%1: %2").arg(path, file.errorString());
    }
    return stayed;
}

bool isPlainFileName(const QString& name)
{
    // Any ".." inside is refused, so "a..b" fails as well as "..".
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        // Refuses C0 controls, DEL and C1 controls from 0x80 to 0x9f.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f ||
            (c.unicode() >= 0x80 && c.unicode() < 0xa0))
            return false;
    }
    return true;
}

} // namespace vantora::download
