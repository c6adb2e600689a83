/*
 * Maps a typed Windows-style path to its local file through Home, and records a written statement
 * back under its Windows form.
 */
#include "balances/StatementOutput.h"

#include "platform/Home.h"
#include "reports/list/ReportList.h"

namespace vantora::balances {

QString statementFile(const QString& typed)
{
    return Home::fromWindowsPath(typed.trimmed());
}

bool recordStatement(const QString& file, QString* error)
{
    return reports::recordReport(Home::toWindowsPath(file), error);
}

} // namespace vantora::balances
