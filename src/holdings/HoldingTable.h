#pragma once
#include "accountsdb/loader/TableDef.h"

#include <QString>

namespace vantora::holdings {

// The one table of the holding database, HOLD<branch>, read from HOLD<branch>.txt: 18 fields
// a line, field n into column n. A field may be enclosed in double quotes, with commas and ""
// (one double quote) inside. An empty field is no value; "" and a field of blanks are the
// empty text, which a text column stores as one blank, a number column as 0 and the date
// column as the day of the build. A value that its column cannot take is left empty and
// counted, and the load goes on. The viewer's look-ups by client id and name have an index.
// `branch` must have passed the branch-code check.
loader::TableDef holdingTable(const QString& branch);

// "HOLD012" and "HOLD012.txt".
QString holdingTableName(const QString& branch);
QString holdingInputFile(const QString& branch);

} // namespace vantora::holdings
