#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vantora::loader {

// 96 bits that tell a row's values apart exactly as they are stored (letter case and blanks
// included): each value tagged and length-prefixed, then two XXH64 hashes of different seeds.
// Accidental equality of two different rows: about n·m / 2^96 for n rows matched against m
// lines (below 10^-14 for ten million of each).
struct RowDigest {
    uint64_t high = 0;
    uint32_t low = 0;
    friend bool operator==(const RowDigest&, const RowDigest&) = default;
};

class RowDigester {
public:
    void start() { bytes_.clear(); }
    void addText(std::string_view utf8);
    void addNumber(double value);
    void addNull();
    RowDigest finish() const;

private:
    std::string bytes_;
};

// XXH64 of the bytes with the seed.
uint64_t xxh64(std::string_view bytes, uint64_t seed);

} // namespace vantora::loader
