#include "platform/OwnFiles.h"

#include "platform/AtomicFile.h"
#include "platform/FileKind.h"
#include "platform/FileLock.h"
#include "platform/Home.h"
#include "platform/Settings.h"

#include <QFileInfo>

namespace vantora {

QString reportListFile()
{
    return Home::fromWindowsPath(QStringLiteral("C:\\VBTEMP\\RecPrnFile.txt"));
}

QStringList ownFiles()
{
    return {Home::file(QStringLiteral("Param.txt")), AppSettings::path(), Home::file(QStringLiteral("QM.txt")),
            reportListFile(), HomeLock::path()};
}

OwnFileClash ownFileClash(const QString& target, const QString& self)
{
    if (liesIn(target, Home::data()))
        return OwnFileClash::InData;
    const QString selfPath = self.isEmpty() ? QString() : QFileInfo(self).absoluteFilePath();
    for (const QString& own : ownFiles()) {
        // An own file is compared by its name with the one being written, so that its own link
        // does not count against it.
        if (!selfPath.isEmpty() && own.compare(selfPath, Qt::CaseInsensitive) == 0)
            continue;
        if (sameFile(target, own))
            return OwnFileClash::OwnFile;
    }
    return OwnFileClash::None;
}

namespace {

// A hard link is another name of the same file, and nothing tells where that name is: it may be
// a database of DATA. The report list is added to in place, and every own file is read as the
// program's own, so one with a second name is neither read nor written.
bool sharesItsFile(const QString& path, const QString& target, QString* error)
{
    const nlink_t names = nameCount(target);
    if (names <= 1)
        return false;
    if (error)
        *error = QStringLiteral("%1 has another name elsewhere: it is one of %2 links to the same file, and the "
                                "program does not share its own files. Remove %3, or put a copy of its own in its "
                                "place.")
                     .arg(namedFile(path, target), QString::number(names), path);
    return true;
}

} // namespace

bool checkOwnFile(const QString& path, QString* error)
{
    QString target;
    // A link that leads nowhere is for the reader or writer to refuse, in its own words.
    if (!resolveLinks(path, &target, nullptr))
        return true;
    const OwnFileClash clash = ownFileClash(target, path);
    if (clash == OwnFileClash::None)
        return !sharesItsFile(path, target, error);
    if (error) {
        const QString leadsTo = canonicalPath(target);
        *error = clash == OwnFileClash::InData
                     ? QStringLiteral("%1 leads to %2 in the data folder, which holds the branch's databases: the "
                                      "program does not use it there. Remove the link that leads there.")
                           .arg(path, leadsTo)
                     : QStringLiteral("%1 leads to %2, another of the program's own files: the program does not use "
                                      "the one for the other. Remove the link that leads there.")
                           .arg(path, leadsTo);
    }
    return false;
}

bool writeOwnFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions, QString* error)
{
    return checkOwnFile(path, error) && writeFileAtomically(path, bytes, permissions, error);
}

} // namespace vantora
