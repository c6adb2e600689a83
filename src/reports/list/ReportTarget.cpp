#include "reports/list/ReportTarget.h"

#include "platform/FileKind.h"
#include "platform/FileLock.h"
#include "platform/Home.h"
#include "platform/Settings.h"
#include "reports/list/ReportList.h"

#include <QDir>
#include <QFileInfo>

namespace vantora::reports {

namespace {

// The file names this program gives its reports.
bool isReportName(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("CMLEDGER.TXT"), QStringLiteral("BMLEDGER.TXT"),    QStringLiteral("FOLEDGER.TXT"),
        QStringLiteral("BFLEDGER.TXT"), QStringLiteral("FOCOMLEDGER.TXT"), QStringLiteral("MCXLEDGER.TXT"),
        QStringLiteral("LEDGER .TXT"),  QStringLiteral("CMDBS.TXT"),       QStringLiteral("BMDBS.TXT"),
        QStringLiteral("FODBS.TXT"),    QStringLiteral("CMCBS.TXT"),       QStringLiteral("BMCBS.TXT"),
        QStringLiteral("FOCBS.TXT"),    QStringLiteral("DBS.TXT"),         QStringLiteral("ADBS.TXT"),
        QStringLiteral("BFDBS.TXT"),    QStringLiteral("FOCDBS.TXT"),      QStringLiteral("MCXDBS.TXT"),
        QStringLiteral("BFCBS.TXT"),    QStringLiteral("FOCCBS.TXT"),      QStringLiteral("MCXCBS.TXT"),
        QStringLiteral("OpenQuery1.html"),
    };
    return names.contains(name, Qt::CaseInsensitive);
}

QString canonical(const QString& path)
{
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

bool sameFile(const QString& a, const QString& b)
{
    return canonical(a).compare(canonical(b), Qt::CaseInsensitive) == 0;
}

bool isListed(const QString& path)
{
    for (const QString& entry : readReportList())
        if (sameFile(localReportPath(entry), path))
            return true;
    return false;
}

} // namespace

ReportTarget checkReportTarget(const QString& typed)
{
    const QString path = typed.trimmed();
    const QString shown = QDir::toNativeSeparators(path);
    // Judged by the file the path leads to: a link is only another name for it.
    QString target, why;
    if (!resolveLinks(path, &target, &why))
        return {ReportTarget::Refused, QStringLiteral("%1 cannot hold a report: %2.").arg(shown, why)};
    const bool isLink = target != path;
    const QFileInfo fi(target);
    if (fi.isDir())
        return {ReportTarget::Refused, QStringLiteral("%1 is a folder. Give the path of a report file.").arg(shown)};
    const QString data = canonical(Home::data());
    const QString folder = canonical(fi.absolutePath());
    const bool inData = folder.compare(data, Qt::CaseInsensitive) == 0 ||
                        folder.startsWith(data + QLatin1Char('/'), Qt::CaseInsensitive);
    if (inData || sameFile(target, Home::file(QStringLiteral("Param.txt"))) || sameFile(target, AppSettings::path()) ||
        sameFile(target, reportListPath()) || sameFile(target, HomeLock::path()))
        return {ReportTarget::Refused,
                QStringLiteral("%1 is one of the program's own files and cannot hold a report.").arg(shown)};
    if (!fi.exists())
        return {};
    // A link out of the home leads to another program's file, whatever either name is.
    const QString home = canonical(Home::root()) + QLatin1Char('/');
    const bool outsideHome = !canonical(target).startsWith(home, Qt::CaseInsensitive);
    if (isLink && outsideHome)
        return {ReportTarget::Ask, QStringLiteral("%1 is a link to %2, a file outside the program's folder. Replace it?")
                                       .arg(shown, QDir::toNativeSeparators(target))};
    if (isReportName(fi.fileName()) || isListed(target))
        return {};
    return {ReportTarget::Ask,
            QStringLiteral("%1 already exists and is not a report of this program. Replace it?").arg(shown)};
}

} // namespace vantora::reports
