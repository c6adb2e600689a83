#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vantora::db {

// A format of the engine's SQL function printf, read as the engine reads it: runs of text it
// copies and conversions ("%-*.3lld") it makes from its values.

struct PrintfPiece {
    std::size_t begin = 0; // bytes of the format
    std::size_t end = 0;
    bool conversion = false;
    // A conversion's values (its width and precision when given by `*`, then its own) are the
    // printf values numbered firstValue .. firstValue + valueCount - 1 (0 is the one after the
    // format); fewer than it asks for when the values run out.
    int firstValue = 0;
    int valueCount = 0;
    int width = 0;      // none: 0
    int precision = -1; // none: -1
    char type = 0;      // d, f, s, % ...
};

// The pieces the engine makes its answer of. It stops at a conversion it does not know (%y, a
// format cut after %) and writes nothing from there on, so no piece is given for it or after it;
// a format without pieces answers Null. A lone % at the very end is text. `intValue(i)` is the
// whole number of value i (sqlite3_value_int64), asked only for a `*`; `values` is how many there
// are.
std::vector<PrintfPiece> printfPieces(std::string_view format, int values,
                                      const std::function<int64_t(int)>& intValue);

// Whether the engine would make a text of at least `longest` bytes for this conversion, or a
// buffer that long first: a width that long, or a precision that long for a number.
bool asksAtLeast(const PrintfPiece& piece, int64_t longest);

} // namespace vantora::db
