#include "accountsdb/loader/Schema.h"

#include <QString>

#include <stdexcept>

namespace vantora::loader {

std::vector<const ColumnDef*> loadedColumns(const TableDef& table)
{
    std::vector<const ColumnDef*> cols;
    for (const ColumnDef& c : table.columns) {
        if (c.rule != Rule::None)
            cols.push_back(&c);
    }
    std::vector<const ColumnDef*> byField(cols.size(), nullptr);
    for (size_t i = 0; i < cols.size(); ++i) {
        // A negative field means the column's position among the loaded columns. With fields -1,
        // -1, -1 the columns map to 0, 1, 2, but fields 1, -1 both claim 1 and throw below.
        const int f = cols[i]->field < 0 ? static_cast<int>(i) : cols[i]->field;
        // Each of the n slots is filled at most once, so passing this check for every column means
        // all slots 0 to n-1 are filled.
        if (f >= static_cast<int>(byField.size()) || byField[static_cast<size_t>(f)])
            throw std::logic_error("the fields of table " + table.name + " are not numbered 0 to n-1 once each");
        byField[static_cast<size_t>(f)] = cols[i];
    }
    return byField;
}

std::string quoteIdent(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        // Doubling an inner quote keeps it part of the name, so a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string columnSql(const ColumnDef& column)
{
    std::string sql = quoteIdent(column.name);
    switch (column.type) {
    case ColumnType::Text:
        // Comparisons and indexes on text columns use SQLite's NOCASE collation, which ignores
        // ASCII letter case.
        sql += " TEXT COLLATE NOCASE";
        break;
    case ColumnType::Double:
        sql += " REAL";
        break;
    case ColumnType::Date:
        // SQLite has no date storage class. A DATE column gets NUMERIC affinity, and ISO date text
        // stays text because it is not a well-formed number.
        sql += " DATE";
        break;
    // SQLite stores all integers under one 64-bit type, so both kinds map to INTEGER.
    case ColumnType::Long:
    case ColumnType::Integer:
        sql += " INTEGER";
        break;
    }
    return sql;
}

std::string createTableSql(const TableDef& table)
{
    std::string sql = "CREATE TABLE " + quoteIdent(table.name) + " (";
    for (size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += columnSql(table.columns[i]);
    }
    sql += ")";
    return sql;
}

std::string createIndexSql(const TableDef& table, const IndexDef& index)
{
    // IF NOT EXISTS lets the same index be requested again on a table that already has it without
    // an error.
    std::string sql = "CREATE INDEX IF NOT EXISTS " + quoteIdent(index.name) + " ON " + quoteIdent(table.name) + " (";
    for (size_t i = 0; i < index.columns.size(); ++i) {
        if (i > 0)
            sql += ", ";
        sql += quoteIdent(index.columns[i]);
    }
    sql += ")";
    return sql;
}

std::optional<std::string> findTable(db::Database& db, std::string_view name)
{
    // The name is bound as ?1 and matched under NOCASE. The returned spelling is the one stored in
    // the catalog, and rowid order makes the choice deterministic.
    auto st = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE "
                         "ORDER BY rowid LIMIT 1");
    st.bind(1, name);
    if (!st.step())
        return std::nullopt;
    return st.getText(0).toStdString();
}

std::vector<std::string> tableColumns(db::Database& db, std::string_view table)
{
    std::vector<std::string> names;
    auto st = db.prepare("PRAGMA table_info(" + quoteIdent(table) + ")");
    while (st.step())
        names.push_back(st.getText(1).toStdString());
    return names;
}

std::vector<std::string> missingLoadColumns(db::Database& db, const TableDef& table)
{
    const auto existing = tableColumns(db, table.name);
    std::vector<std::string> missing;
    for (const ColumnDef& c : table.columns) {
        // Columns without a rule are never loaded, so their absence is not reported.
        if (c.rule == Rule::None)
            continue;
        bool found = false;
        for (const std::string& e : existing) {
            if (QString::fromStdString(e).compare(QString::fromStdString(c.name), Qt::CaseInsensitive) == 0) {
                found = true;
                break;
            }
        }
        if (!found)
            missing.push_back(c.name);
    }
    return missing;
}

} // namespace vantora::loader
