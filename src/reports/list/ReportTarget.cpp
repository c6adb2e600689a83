#include "reports/list/ReportTarget.h"

#include "platform/FileKind.h"
#include "platform/Home.h"
#include "platform/OwnFiles.h"
#include "reports/list/ReportList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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

bool isListed(const QString& path)
{
    for (const QString& entry : readReportList())
        if (sameFile(localReportPath(entry), path))
            return true;
    return false;
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// How a message shows a name with control characters: each as its code, "<0A>".
QString visibleName(const QString& name)
{
    QString shown;
    for (const QChar c : name)
        shown += isControl(c) ? QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper()
                     : QString(c);
    return shown;
}

} // namespace

ReportTarget checkReportTarget(const QString& typed)
{
    const QString path = typed.trimmed();
    const QString shown = QDir::toNativeSeparators(path);
    // The report list keeps one name a line, and the system ends a name at a NUL.
    if (std::any_of(path.begin(), path.end(), isControl))
        return {ReportTarget::Refused,
                QStringLiteral("The file name %1 holds a control character (shown here by its code, as <0A>), "
                               "which a report's name may not hold. Type the name again.")
                    .arg(visibleName(shown))};
    // Judged by the file the path leads to: a link is only another name for it.
    QString target, why;
    if (!resolveLinks(path, &target, &why))
        return {ReportTarget::Refused, QStringLiteral("%1 cannot hold a report: %2.").arg(shown, why)};
    const bool isLink = target != path;
    const QFileInfo fi(target);
    if (fi.isDir())
        return {ReportTarget::Refused, QStringLiteral("%1 is a folder. Give the path of a report file.").arg(shown)};
    // Through a link the message names where it leads: the clerk removes the link, not the file.
    if (ownFileClash(target) != OwnFileClash::None)
        return {ReportTarget::Refused,
                isLink ? QStringLiteral("%1 leads to %2, one of the program's own files, and cannot hold a report. "
                                        "Remove the link or give another name.")
                             .arg(shown, QDir::toNativeSeparators(canonicalPath(target)))
                       : QStringLiteral("%1 is one of the program's own files and cannot hold a report.").arg(shown)};
    if (!fi.exists())
        return {};
    // A link out of the home leads to another program's file, whatever either name is.
    const bool outsideHome = !liesIn(target, Home::root());
    if (isLink && outsideHome)
        return {ReportTarget::Ask, QStringLiteral("%1 is a link to %2, a file outside the program's folder. Replace it?")
                                       .arg(shown, QDir::toNativeSeparators(target))};
    if (isReportName(fi.fileName()) || isListed(target))
        return {};
    return {ReportTarget::Ask,
            QStringLiteral("%1 already exists and is not a report of this program. Replace it?").arg(shown)};
}

} // namespace vantora::reports
