/*
 * Holds what the query benchmarks share, and a benchmark calls it in this order. It first parses
 * the arguments, which also points the settings folder at the work folder. It then builds the
 * sample branch's accounts database only when its file is absent. Finally it times bareSelect, a
 * plain SQLite read loop, against its own reader in interleaved rounds and passes both series to
 * printResults as a Markdown table.
 */
#include "QueryBench.h"

#include "OwnSettings.h"
#include "accountsdb/AccountsBuilder.h"
#include "samplegen/SampleBranch.h"

#include <QDate>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vantora::bench {

// Options come in flag and value pairs; a flag with no value after it, or any unknown word, falls
// to the usage branch. `--runs 0` and `--runs abc` both give 1, since atoi yields 0 for the latter
// and max lifts it.
std::optional<BenchArgs> parseBenchArgs(int argc, char** argv, const std::filesystem::path& defaultWork,
                                        const char* usage, int* exitCode, int defaultRuns)
{
    BenchArgs args{defaultWork, defaultRuns};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--work") == 0 && i + 1 < argc) {
            args.work = argv[++i];
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            args.runs = std::max(1, std::atoi(argv[++i]));
        } else {
            // --help exits 0 and anything else exits 2; exitCode is written without a check, so it
            // must not be null.
            std::puts(usage);
            *exitCode = std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
            return std::nullopt;
        }
    }
    // Only a successful parse sets the settings folder, so printing the usage leaves the
    // environment as it was.
    useOwnSettingsFolder(args.work);
    return args;
}

std::filesystem::path branchDatabase(const std::filesystem::path& work)
{
    return work / "DATA" / (std::string("VANT") + kBranch + ".mdb");
}

bool generateAndBuildOnce(const std::filesystem::path& work, const samplegen::SampleOptions& options, bool* fresh)
{
    if (fresh)
        *fresh = false;
    // Whether the file exists is all that decides: a database left by an earlier run is reused as
    // it is, and fresh then stays false.
    if (std::filesystem::exists(branchDatabase(work)))
        return true;
    const std::filesystem::path data = work / "DATA";
    std::filesystem::create_directories(data);
    std::printf("generating %d clients, %lld lines...\n", options.clients, static_cast<long long>(options.lines));
    std::fflush(stdout);
    // The caller's options are copied so that the branch can be forced to kBranch, the one
    // branchDatabase looks for.
    samplegen::SampleOptions o = options;
    o.branch = kBranch;
    samplegen::writeSampleFiles(o, data);
    std::printf("building the accounts database...\n");
    std::fflush(stdout);
    accountsdb::BuildOptions b;
    b.dataDir = QString::fromStdString(data.string());
    b.branch = QString::fromLatin1(kBranch);
    b.key = QString::fromLatin1(kKey);
    // A fixed day rather than the clock, so every build works against the same day.
    b.today = QDate(2025, 3, 31);
    const auto r = accountsdb::buildAccountsDatabase(b);
    if (!r.ok) {
        std::fprintf(stderr, "build failed: %s\n", r.message.toLocal8Bit().constData());
        return false;
    }
    if (fresh)
        *fresh = true;
    return true;
}

// A non-text value counts as 1 or 0 (nonzero or not); a text counts its byte length plus its first
// byte. For example "AB" gives 2 + 65 = 67, and reading that byte touches the text's memory.
std::size_t readValue(sqlite3_stmt* st, int col)
{
    // NULL and BLOB values also take this path; sqlite3_column_double turns NULL into 0.0.
    if (sqlite3_column_type(st, col) != SQLITE_TEXT)
        return static_cast<std::size_t>(sqlite3_column_double(st, col) != 0);
    const unsigned char* text = sqlite3_column_text(st, col);
    const int n = sqlite3_column_bytes(st, col);
    return static_cast<std::size_t>(n) + (n > 0 ? text[0] : 0);
}

std::int64_t bareSelect(db::Database& db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& bind)
{
    sqlite3_stmt* st = nullptr;
    // A prepare failure throws db::Error with the engine's message; an error while stepping just
    // ends the loop, and the count is then the rows seen so far.
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw db::Error(sqlite3_errmsg(db.handle()));
    // bind may be empty for a query with no parameters.
    if (bind)
        bind(st);
    std::int64_t n = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        const int cols = sqlite3_column_count(st);
        for (int c = 0; c < cols; ++c)
            bytes += readValue(st, c);
    }
    sqlite3_finalize(st);
    if (bytes == 0 && n > 0)
        std::printf(" "); // keeps the reads from being optimised away
    return n;
}

void bindText(sqlite3_stmt* st, int index, const QString& text)
{
    const QByteArray u = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed when
    // this function returns.
    sqlite3_bind_text(st, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void printResults(const std::vector<Result>& results, int rounds)
{
    std::printf("\nmedian (min-max) of %d interleaved rounds\n", rounds);
    std::printf("\n| what | rows | bare query (ms) | ours (ms) | ours / bare |\n|---|---:|---:|---:|---:|\n");
    // ratios divides our time by the bare time round by round before the spread is taken, so the
    // last column is the median of the per-round ratios, not the ratio of the medians.
    for (const auto& r : results)
        std::printf("| %s | %lld | %s | %s | %s |\n", r.what.c_str(), static_cast<long long>(r.rows),
                    spreadText(spreadOf(r.bareMs)).c_str(), spreadText(spreadOf(r.ourMs)).c_str(),
                    spreadText(spreadOf(ratios(r.ourMs, r.bareMs)), 2).c_str());
}

} // namespace vantora::bench
