#include "platform/Files.h"

#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vantora {

QString findInFolder(const QString& dir, const QString& name)
{
    const QString exact = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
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
    f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
    if (f.remove())
        return true;
    if (error)
        *error = QStringLiteral("Cannot delete %1: %2").arg(found, f.errorString());
    return false;
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QFileDevice::Permissions perms, QString* error)
{
    // A read-only target would refuse the rename on some file systems; the folder decides here.
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        f.cancelWriting();
        return false;
    }
    f.setPermissions(perms);
    if (!f.commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool readTextLines(const QString& path, QStringList* lines, QString* error)
{
    const QString found = resolveCase(path);
    QFile f(found);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray all = f.readAll();
    lines->clear();
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        qsizetype stop = end;
        if (stop > start && all[stop - 1] == '\r')
            --stop;
        lines->append(fromCp1252(all.mid(start, stop - start)));
        start = end + 1;
    }
    return true;
}

QByteArray crlfText(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out += toCp1252(l);
        out += "\r\n";
    }
    return out;
}

} // namespace vantora
