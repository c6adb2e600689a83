/*
 * Turns a row's values into one byte stream, tagging each value by kind ('T' plus a 4-byte length
 * for text, 'N' plus 8 bytes for a number, 'Z' for null), and hashes it twice with xxh64 under two
 * seeds into a 96-bit RowDigest. The tags and length prefix keep rows such as texts "ab","c" apart
 * from "a","bc". start() must come before a row's first value, because finish() reads the buffer
 * without clearing it.
 */
#include "accountsdb/loader/RowDigest.h"

#include <cstring>

namespace vantora::loader {

namespace {
constexpr uint64_t P1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t P2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t P3 = 0x165667B19E3779F9ULL;
constexpr uint64_t P4 = 0x85EBCA77C2B2AE63ULL;
constexpr uint64_t P5 = 0x27D4EB2F165667C5ULL;

inline uint64_t rotl(uint64_t v, int n)
{
    return (v << n) | (v >> (64 - n));
}
inline uint64_t read64(const char* p)
{
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
inline uint32_t read32(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline uint64_t round(uint64_t acc, uint64_t input)
{
    acc += input * P2;
    acc = rotl(acc, 31);
    return acc * P1;
}
inline uint64_t mergeRound(uint64_t acc, uint64_t val)
{
    acc ^= round(0, val);
    return acc * P1 + P4;
}
} // namespace

uint64_t xxh64(std::string_view bytes, uint64_t seed)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    uint64_t h;
    if (bytes.size() >= 32) {
        // Four lanes with different starting values each take 8 bytes of every 32-byte stripe.
        uint64_t v1 = seed + P1 + P2, v2 = seed + P2, v3 = seed, v4 = seed - P1;
        // The loop runs while at least 32 bytes remain. For 70 bytes, stripes start at 0 and 32,
        // and p stops at 64, where 64 > 38 = limit, which leaves 6 bytes for the tail steps.
        const char* const limit = end - 32;
        do {
            v1 = round(v1, read64(p));
            v2 = round(v2, read64(p + 8));
            v3 = round(v3, read64(p + 16));
            v4 = round(v4, read64(p + 24));
            p += 32;
        } while (p <= limit);
        h = rotl(v1, 1) + rotl(v2, 7) + rotl(v3, 12) + rotl(v4, 18);
        h = mergeRound(h, v1);
        h = mergeRound(h, v2);
        h = mergeRound(h, v3);
        h = mergeRound(h, v4);
    } else {
        h = seed + P5;
    }
    // Mixing in the total length keeps inputs of different lengths apart even when their stripes
    // end in the same lane state.
    h += static_cast<uint64_t>(bytes.size());
    // The tail is consumed in 8-byte, then 4-byte, then single-byte steps. For the 6 leftover
    // bytes above, that is one 4-byte step and two single bytes.
    for (; p + 8 <= end; p += 8) {
        h ^= round(0, read64(p));
        h = rotl(h, 27) * P1 + P4;
    }
    if (p + 4 <= end) {
        h ^= static_cast<uint64_t>(read32(p)) * P1;
        h = rotl(h, 23) * P2 + P3;
        p += 4;
    }
    for (; p < end; ++p) {
        h ^= static_cast<uint64_t>(static_cast<unsigned char>(*p)) * P5;
        h = rotl(h, 11) * P1;
    }
    // These final shifts and multiplies spread every input bit over the whole result.
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}

void RowDigester::addText(std::string_view utf8)
{
    const auto n = static_cast<uint32_t>(utf8.size());
    bytes_.push_back('T');
    bytes_.append(reinterpret_cast<const char*>(&n), 4);
    bytes_.append(utf8);
}

void RowDigester::addNumber(double value)
{
    // The test is also true for -0.0, and assigning 0 stores the +0.0 bit pattern, so both digest
    // alike.
    if (value == 0)
        value = 0; // -0 and 0 are the same stored number
    bytes_.push_back('N');
    bytes_.append(reinterpret_cast<const char*>(&value), 8);
}

void RowDigester::addNull()
{
    bytes_.push_back('Z');
}

RowDigest RowDigester::finish() const
{
    RowDigest d;
    d.high = xxh64(bytes_, 0);
    // The second seed gives an independent hash, and only its low 32 bits are kept to make up the
    // 96 bits.
    d.low = static_cast<uint32_t>(xxh64(bytes_, 0x9E3779B97F4A7C15ULL));
    return d;
}

} // namespace vantora::loader
