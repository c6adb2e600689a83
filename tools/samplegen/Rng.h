#pragma once
#include <cstddef>
#include <cstdint>

namespace vantora::samplegen {

__extension__ typedef unsigned __int128 Uint128;

// xoshiro256** seeded through splitmix64. Written out here so that a seed gives the same
// stream with every compiler and standard library (std:: distributions differ between them).
class Rng {
public:
    explicit Rng(std::uint64_t seed)
    {
        std::uint64_t x = seed;
        for (auto& w : s_)
            w = splitmix(x);
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, n); 0 when n is 0.
    std::uint64_t below(std::uint64_t n) { return static_cast<std::uint64_t>((Uint128(next()) * n) >> 64); }
    // Uniform in [lo, hi], both ends included.
    std::int64_t range(std::int64_t lo, std::int64_t hi)
    {
        return lo + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(hi - lo) + 1));
    }
    // True with the given chance in thousandths.
    bool perMille(int chance) { return below(1000) < static_cast<std::uint64_t>(chance); }
    // An index in [0, n) that favours the low end (density falls linearly): active clients
    // and popular securities come first in their lists.
    std::size_t skewed(std::size_t n)
    {
        const auto a = below(n), b = below(n);
        return static_cast<std::size_t>(a < b ? a : b);
    }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[below(N)];
    }
    // An independent stream for one part of the branch, so that a change in one part leaves
    // the others' data as it was.
    Rng fork(std::uint64_t stream) { return Rng(next() ^ (stream * 0x9E3779B97F4A7C15ULL)); }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitmix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t s_[4];
};

} // namespace vantora::samplegen
