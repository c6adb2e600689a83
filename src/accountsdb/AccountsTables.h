#pragma once
#include "accountsdb/loader/TableDef.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vantora::accountsdb {

// The 18 tables of the branch accounts database in creation order, each with its columns,
// its input file and load map, its indexes and (ACTYPE) its seed rows. The 16 loaded tables
// load in this order: 13 emptied and reloaded, then the three bill tables appended to.
const std::vector<loader::TableDef>& accountsTables();
// The table of that name (any letter case); nullptr when there is none.
const loader::TableDef* accountsTable(const QString& name);

// The 16 input files in the order the clean-up deletes them.
QStringList accountsInputFiles();
// "VANT<branch>.zip", deleted with the input files.
QString accountsArchiveName(const QString& branch);

} // namespace vantora::accountsdb
