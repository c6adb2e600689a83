#pragma once
#include "accountsdb/loader/ColumnRules.h"
#include "accountsdb/loader/TableDef.h"
#include "platform/Db.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace vantora::loader {

// A load that cannot go on: the text names the file, and where it can the line and field.
// The text is kept whole: a value quoted in it may hold a NUL, where what() would end.
class LoadFailure : public std::runtime_error {
public:
    explicit LoadFailure(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    QString text() const { return text_; }

private:
    QString text_;
};

struct LoadContext {
    Ymd today;
    bool dayFirst = true;
    bool skipEmptyLines = false; // a line with no character at all carries no row
    // Called now and then with the bytes of the file read so far.
    std::function<void(int64_t bytes)> onBytes;
};

struct LoadStats {
    int64_t lines = 0;
    int64_t rowsAdded = 0;
    // Values left empty in a table that takes bad values that way: how many, the first few.
    int64_t problemCount = 0;
    std::vector<QString> problems;
};

// Reads `path` line by line into the table with one prepared INSERT, every value bound.
// The caller has emptied a Replace table and runs inside a transaction. For an AppendNew table
// that already holds rows, a line whose identical row is already there (and not yet taken by
// an earlier line) adds nothing. `fileLabel` is the file's name as the messages show it.
// Throws LoadFailure.
LoadStats loadTable(db::Database& db, const TableDef& table, const QString& path, const QString& fileLabel,
                    const LoadContext& context);

} // namespace vantora::loader
