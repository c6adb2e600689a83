#include "accountsdb/loader/RowReader.h"

#include "accountsdb/loader/LineReader.h"

namespace vantora::loader {

namespace {
constexpr size_t kBatches = 4;
constexpr size_t kBatchRows = 1024;
constexpr size_t kBatchText = size_t{256} << 10;

// An enclosed empty field ("") is the empty text, not the absence of a value.
bool isNoValue(const ReadStyle& style, size_t i, size_t have, const std::vector<std::string_view>& fields,
               const std::vector<char>& quoted)
{
    return i >= have || (style.emptyFieldIsNull && fields[i].empty() && !(style.quotedFields && quoted[i]));
}

// A converted value into its cell; text goes to the batch's text.
void storeValue(const CellValue& v, RowBatch& batch, RowBatch::Cell& c)
{
    if (v.isNull) {
        c.isNull = true;
        return;
    }
    c.isNumber = v.isNumber;
    c.number = v.number;
    if (!v.isNumber) {
        c.offset = static_cast<uint32_t>(batch.text.size());
        c.size = static_cast<uint32_t>(v.text.size());
        batch.text.append(v.text);
    }
}

QString where(const QString& file, int64_t line, size_t field, const ColumnDef& col)
{
    return QStringLiteral("%1 line %2, field %3 (%4)")
        .arg(file)
        .arg(line)
        .arg(field + 1)
        .arg(QString::fromStdString(col.name));
}

constexpr size_t npos = std::string_view::npos;

// The fields of one record and where they lie.
struct SplitRecord {
    std::vector<std::string_view> fields;
    std::vector<char> quoted;
    std::string unquoted; // the enclosed fields of the record, unescaped
    size_t have = 0;
    size_t unclosed = npos;

    void split(std::string_view line, size_t wanted, bool quotedFields)
    {
        unclosed = npos;
        have = quotedFields ? splitQuotedFields(line, wanted, fields, quoted, unquoted, &unclosed)
                            : splitFields(line, wanted, fields);
    }
};

// A line that ends inside an enclosed field goes on over the next lines, their line breaks
// part of the field; `record` then holds the whole record and `line` views it. Returns why
// the record cannot be read: its quote is never closed, or is closed by a quote that text
// follows, so that where it ends cannot be told. Empty once every field is closed, or when
// the open field stands on the file's last line (the record is then short, as any short line).
QString readOn(LineReader& reader, std::string_view& line, std::string& record, SplitRecord& split, size_t wanted)
{
    // The line's view would not outlast the next read.
    record.assign(line);
    line = record;
    split.split(line, wanted, true);
    bool joined = false;
    while (split.unclosed != npos) {
        const std::string end(reader.lineEnd());
        std::string_view next;
        if (!reader.next(next)) {
            if (reader.failed())
                return QStringLiteral("the lines after it cannot be read: %1").arg(reader.errorString());
            return joined ? QStringLiteral("its opening double quote is not closed by the end of the file")
                          : QString();
        }
        const size_t close = closingQuote(next);
        if (close != npos && close + 1 < next.size() && next[close + 1] != ',')
            return QStringLiteral("its opening double quote is closed on line %1 by a quote that text follows, so "
                                  "where the line ends cannot be told")
                .arg(reader.lineNumber());
        record += end;
        record += next;
        if (record.size() > LineReader::kMaxLine)
            return QStringLiteral("its enclosed text runs on beyond %1 bytes").arg(LineReader::kMaxLine);
        joined = true;
        line = record;
        split.split(line, wanted, true);
    }
    return {};
}
} // namespace

void RowBatch::clear()
{
    text.clear();
    cells.clear();
    lines.clear();
    bytesRead = 0;
    error.reset();
    problemCount = 0;
    problems.clear();
    last = false;
}

RowReader::RowReader(const QString& path, const QString& fileLabel, std::vector<const ColumnDef*> columns,
                     const Ymd& today, bool dayFirst, ReadStyle style)
    : path_(path), label_(fileLabel), columns_(std::move(columns)), style_(style), batches_(kBatches)
{
    converters_.reserve(columns_.size());
    for (const ColumnDef* c : columns_)
        converters_.emplace_back(*c, today, dayFirst);
    for (RowBatch& b : batches_)
        free_.push_back(&b);
    thread_ = std::thread([this] { run(); });
}

RowReader::~RowReader()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

RowBatch* RowReader::next()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !full_.empty(); });
    RowBatch* b = full_.front();
    full_.pop_front();
    return b;
}

void RowReader::release(RowBatch* batch)
{
    {
        std::lock_guard lock(mutex_);
        free_.push_back(batch);
    }
    changed_.notify_all();
}

void RowReader::run()
{
    // Nothing may escape this thread: a failure becomes the error of the batch in hand, or of
    // the next one the caller gets.
    std::optional<LineReader> reader;
    QString setupError;
    try {
        reader.emplace(path_);
        if (!reader->isOpen())
            setupError = QStringLiteral("Cannot read %1: %2").arg(label_, reader->errorString());
    } catch (...) {
        setupError = QStringLiteral("Cannot read %1: out of memory").arg(label_);
    }
    for (;;) {
        RowBatch* b = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stop_ || !free_.empty(); });
            if (stop_)
                return;
            b = free_.front();
            free_.pop_front();
        }
        b->clear();
        try {
            if (!setupError.isEmpty()) {
                b->error = setupError;
                b->last = true;
            } else {
                fill(*reader, *b);
            }
        } catch (const std::exception& e) {
            b->error = QStringLiteral("%1: %2").arg(label_, QString::fromLocal8Bit(e.what()));
            b->last = true;
        } catch (...) {
            b->error = QStringLiteral("%1: the file could not be read").arg(label_);
            b->last = true;
        }
        const bool last = b->last;
        {
            std::lock_guard lock(mutex_);
            full_.push_back(b);
        }
        changed_.notify_all();
        if (last)
            return;
    }
}

void RowReader::problem(RowBatch& batch, const QString& text)
{
    ++batch.problemCount;
    if (batch.problems.size() < kProblemTexts)
        batch.problems.push_back(text);
}

void RowReader::fill(LineReader& reader, RowBatch& batch)
{
    const size_t n = columns_.size();
    SplitRecord split;
    split.fields.reserve(n);
    std::vector<std::string_view>& fields = split.fields;
    const std::vector<char>& quoted = split.quoted;
    std::string record; // a record of more than one line
    std::string reason;
    CellValue v;
    std::string_view line;
    while (batch.rows() < kBatchRows && batch.text.size() < kBatchText) {
        if (!reader.next(line)) {
            if (reader.failed())
                batch.error = QStringLiteral("Cannot read %1: %2").arg(label_, reader.errorString());
            batch.last = true;
            break;
        }
        const int64_t lineNo = reader.lineNumber();
        if (line.empty() && style_.skipEmptyLines)
            continue;
        split.split(line, n, style_.quotedFields);
        if (split.unclosed != npos) {
            if (const QString why = readOn(reader, line, record, split, n); !why.isEmpty()) {
                // The lines cannot be told apart: none of the file is taken.
                batch.error = where(label_, lineNo, split.unclosed, *columns_[split.unclosed]) +
                              QStringLiteral(": ") + why;
                batch.last = true;
                break;
            }
        }
        const size_t have = split.have;
        if (have < n) {
            const QString why =
                split.unclosed != npos
                    ? QStringLiteral("its opening double quote is not closed on the line, so it and the fields "
                                     "after it are missing")
                : have == 0 ? QStringLiteral("missing, the line is empty")
                            : QStringLiteral("missing, the line has only %1 of the %2 fields needed").arg(have).arg(n);
            if (!goOnAfter(batch, where(label_, lineNo, have, *columns_[have]) + QStringLiteral(": ") + why)) {
                batch.last = true;
                break;
            }
            // The missing fields are read as no value.
            fields.resize(n, std::string_view());
        }
        if (!addCells(batch, lineNo, have, fields, quoted, v, reason)) {
            batch.last = true;
            break;
        }
        batch.lines.push_back(lineNo);
    }
    batch.bytesRead = reader.bytesRead();
}

bool RowReader::addCells(RowBatch& batch, int64_t lineNo, size_t have, const std::vector<std::string_view>& fields,
                         const std::vector<char>& quoted, CellValue& v, std::string& reason)
{
    const size_t n = columns_.size();
    const size_t firstCell = batch.cells.size();
    const size_t firstText = batch.text.size();
    for (size_t i = 0; i < n; ++i) {
        RowBatch::Cell c;
        if (isNoValue(style_, i, have, fields, quoted)) {
            c.isNull = true;
        } else if (converters_[i].convert(fields[i], v, reason)) {
            storeValue(v, batch, c);
        } else if (!goOnAfter(batch, where(label_, lineNo, i, *columns_[i]) + QStringLiteral(": ") +
                                         QString::fromStdString(reason))) {
            // The failing line hands over none of its cells.
            batch.cells.resize(firstCell);
            batch.text.resize(firstText);
            return false;
        } else {
            c.isNull = true;
        }
        batch.cells.push_back(c);
    }
    return true;
}

bool RowReader::goOnAfter(RowBatch& batch, const QString& text)
{
    if (style_.badValue != BadValue::LeaveEmpty) {
        batch.error = text;
        return false;
    }
    problem(batch, text);
    return true;
}

} // namespace vantora::loader
