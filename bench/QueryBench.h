#pragma once
// What the side-by-side query benchmarks share: the branch built once, timings, the bare query
// that is their floor, and the table they print.
#include "Rounds.h"
#include "platform/Db.h"
#include "samplegen/SampleOptions.h"

#include <QString>

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantora::bench {

inline constexpr const char* kBranch = "012";
inline constexpr const char* kKey = "tubrek";

// --work DIR and --runs N (the rounds); the program's settings folder is then <work>/config
// (useOwnSettingsFolder). On --help or anything else: the usage text, and nothing (exit with
// `*exitCode`).
struct BenchArgs {
    std::filesystem::path work;
    int runs = 9;
};
std::optional<BenchArgs> parseBenchArgs(int argc, char** argv, const std::filesystem::path& defaultWork,
                                        const char* usage, int* exitCode, int defaultRuns = 9);

// <work>/DATA/VANT012.mdb
std::filesystem::path branchDatabase(const std::filesystem::path& work);
// Generates the branch of `options` into <work>/DATA and builds its accounts database there,
// unless the database is there already. `fresh` (optional) says whether it was built now.
bool generateAndBuildOnce(const std::filesystem::path& work, const samplegen::SampleOptions& options,
                          bool* fresh = nullptr);

// One value of the current row read in the engine's own form: a text's bytes (where they lie,
// touched), a number as a double; what it read, so that nothing is optimised away.
std::size_t readValue(sqlite3_stmt* st, int col);
// The bare query: the engine yields every row and each value is read once in the engine's own
// form, with nothing converted or kept. The floor any reader stands on.
std::int64_t bareSelect(db::Database& db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& bind);
void bindText(sqlite3_stmt* st, int index, const QString& text);

struct Result {
    std::string what;
    std::int64_t rows;
    Series bareMs;
    Series ourMs;
};
// The results as a Markdown table: what, rows, the bare query's and our median with their
// spread, and the median of the round-by-round ratios with theirs.
void printResults(const std::vector<Result>& results, int rounds);

} // namespace vantora::bench
