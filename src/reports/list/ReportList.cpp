#include "reports/list/ReportList.h"

#include "platform/AtomicFile.h"
#include "platform/FileWrites.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/OwnFiles.h"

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

// The list grows by an entry a report: far beyond any real list, a file is not one.
constexpr qint64 kListLimit = qint64{16} << 20;

bool readListBytes(QByteArray* bytes, QString* error)
{
    bytes->clear();
    const QString file = resolveCase(reportListPath());
    // A list that leads into DATA or onto another file of the program is none.
    if (!checkOwnFile(file, error))
        return false;
    if (!existsAnyCase(reportListPath()))
        return true;
    return readPlainFile(file, kListLimit, bytes, error);
}

// Whether the text holds an empty line (which ends the list for its readers): a line end at
// the start or right after another, a CR between them allowed. One pass, as the list is looked
// through at every record.
bool hasEmptyLine(const QByteArray& text)
{
    const char* p = text.constData();
    const char* const end = p + text.size();
    bool lineStart = true;
    for (; p < end; ++p) {
        if (lineStart && (*p == '\n' || (*p == '\r' && (p + 1 == end || p[1] == '\n'))))
            return true;
        lineStart = *p == '\n';
    }
    return false;
}

} // namespace

QString reportListPath()
{
    return reportListFile();
}

bool recordReport(const QString& reportPath, QString* error)
{
    const FileStatus recorded = recordReport(reportPath);
    if (!recorded.ok() && error)
        *error = recorded.message();
    return recorded.ok();
}

FileStatus recordReport(const QString& reportPath)
{
    QString error;
    if (!makeListFolder(&error))
        return FileStatus::refused(error);
    QByteArray list;
    if (!readListBytes(&list, &error))
        return FileStatus::refused(error);
    const QString file = resolveCase(reportListPath());
    if (hasEmptyLine(list)) {
        // The viewer stops at the first empty line: a new entry goes before it, to be listed
        // newest, and the list is written anew.
        QStringList lines = textLines(list);
        lines.insert(lines.indexOf(QString()), reportPath.trimmed());
        return writeFileAtomically(file, crlfText(lines), kOwnerOnly);
    }
    // Otherwise the entry is only added at the end: the list is never written anew for it.
    QByteArray entry = crlfText({reportPath.trimmed()});
    if (!list.isEmpty() && !list.endsWith('\n'))
        entry.prepend("\r\n");
    return appendToFile(file, entry, kOwnerOnly);
}

QStringList readReportList()
{
    QByteArray list;
    if (!readListBytes(&list, nullptr))
        return {};
    const QStringList lines = textLines(list);
    const qsizetype firstEmpty = lines.indexOf(QString());
    return firstEmpty >= 0 ? lines.mid(0, firstEmpty) : lines;
}

bool clearReportList(QString* error)
{
    if (!makeListFolder(error))
        return false;
    return writeOwnFile(resolveCase(reportListPath()), QByteArray(), kOwnerOnly, error);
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
