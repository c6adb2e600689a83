#include "reports/list/ReportList.h"

#include "platform/Files.h"
#include "platform/Home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vantora::reports {

namespace {

bool makeListFolder(QString* error)
{
    const QString folder = QFileInfo(reportListPath()).path();
    if (QFileInfo(folder).isDir())
        return true;
    if (QDir().mkpath(folder) && QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return true;
    if (error)
        *error = QStringLiteral("Cannot create the folder %1 for the report list.").arg(folder);
    return false;
}

bool readListFile(QStringList* lines, QString* error)
{
    lines->clear();
    if (!existsAnyCase(reportListPath()))
        return true;
    return readTextLines(reportListPath(), lines, error);
}

} // namespace

QString reportListPath()
{
    return Home::fromWindowsPath(QStringLiteral("C:\\VBTEMP\\RecPrnFile.txt"));
}

bool recordReport(const QString& reportPath, QString* error)
{
    if (!makeListFolder(error))
        return false;
    QStringList lines;
    if (!readListFile(&lines, error))
        return false;
    // The viewer stops at the first empty line: a new entry goes before it, to be listed newest.
    const qsizetype firstEmpty = lines.indexOf(QString());
    lines.insert(firstEmpty >= 0 ? firstEmpty : lines.size(), reportPath.trimmed());
    return writeFileAtomic(resolveCase(reportListPath()), crlfText(lines), kOwnerOnly, error);
}

QStringList readReportList()
{
    QStringList lines;
    if (!readListFile(&lines, nullptr))
        return {};
    const qsizetype firstEmpty = lines.indexOf(QString());
    return firstEmpty >= 0 ? lines.mid(0, firstEmpty) : lines;
}

bool clearReportList(QString* error)
{
    if (!makeListFolder(error))
        return false;
    return writeFileAtomic(resolveCase(reportListPath()), QByteArray(), kOwnerOnly, error);
}

QString localReportPath(const QString& path)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:\\\\"));
    const QString p = path.trimmed();
    if (p.isEmpty())
        return p;
    if (drive.match(p).hasMatch())
        return Home::fromWindowsPath(p);
    return QFileInfo(p).isAbsolute() ? p : Home::file(p);
}

} // namespace vantora::reports
