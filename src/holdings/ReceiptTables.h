#pragma once
#include "accountsdb/loader/TableDef.h"

#include <QStringList>

#include <string>
#include <vector>

namespace vantora::holdings {

// The 14 tables of the receipt database in creation order. ACMFAS, TRANFAS and OB are the
// accounts database's tables (ACMFAS and TRANFAS with the receipt's extra columns at the end),
// without their indexes: nothing reads this database. cashlock, recdetail and receipts1 are
// created and stay empty; the others load from the archive's files.
const std::vector<loader::TableDef>& receiptTables();
// The order in which the eleven loaded tables take their files.
const std::vector<std::string>& receiptLoadOrder();
// The 17 text files a complete build deletes (the loaded ones and six that come along unread).
QStringList receiptInputFiles();
// The eleven files the build reads (the download unpacks these and refuses an archive without one).
QStringList receiptLoadedFiles();

} // namespace vantora::holdings
