/*
 * Loads one input file into one table through a single prepared INSERT that names the loaded
 * columns. RowReader hands out batches of parsed rows, and each row's cells are bound straight
 * from the batch's text buffer. For an AppendNew table, the rows already present are read into
 * ExistingRows first. Each line's row is then digested and matched against them, so a line that
 * matches uses up one held row instead of inserting. A batch goes back to the reader only after
 * its rows are inserted, its problems tallied and progress reported, and an error carried by that
 * batch is thrown only after that.
 */
#include "accountsdb/loader/TableLoader.h"

#include "accountsdb/loader/ExistingRows.h"
#include "accountsdb/loader/RowReader.h"
#include "accountsdb/loader/Schema.h"

#include <sqlite3.h>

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
        // If preparing fails, for example on an unknown column name, the failure names the SQL
        // text and the engine's message; no statement exists then.
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            throw LoadFailure(QStringLiteral("Cannot prepare %1: %2")
                                  .arg(QString::fromStdString(sql), db::engineError(db)));
    }
    ~RawStatement() { sqlite3_finalize(stmt_); }
    // Copying is refused so that the statement is finalized exactly once.
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Texts must stay valid until the statement has been stepped and reset.
    void bind(int index, double value)
    {
        if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK)
            throw LoadFailure(engineError());
    }
    void bindNull(int index)
    {
        if (sqlite3_bind_null(stmt_, index) != SQLITE_OK)
            throw LoadFailure(engineError());
    }
    void bind(int index, std::string_view text)
    {
        // SQLITE_STATIC makes SQLite use the text in place without copying it, so the batch buffer
        // must outlive the step; insertRow steps and resets before the batch is released.
        if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) != SQLITE_OK)
            throw LoadFailure(engineError());
    }
    int step() { return sqlite3_step(stmt_); }
    void reset() { sqlite3_reset(stmt_); }
    QString engineError() const { return db::engineError(db_); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// For two loaded columns this yields INSERT INTO <table> (<a>, <b>) VALUES (?1, ?2), with names in
// quoteIdent's form; the parameters are numbered from 1, matching i + 1 in insertRow.
std::string insertSql(const TableDef& table, const std::vector<const ColumnDef*>& cols)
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

// A cell keeps only an offset and size into the batch's shared text, not a string of its own.
std::string_view textOf(const RowBatch& batch, const RowBatch::Cell& c)
{
    return std::string_view(batch.text.data() + c.offset, c.size);
}

// True when the table held this row before the load; that row is then taken.
bool alreadyHeld(ExistingRows& existing, RowDigester& digester, const RowBatch& batch, const RowBatch::Cell* cell,
                 int n)
{
    // With nothing held, as for every Replace load, no row is digested at all.
    if (existing.empty())
        return false;
    // The digest covers the row's n cells in column order and tells null, number and text apart by
    // separate calls.
    digester.start();
    for (int i = 0; i < n; ++i) {
        if (cell[i].isNull)
            digester.addNull();
        else if (cell[i].isNumber)
            digester.addNumber(cell[i].number);
        else
            digester.addText(textOf(batch, cell[i]));
    }
    // take uses up one held match, so two identical lines are both skipped only when the table
    // held two identical rows.
    return existing.take(digester.finish());
}

void insertRow(RawStatement& st, const RowBatch& batch, const RowBatch::Cell* cell, int n, const QString& fileLabel,
               int64_t lineNo)
{
    for (int i = 0; i < n; ++i) {
        const RowBatch::Cell& c = cell[i];
        if (c.isNull)
            st.bindNull(i + 1);
        else if (c.isNumber)
            st.bind(i + 1, c.number);
        else
            st.bind(i + 1, textOf(batch, c));
    }
    // The engine's message is read before the reset, and the reset leaves the statement ready for
    // reuse before the throw; the text gives the file label and line number.
    if (st.step() != SQLITE_DONE) {
        const QString err = st.engineError();
        st.reset();
        throw LoadFailure(QStringLiteral("%1 line %2: %3").arg(fileLabel).arg(lineNo).arg(err));
    }
    // Bindings are not cleared here, but the next row rebinds every parameter.
    st.reset();
}

void addProblems(LoadStats& stats, const RowBatch& batch)
{
    // Every problem is counted, but only the first kProblemTexts texts are kept, across all
    // batches.
    stats.problemCount += batch.problemCount;
    for (const QString& p : batch.problems) {
        if (stats.problems.size() < RowReader::kProblemTexts)
            stats.problems.push_back(p);
    }
}

} // namespace

LoadStats loadTable(db::Database& db, const TableDef& table, const QString& path, const QString& fileLabel,
                    const LoadContext& context)
{
    // The order of these columns fixes the parameter numbers and the cell layout, which is n
    // consecutive cells per row.
    const std::vector<const ColumnDef*> cols = loadedColumns(table);
    const int n = static_cast<int>(cols.size());
    RawStatement insert(db.handle(), insertSql(table, cols));

    // Rows already in an appended table, each matched by at most one line of the file.
    ExistingRows existing;
    // Only an appended table needs its present rows; a Replace table has been emptied by the
    // caller.
    if (table.mode == LoadMode::AppendNew)
        existing.read(db, table, cols);
    RowDigester digester;

    LoadStats stats;
    const ReadStyle style{table.emptyFieldIsNull, table.badValue, context.skipEmptyLines, table.quotedFields};
    RowReader reader(path, fileLabel, cols, context.today, context.dayFirst, style);
    for (;;) {
        RowBatch* batch = reader.next();
        const RowBatch::Cell* cell = batch->cells.data();
        // cell moves on by n per row, and batch->lines[r] gives the line number that failure
        // messages show.
        for (size_t r = 0; r < batch->rows(); ++r, cell += n) {
            ++stats.lines;
            if (alreadyHeld(existing, digester, *batch, cell, n))
                continue;
            insertRow(insert, *batch, cell, n, fileLabel, batch->lines[r]);
            ++stats.rowsAdded;
        }
        // Problems and bytes are reported for every batch, including the last one and one that
        // carries an error.
        addProblems(stats, *batch);
        if (context.onBytes)
            context.onBytes(batch->bytesRead);
        // Error and last are copied out because the batch may be reused once it is released.
        const std::optional<QString> error = batch->error;
        const bool last = batch->last;
        reader.release(batch);
        if (error)
            throw LoadFailure(*error);
        if (last)
            break;
    }
    return stats;
}

} // namespace vantora::loader
