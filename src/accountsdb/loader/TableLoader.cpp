#include "accountsdb/loader/TableLoader.h"

#include "accountsdb/loader/LineReader.h"
#include "accountsdb/loader/RowidSet.h"
#include "accountsdb/loader/Schema.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace vantora::loader {

namespace {

// The hot path binds views into the read buffer without copying them, which the shared
// statement class (it always copies) does not offer.
class RawStatement {
public:
    RawStatement(sqlite3* db, const std::string& sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            throw LoadFailure(QStringLiteral("Cannot prepare %1: %2")
                                  .arg(QString::fromStdString(sql), QString::fromUtf8(sqlite3_errmsg(db))));
    }
    ~RawStatement() { sqlite3_finalize(stmt_); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // The text must stay valid until the statement has been stepped and reset.
    void bind(int index, const CellValue& v)
    {
        const int rc = v.isNumber ? sqlite3_bind_double(stmt_, index, v.number)
                                  : sqlite3_bind_text(stmt_, index, v.text.data(), static_cast<int>(v.text.size()),
                                                      SQLITE_STATIC);
        if (rc != SQLITE_OK)
            throw LoadFailure(engineError());
    }
    void bind(int index, int64_t value)
    {
        if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
            throw LoadFailure(engineError());
    }
    int step() { return sqlite3_step(stmt_); }
    int64_t columnInt(int col) const { return sqlite3_column_int64(stmt_, col); }
    void reset() { sqlite3_reset(stmt_); }
    QString engineError() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

std::string insertSql(const TableSpec& table, const std::vector<const ColumnSpec*>& cols)
{
    std::string sql = "INSERT INTO " + quoteIdent(table.name) + " (";
    std::string values;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (i > 0) {
            sql += ", ";
            values += ", ";
        }
        sql += quoteIdent(cols[i]->name);
        values += "?" + std::to_string(i + 1);
    }
    return sql + ") VALUES (" + values + ")";
}

// Rows of the table identical to the bound line, letter case included, among the rows that
// were there before this load (rowid up to the bound limit). The columns of the first index
// come first with the columns' own collation so that the index serves the lookup.
std::string lookupSql(const TableSpec& table, const std::vector<const ColumnSpec*>& cols)
{
    std::string where;
    auto add = [&where](const std::string& term) {
        where += where.empty() ? " WHERE " : " AND ";
        where += term;
    };
    if (!table.indexes.empty()) {
        for (const std::string& key : table.indexes.front().columns) {
            for (size_t i = 0; i < cols.size(); ++i) {
                if (cols[i]->name == key)
                    add(quoteIdent(key) + " = ?" + std::to_string(i + 1));
            }
        }
    }
    for (size_t i = 0; i < cols.size(); ++i)
        add(quoteIdent(cols[i]->name) + " = ?" + std::to_string(i + 1) + " COLLATE BINARY");
    add("rowid <= ?" + std::to_string(cols.size() + 1));
    return "SELECT rowid FROM " + quoteIdent(table.name) + where;
}

QString where(const QString& file, int64_t line, size_t field, const ColumnSpec& col)
{
    return QStringLiteral("%1 line %2, field %3 (%4)")
        .arg(file)
        .arg(line)
        .arg(field + 1)
        .arg(QString::fromStdString(col.name));
}

} // namespace

LoadStats loadTable(db::Database& db, const TableSpec& table, const QString& path, const QString& fileLabel,
                    const LoadContext& context)
{
    std::vector<const ColumnSpec*> cols;
    for (const ColumnSpec& c : table.columns) {
        if (c.rule != Rule::None)
            cols.push_back(&c);
    }
    std::vector<ColumnConverter> converters;
    converters.reserve(cols.size());
    for (const ColumnSpec* c : cols)
        converters.emplace_back(*c, context.today, context.dayFirst);

    RawStatement insert(db.handle(), insertSql(table, cols));

    // Rows already in an appended table, each matched by at most one line of the file.
    int64_t lastOldRowid = 0;
    if (table.mode == LoadMode::AppendNew) {
        auto st = db.prepare("SELECT max(rowid) FROM " + quoteIdent(table.name));
        if (st.step() && !st.isNull(0))
            lastOldRowid = st.getInt(0);
    }
    std::unique_ptr<RawStatement> lookup;
    RowidSet matched;
    if (lastOldRowid > 0) {
        lookup = std::make_unique<RawStatement>(db.handle(), lookupSql(table, cols));
        matched.reset(lastOldRowid);
    }

    LineReader reader(path);
    if (!reader.isOpen())
        throw LoadFailure(QStringLiteral("Cannot read %1: %2").arg(fileLabel, reader.errorString()));

    LoadStats stats;
    std::vector<std::string_view> fields;
    fields.reserve(cols.size());
    std::vector<CellValue> values(cols.size());
    std::string reason;
    std::string_view line;
    while (reader.next(line)) {
        const int64_t lineNo = reader.lineNumber();
        const size_t have = splitFields(line, cols.size(), fields);
        if (have < cols.size()) {
            const QString why = have == 0 ? QStringLiteral("missing, the line is empty")
                                          : QStringLiteral("missing, the line has only %1 of the %2 fields needed")
                                                .arg(have)
                                                .arg(cols.size());
            throw LoadFailure(where(fileLabel, lineNo, have, *cols[have]) + QStringLiteral(": ") + why);
        }
        for (size_t i = 0; i < cols.size(); ++i) {
            if (!converters[i].convert(fields[i], values[i], reason))
                throw LoadFailure(where(fileLabel, lineNo, i, *cols[i]) + QStringLiteral(": ") +
                                  QString::fromStdString(reason));
        }

        if (lookup) {
            for (size_t i = 0; i < cols.size(); ++i)
                lookup->bind(static_cast<int>(i + 1), values[i]);
            lookup->bind(static_cast<int>(cols.size() + 1), lastOldRowid);
            bool alreadyThere = false;
            int rc;
            while ((rc = lookup->step()) == SQLITE_ROW) {
                if (matched.insert(lookup->columnInt(0))) {
                    alreadyThere = true;
                    break;
                }
            }
            const QString lookupError = (rc == SQLITE_ROW || rc == SQLITE_DONE) ? QString() : lookup->engineError();
            lookup->reset();
            if (!lookupError.isEmpty())
                throw LoadFailure(QStringLiteral("%1 line %2: %3").arg(fileLabel).arg(lineNo).arg(lookupError));
            if (alreadyThere) {
                ++stats.lines;
                continue;
            }
        }

        for (size_t i = 0; i < cols.size(); ++i)
            insert.bind(static_cast<int>(i + 1), values[i]);
        if (insert.step() != SQLITE_DONE) {
            const QString err = insert.engineError();
            insert.reset();
            throw LoadFailure(QStringLiteral("%1 line %2: %3").arg(fileLabel).arg(lineNo).arg(err));
        }
        insert.reset();
        ++stats.lines;
        ++stats.rowsAdded;
        if (context.onBytes && (stats.lines & 0x3FFF) == 0)
            context.onBytes(reader.bytesRead());
    }
    if (reader.failed())
        throw LoadFailure(QStringLiteral("Cannot read %1: %2").arg(fileLabel, reader.errorString()));
    if (context.onBytes)
        context.onBytes(reader.bytesRead());
    return stats;
}

} // namespace vantora::loader
