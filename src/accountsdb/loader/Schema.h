#pragma once
#include "accountsdb/loader/TableDef.h"
#include "platform/Db.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantora::loader {

// The loaded columns in the order of the fields that feed them.
std::vector<const ColumnDef*> loadedColumns(const TableDef& table);

// "name" with inner quotes doubled. Only names of the table lists go through it.
std::string quoteIdent(std::string_view name);

// The declared type of a column: TEXT COLLATE NOCASE, REAL or DATE (ISO text).
std::string columnSql(const ColumnDef& column);
std::string createTableSql(const TableDef& table);
std::string createIndexSql(const TableDef& table, const IndexDef& index);

// The name under which the table exists, in whatever letter case; nothing when it is missing.
std::optional<std::string> findTable(db::Database& db, std::string_view name);
// The table's column names as the database holds them.
std::vector<std::string> tableColumns(db::Database& db, std::string_view table);
// The columns of the table's load map that the existing table lacks (compared without regard
// to letter case).
std::vector<std::string> missingLoadColumns(db::Database& db, const TableDef& table);

} // namespace vantora::loader
