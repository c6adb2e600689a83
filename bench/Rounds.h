#pragma once
// What every side-by-side benchmark shares: its steps timed in interleaved rounds, and the
// median and spread of each step's timings. A round runs every step once, in turn, so a machine
// that slows down or speeds up meanwhile (other work on it) weighs on all of them alike; the
// median is the figure to quote, the smallest and largest show how noisy the machine was.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vantora::bench {

using Series = std::vector<double>;

// The wall time of one run of `work`, in milliseconds.
inline double runMs(const std::function<void()>& work)
{
    const auto started = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// A warm-up round that is not kept, then `rounds` rounds of every step in turn: one series of
// timings (ms) per step.
inline std::vector<Series> interleavedMs(int rounds, const std::vector<std::function<void()>>& steps)
{
    std::vector<Series> out(steps.size());
    for (int round = -1; round < rounds; ++round) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const double ms = runMs(steps[i]);
            if (round >= 0)
                out[i].push_back(ms);
        }
    }
    return out;
}

// The smallest, the median and the largest of a series.
struct Spread {
    double min = 0, median = 0, max = 0;
};

inline Spread spreadOf(Series values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// Round by round, a[i] / b[i]: the ratio of two steps timed in the same rounds.
inline Series ratios(const Series& a, const Series& b)
{
    Series out;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        out.push_back(b[i] > 0 ? a[i] / b[i] : 0);
    return out;
}

// "12.3 (11.9-14.0)": the median, then the smallest and the largest in brackets.
inline std::string spreadText(const Spread& s, int decimals = 1)
{
    char b[96];
    std::snprintf(b, sizeof b, "%.*f (%.*f-%.*f)", decimals, s.median, decimals, s.min, decimals, s.max);
    return b;
}

} // namespace vantora::bench
