#pragma once
#include "accountsdb/loader/ColumnRules.h"
#include "accountsdb/loader/TableDef.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vantora::loader {

// How the lines of a file are read, beyond each column's rule.
struct ReadStyle {
    bool emptyFieldIsNull = false;         // a field with no character at all is no value
    BadValue badValue = BadValue::Stop;    // see TableDef
    bool skipEmptyLines = false;           // a line with no character at all carries no row
    bool quotedFields = false;             // see TableDef
};

// Rows of one input file, converted by their columns' rules and ready to bind.
struct RowBatch {
    struct Cell {
        bool isNull = false;
        bool isNumber = false;
        double number = 0;
        uint32_t offset = 0; // text: where it lies in `text`
        uint32_t size = 0;
    };
    std::string text;          // the UTF-8 text of every text cell of the batch
    std::vector<Cell> cells;   // columns × rows
    std::vector<int64_t> lines; // line number of each row
    int64_t bytesRead = 0;     // of the file, after the batch's last line
    std::optional<QString> error; // the line after the batch's rows that stopped the file
    // Values left empty under BadValue::LeaveEmpty: how many, and the first few of them.
    int64_t problemCount = 0;
    std::vector<QString> problems;
    bool last = false;

    size_t rows() const { return lines.size(); }
    void clear();
};

// Reads, splits and converts the lines of a file on a thread of its own while the caller
// writes the rows of the previous batch, so a load is as quick as the slower of the two.
// The reader stops at the first line that fails: that batch carries the error, and no row
// after it is handed over.
class RowReader {
public:
    // `columns` are the loaded columns in field order; `fileLabel` names the file in messages.
    RowReader(const QString& path, const QString& fileLabel, std::vector<const ColumnDef*> columns, const Ymd& today,
              bool dayFirst, ReadStyle style = {});

    // How many problems a batch keeps the text of.
    static constexpr size_t kProblemTexts = 10;
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // The next batch, waiting for it; hand it back with release() before asking again.
    RowBatch* next();
    void release(RowBatch* batch);

private:
    void run();
    void fill(class LineReader& reader, RowBatch& batch);
    // The line's cells into the batch; false when one of them stops the file (batch.error says why).
    bool addCells(RowBatch& batch, int64_t lineNo, size_t have, const std::vector<std::string_view>& fields,
                  const std::vector<char>& quoted, CellValue& v, std::string& reason);
    // A field that is missing or cannot be stored: a problem when bad values are left empty (true:
    // read on), else the error.
    bool goOnAfter(RowBatch& batch, const QString& text);
    void problem(RowBatch& batch, const QString& text);

    QString path_;
    QString label_;
    std::vector<const ColumnDef*> columns_;
    std::vector<ColumnConverter> converters_;
    ReadStyle style_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<RowBatch> batches_;
    std::deque<RowBatch*> free_;
    std::deque<RowBatch*> full_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace vantora::loader
