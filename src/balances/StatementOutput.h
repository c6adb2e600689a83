#pragma once
#include <QString>

namespace vantora::balances {

// The local file of a path typed in a statement window: trimmed, a drive path such as
// C:\CMDBS.TXT under the home's drives/.
QString statementFile(const QString& typed);

// Records a written statement in the report list under the path the user knows it by
// (C:\CMDBS.TXT), trimmed; the list's folder is made when missing.
bool recordStatement(const QString& file, QString* error);

} // namespace vantora::balances
