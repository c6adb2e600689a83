/*
 * Reads chosen columns of every row of a table and reduces each row to a digest of a 64-bit high
 * and 32-bit low half. read() sorts the digests and folds equal ones into counted entries, then
 * indexes buckets by the top bits of the high half. take() searches only the entry's bucket and
 * spends one count per match. read() must run before take(), and take() lowers counts but never
 * removes entries.
 */
#include "accountsdb/loader/ExistingRows.h"

#include "accountsdb/loader/Schema.h"

#include <sqlite3.h>

#include <algorithm>

namespace vantora::loader {

namespace {
std::string selectSql(const TableDef& table, const std::vector<const ColumnDef*>& columns)
{
    std::string sql = "SELECT ";
    for (size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + quoteIdent(columns[i]->name);
    return sql + " FROM " + quoteIdent(table.name);
}

// Both numeric storage classes go in as doubles, so an integer 3 and a real 3.0 give the same
// digest; text and blobs go in as their bytes.
RowDigest digestRow(sqlite3_stmt* row, int columns, RowDigester& digester)
{
    digester.start();
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(row, i)) {
        case SQLITE_NULL:
            digester.addNull();
            break;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            digester.addNumber(sqlite3_column_double(row, i));
            break;
        default: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(row, i));
            // sqlite3_column_text is called before sqlite3_column_bytes, so the count is the
            // length of the text form; a null pointer becomes empty text.
            digester.addText(std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(row, i))));
            break;
        }
        }
    }
    return digester.finish();
}
} // namespace

void ExistingRows::read(db::Database& db, const TableDef& table, const std::vector<const ColumnDef*>& columns)
{
    const std::string sql = selectSql(table, columns);
    entries_.clear();
    RowDigester digester;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw db::Error(db::engineError(db.handle()).toStdString());
    // Frees the statement on every way out of read(), including the throws.
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } finalize{raw};
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const RowDigest d = digestRow(raw, static_cast<int>(columns.size()), digester);
        entries_.push_back({d.high, d.low, 1});
    }
    // A step that ends in an error throws rather than leaving a partial set of rows.
    if (rc != SQLITE_DONE)
        throw db::Error(db::engineError(db.handle()).toStdString());
    // indexBuckets needs the entries already sorted and folded.
    countIdentical();
    indexBuckets();
}

void ExistingRows::countIdentical()
{
    // The same high-then-low order that take() searches with.
    auto less = [](const Entry& a, const Entry& b) { return a.high != b.high ? a.high < b.high : a.low < b.low; };
    std::sort(entries_.begin(), entries_.end(), less);
    // Identical rows become one entry with their count.
    size_t out = 0;
    // Folds in place over the sorted entries, e.g. digests A, A, B become {A, 2} and {B, 1} with
    // out = 2.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (out > 0 && entries_[out - 1].high == entries_[i].high && entries_[out - 1].low == entries_[i].low)
            ++entries_[out - 1].count;
        else
            entries_[out++] = entries_[i];
    }
    entries_.resize(out);
    entries_.shrink_to_fit();
}

void ExistingRows::indexBuckets()
{
    // Digests are evenly spread, so their top bits find a row's few neighbours at once.
    bits_ = 1;
    // bits_ becomes the largest value up to 31 with 2^bits_ not above the entry count, at least 1.
    // For example, 1000 entries give 9 bits, which is 512 buckets of about two entries each.
    while (bits_ < 31 && (size_t{1} << (bits_ + 1)) <= entries_.size())
        ++bits_;
    // starts_[b] is the first entry whose top bits are at least b; the extra last slot gets the
    // entry count and closes the last bucket.
    starts_.assign((size_t{1} << bits_) + 1, 0);
    size_t e = 0;
    for (size_t b = 0; b < starts_.size(); ++b) {
        while (e < entries_.size() && (entries_[e].high >> (64 - bits_)) < b)
            ++e;
        starts_[b] = static_cast<uint32_t>(e);
    }
}

bool ExistingRows::take(const RowDigest& digest)
{
    if (entries_.empty())
        return false;
    const size_t bucket = static_cast<size_t>(digest.high >> (64 - bits_));
    const auto first = entries_.begin() + starts_[bucket];
    const auto last = entries_.begin() + starts_[bucket + 1];
    const auto it = std::lower_bound(first, last, digest, [](const Entry& e, const RowDigest& d) {
        return e.high != d.high ? e.high < d.high : e.low < d.low;
    });
    // A zero count means earlier lines already took every copy; the entry stays so the bucket
    // order holds.
    if (it == last || it->high != digest.high || it->low != digest.low || it->count == 0)
        return false;
    --it->count;
    return true;
}

} // namespace vantora::loader
