#pragma once
#include <QString>

namespace vantora::reports {

// Before a report is written to a typed path: a program file or a folder is refused with a box,
// a file of another program is replaced only when the user answers Yes. True when the report
// may be written there.
bool confirmReportTarget(const QString& localPath);

} // namespace vantora::reports
