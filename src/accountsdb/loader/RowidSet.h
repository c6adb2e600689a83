#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace vantora::loader {

// Row ids already matched by a line of the file. A bitmap while the ids are dense enough,
// a hash set beyond that.
class RowidSet {
public:
    void reset(int64_t maxRowid)
    {
        bits_.clear();
        sparse_.clear();
        useBits_ = maxRowid >= 0 && maxRowid <= kBitmapLimit;
        if (useBits_)
            bits_.assign(static_cast<size_t>(maxRowid / 64 + 1), 0);
    }
    // True when the id was not in the set before.
    bool insert(int64_t rowid)
    {
        if (useBits_ && rowid >= 0 && static_cast<uint64_t>(rowid / 64) < bits_.size()) {
            uint64_t& word = bits_[static_cast<size_t>(rowid / 64)];
            const uint64_t bit = uint64_t{1} << (rowid % 64);
            if (word & bit)
                return false;
            word |= bit;
            return true;
        }
        return sparse_.insert(rowid).second;
    }

private:
    static constexpr int64_t kBitmapLimit = int64_t{1} << 27; // 16 MB of bits at most
    bool useBits_ = true;
    std::vector<uint64_t> bits_;
    std::unordered_set<int64_t> sparse_;
};

} // namespace vantora::loader
