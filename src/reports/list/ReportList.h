#pragma once
#include "platform/FileStatus.h"

#include <QString>
#include <QStringList>

namespace vantora::reports {

// The list of written reports: <home>/drives/C/VBTEMP/RecPrnFile.txt, one report path a line,
// oldest first. Report writers record into it; the report viewer lists it, newest last.

QString reportListPath();

// Appends the trimmed path as one line. The folder (0700) and the file (owner-only) are made when
// missing. A record that fails (a full disk) leaves the list as it was and says why. The list is
// only ever a plain file: a folder, device or pipe in its place is refused.
bool recordReport(const QString& reportPath, QString* error);
// The same, the failure with the system's error number when the file layer gave one.
FileStatus recordReport(const QString& reportPath);

// The entries from the top up to the first empty line; none when the file is missing.
QStringList readReportList();

// Empties the list, making the folder and the file when missing.
bool clearReportList(QString* error);

// The local file of a report path as typed or listed (trimmed): a Windows path (C:\CMDBS.TXT)
// maps under <home>/drives/, a relative path is taken from the home, an absolute one stands.
QString localReportPath(const QString& path);

} // namespace vantora::reports
