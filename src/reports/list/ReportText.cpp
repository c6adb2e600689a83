/*
 * Reads a report file into one LF-joined text and decides what the report viewer shows for a path.
 * A file gives its text, and a folder gives its entries. Anything else keeps the default NotThere.
 */
#include "reports/list/ReportText.h"

#include "platform/Files.h"

#include <QDir>
#include <QFileInfo>

namespace vantora::reports {

bool readReportText(const QString& localPath, QString* text, QString* error)
{
    QStringList lines;
    if (!readTextLines(localPath, &lines, error))
        return false;
    *text = lines.join(QLatin1Char('\n'));
    return true;
}

ReportView viewOfPath(const QString& localPath)
{
    const QFileInfo fi(localPath);
    ReportView view;
    if (fi.isFile()) {
        QString error;
        // If the read fails, the whole view is replaced, so its text becomes the error message.
        if (readReportText(localPath, &view.text, &error))
            view.outcome = ReportView::Shown;
        else
            view = {ReportView::Unreadable, error};
    } else if (fi.isDir()) {
        // The entries leave out "." and "..", list folders first and then sort by name, one per
        // line.
        view = {ReportView::Shown, QDir(localPath)
                                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst)
                                       .join(QLatin1Char('\n'))};
    }
    return view;
}

} // namespace vantora::reports
