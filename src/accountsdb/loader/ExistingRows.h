#pragma once
#include "accountsdb/loader/RowDigest.h"
#include "accountsdb/loader/TableDef.h"
#include "platform/Db.h"

#include <cstdint>
#include <vector>

namespace vantora::loader {

// The rows an appended table holds before a load, by digest and count. A line of the file
// whose row is among them takes one of them and is not added again, so a row that the file
// has c times and the table e times ends up max(c, e) times. Memory: about 18 bytes per row.
class ExistingRows {
public:
    // Reads the loaded columns of every row of the table.
    void read(db::Database& db, const TableDef& table, const std::vector<const ColumnDef*>& columns);
    bool empty() const { return entries_.empty(); }
    // True when one of the rows with this digest is still untaken; it is taken.
    bool take(const RowDigest& digest);

private:
    void countIdentical(); // sorts the entries and folds identical rows into one
    void indexBuckets();

    struct Entry {
        uint64_t high = 0;
        uint32_t low = 0;
        uint32_t count = 0;
    };
    std::vector<Entry> entries_;  // sorted by digest
    std::vector<uint32_t> starts_; // first entry of each value of the digest's top bits
    int bits_ = 0;
};

} // namespace vantora::loader
