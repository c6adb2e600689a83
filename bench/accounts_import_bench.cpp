// Import benchmark: on generated branches of several sizes, side by side in interleaved rounds,
//   (a) reading and splitting the 16 input files alone (the floor),
//   (b) the sqlite3 shell's .import of the same files into an unencrypted database with the
//       build's own column definitions, followed by the same CREATE INDEX statements that the
//       build runs,
//   (c) the accounts database build (encrypted, indexes included) on a fresh database,
//   (d) a second build over the database of (c), which already holds the bill history.
// Each step runs in a process of its own, so its wall time and peak resident memory are its
// own; each round runs every step once. The table at the end (what scripts/bench.sh prints)
// gives the median and spread of the rounds, and each build's ratio to (b) taken round by round.
#include "BenchSupport.h"
#include "accountsdb/AccountsBuilder.h"
#include "accountsdb/AccountsTables.h"
#include "samplegen/SampleBranch.h"
#include "platform/FreedMemory.h"

#include <QDate>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace vantora;
using namespace vantora::bench;

namespace {

// kBranch names the generated files, the build's branch and the database path checked after each
// build, so all three agree.
constexpr const char* kBranch = "012";
constexpr const char* kKey = "tubrek";

// One line of the final table: the size it belongs to, a copy of its step, and the step its times
// are divided by.
struct Row {
    std::int64_t lines;
    StepRounds step;
    const StepRounds* yardstick; // the step its ratio is taken against, if any
};

void copyInputs(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    // overwrite_existing lets the copy made for (d) replace the inputs already in DATA from (c).
    for (const auto& name : samplegen::inputFileNames())
        fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing);
}

std::uintmax_t inputBytes(const fs::path& dir)
{
    std::uintmax_t n = 0;
    for (const auto& name : samplegen::inputFileNames())
        n += fs::file_size(dir / name);
    return n;
}

// --- child steps -----------------------------------------------------------------------

int childGenerate(std::int64_t lines, const fs::path& dir)
{
    samplegen::SampleOptions o;
    o.branch = kBranch;
    o.lines = lines;
    // The client count grows in tiers with the size: 20000 lines get 400 clients, 300000 get 3000,
    // 1000000 get 8000, and anything larger gets 10000. For example, 500000 lines fall in the 8000
    // tier.
    o.clients = lines <= 20000 ? 400 : lines <= 300000 ? 3000 : lines <= 1000000 ? 8000 : 10000;
    // A fixed seed gives the same files for a given size in every run.
    o.seed = 1;
    samplegen::writeSampleFiles(o, dir);
    return 0;
}

// Read every file in large blocks and split it into lines and fields, as a loader must.
int childParse(const fs::path& dir)
{
    // A 1 MiB read buffer. A line that crosses a block boundary waits in carry until its newline
    // arrives.
    std::vector<char> buf(1 << 20);
    std::vector<std::string_view> fields;
    std::int64_t lines = 0, fieldCount = 0;
    for (const auto& name : samplegen::inputFileNames()) {
        const int fd = open((dir / name).c_str(), O_RDONLY);
        if (fd < 0)
            return 1;
        std::string carry;
        ssize_t got;
        // Drops one trailing CR, then splits on every comma, with no quoting: "a,,b" gives three
        // fields, and an empty line gives one empty field.
        auto splitLine = [&](std::string_view line) {
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            fields.clear();
            std::size_t from = 0;
            for (;;) {
                const std::size_t comma = line.find(',', from);
                fields.push_back(line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
                if (comma == std::string_view::npos)
                    break;
                from = comma + 1;
            }
            ++lines;
            fieldCount += static_cast<std::int64_t>(fields.size());
        };
        // The file ends when read returns 0 or less.
        while ((got = read(fd, buf.data(), buf.size())) > 0) {
            std::string_view block(buf.data(), static_cast<std::size_t>(got));
            std::size_t start = 0;
            for (std::size_t nl = block.find('\n'); nl != std::string_view::npos; nl = block.find('\n', start)) {
                // A line that began in the previous block has its head in carry; it is joined with
                // this block's part and split, and carry is cleared for the next line.
                if (!carry.empty()) {
                    carry.append(block.substr(start, nl - start));
                    splitLine(carry);
                    carry.clear();
                } else {
                    splitLine(block.substr(start, nl - start));
                }
                start = nl + 1;
            }
            // Whatever follows the last newline, possibly nothing, waits for the next block.
            carry.append(block.substr(start));
        }
        // A last line with no final newline is still counted.
        if (!carry.empty())
            splitLine(carry);
        close(fd);
    }
    // Printing the totals uses the counts. The output goes to bench.log through runChild.
    std::printf("%lld lines, %lld fields\n", static_cast<long long>(lines), static_cast<long long>(fieldCount));
    return 0;
}

int childBuild(const fs::path& dataDir)
{
    accountsdb::BuildOptions o;
    o.dataDir = QString::fromStdString(dataDir.string());
    o.branch = QString::fromLatin1(kBranch);
    o.key = QString::fromLatin1(kKey);
    o.today = QDate(2025, 3, 31);
    o.dayFirst = true;
    // On failure it returns 1 so runChild marks the step as not ok; the message goes to the log.
    const BuildResult r = accountsdb::buildAccountsDatabase(o);
    if (!r.ok) {
        std::fprintf(stderr, "build failed: %s\n", r.message.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

void usage()
{
    std::puts("Usage: accounts_import_bench [--sizes 20000,300000,1000000] [--runs N] [--work DIR] [--sqlite3 PATH]\n"
              "                             [--keep]\n"
              "Generates a branch per size (TRANFAS lines) and times, each in its own process, in N interleaved\n"
              "rounds (default 3): (a) reading and splitting the 16 files, (b) the sqlite3 shell's .import with\n"
              "the build's CREATE INDEX statements, (c) the accounts database build on a fresh database, (d) a\n"
              "second build over it. Prints the median and spread of wall time and peak resident memory.");
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    // Child steps.
    if (argc >= 3 && std::strcmp(argv[1], "--child-parse") == 0)
        return childParse(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "--child-build") == 0)
        return childBuild(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "--child-generate") == 0)
        return childGenerate(std::atoll(argv[2]), argv[3]);

    std::vector<std::int64_t> sizes = {20000, 300000, 1000000};
    // The default work folder is named after the process id, so two runs at once do not share
    // files.
    fs::path work = fs::temp_directory_path() / ("vantora-bench-" + std::to_string(getpid()));
    std::string sqlite = "/usr/bin/sqlite3";
    bool keep = false;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--sizes" && i + 1 < argc) {
            sizes.clear();
            std::string list = argv[++i];
            // Splits --sizes on commas; the npos check takes the last item, so "1000,5000" gives
            // 1000, then 5000. An empty item becomes 0 through atoll.
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = list.find(',', at);
                sizes.push_back(std::atoll(list.substr(at, comma - at).c_str()));
                if (comma == std::string::npos)
                    break;
                at = comma + 1;
            }
        } else if (a == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--work" && i + 1 < argc) {
            work = argv[++i];
        } else if (a == "--sqlite3" && i + 1 < argc) {
            sqlite = argv[++i];
        } else if (a == "--keep") {
            keep = true;
        } else {
            usage();
            // --help exits 0 and any other unknown word exits 2; a flag with no value after it
            // also lands here.
            return a == "--help" ? 0 : 2;
        }
    }
    fs::create_directories(work);
    // The children inherit XDG_CONFIG_HOME through fork and execv, so the builds they run use the
    // same settings folder.
    useOwnSettingsFolder(work);
    const std::string self = selfPath();
    const fs::path log = work / "bench.log";
    std::vector<Row> rows;
    bool allOk = true;

    for (const std::int64_t lines : sizes) {
        const fs::path dir = work / std::to_string(lines);
        const fs::path src = dir / "files", data = dir / "DATA";
        // Each size starts from an empty folder, so nothing from an earlier run or size is reused.
        fs::remove_all(dir);
        std::printf("%s lines: generating...\n", thousands(lines).c_str());
        std::fflush(stdout);
        // Generation runs once per size, outside the rounds, and a failure ends the whole run with
        // exit 1 before any table is printed.
        const StepResult gen = runChild({self, "--child-generate", std::to_string(lines), src.string()}, log);
        if (!gen.ok) {
            std::fprintf(stderr, "generation failed, see %s\n", log.c_str());
            return 1;
        }
        char note[96];
        // The note gives the generated text in MB: 52428800 bytes print as "50 MB of text".
        std::snprintf(note, sizeof note, "%.0f MB of text", inputBytes(src) / 1048576.0);
        StepRounds parse{"(a) read + split, no database", {}, note};
        StepRounds shell{"(b) sqlite3 shell .import + CREATE INDEX", {}, {}};
        StepRounds fresh{"(c) accounts build, new database", {}, {}};
        StepRounds again{"(d) accounts build, second time", {}, {}};
        // Checked once per size; without the shell, (b) gets no runs and is reported as skipped.
        const bool haveShell = fs::exists(sqlite);
        const fs::path mdb = data / (std::string("VANT") + kBranch + ".mdb");
        auto show = [&](const StepRounds& step, const StepResult& r) {
            std::printf("  %-42s %8s s %6s MB%s\n", step.name.c_str(), secs(r.seconds).c_str(), mb(r.peakKb).c_str(),
                        r.ok ? "" : "  FAILED");
            std::fflush(stdout);
        };
        for (int round = 0; round < runs; ++round) {
            std::printf(" round %d\n", round + 1);
            // (a) and (b) read the generated files in place; only the builds get copies in DATA.
            parse.runs.push_back(runChild({self, "--child-parse", src.string()}, log));
            show(parse, parse.runs.back());
            if (haveShell) {
                const fs::path script = dir / "import.sql", db = dir / "shell.sqlite";
                // The shell's database is removed before and after each import, so every import
                // starts from no file and none is left on disk.
                fs::remove(db);
                writeShellScript(script, accountsdb::accountsTables(), src);
                // The script goes to the shell as its standard input, and the database path as its
                // argument.
                shell.runs.push_back(runChild({sqlite, db.string()}, log, script));
                std::snprintf(note, sizeof note, "unencrypted, the build's indexes, %.0f MB db",
                              fs::exists(db) ? fs::file_size(db) / 1048576.0 : 0.0);
                shell.note = note;
                show(shell, shell.runs.back());
                fs::remove(db);
            }
            // (c) gets an emptied DATA folder with fresh copies, so it builds a new database.
            fs::remove_all(data);
            copyInputs(src, data);
            fresh.runs.push_back(runChild({self, "--child-build", data.string()}, log));
            // The size is read after the child has exited, and is 0 when the build left no
            // database.
            std::snprintf(note, sizeof note, "encrypted, indexed, %.0f MB db",
                          fs::exists(mdb) ? fs::file_size(mdb) / 1048576.0 : 0.0);
            fresh.note = note;
            show(fresh, fresh.runs.back());
            // The inputs are copied again over the DATA that (c) left, so the database (c) built
            // stays, and (d) builds over it.
            copyInputs(src, data);
            again.runs.push_back(runChild({self, "--child-build", data.string()}, log));
            std::snprintf(note, sizeof note, "over the bill history of (c), %.0f MB db",
                          fs::exists(mdb) ? fs::file_size(mdb) / 1048576.0 : 0.0);
            again.note = note;
            show(again, again.runs.back());
        }
        if (!haveShell)
            shell.note = "skipped: " + sqlite + " missing";
        for (const StepRounds* step : {&parse, &shell, &fresh, &again})
            allOk = allOk && (step->ok() || (step == &shell && !haveShell));
        // Four rows per size, always in the order (a), (b), (c), (d); the ratio pass below finds
        // (b) at the second of each four by that order.
        rows.push_back({lines, parse, nullptr});
        rows.push_back({lines, shell, nullptr});
        rows.push_back({lines, fresh, nullptr});
        rows.push_back({lines, again, nullptr});
        // With --keep each size's files stay; otherwise they go as soon as its rows are taken.
        if (!keep)
            fs::remove_all(dir);
    }
    // The builds' ratios to the shell's import of the same size, once the rows stand still.
    for (std::size_t i = 0; i + 3 < rows.size(); i += 4) {
        // Only (c) and (d) get a yardstick, and only when (b) ran.
        if (!rows[i + 1].step.runs.empty()) {
            rows[i + 2].yardstick = &rows[i + 1].step;
            rows[i + 3].yardstick = &rows[i + 1].step;
        }
    }

    std::printf("\nmedian (min-max) of %d interleaved rounds\n", runs);
    std::printf("\n| TRANFAS lines | step | wall time (s) | peak RSS (MB) | / (b) | note |\n|---:|---|---:|---:|---:|---|\n");
    for (const auto& row : rows) {
        const StepRounds& s = row.step;
        // A step with no runs, which only a skipped shell can be, prints dashes and its note.
        if (s.runs.empty()) {
            std::printf("| %s | %s | - | - | - | %s |\n", thousands(row.lines).c_str(), s.name.c_str(), s.note.c_str());
            continue;
        }
        // The ratio pairs each round's times: a build of 12 s against a 3 s import in the same
        // round gives 4.00.
        const std::string ratio =
            row.yardstick ? spreadText(spreadOf(ratios(s.seconds(), row.yardstick->seconds())), 2) : std::string("-");
        // Memory is the median of the rounds' peak RSS in kilobytes, printed in whole MB: 204800
        // kB prints as 200.
        std::printf("| %s | %s | %s | %s | %s | %s%s |\n", thousands(row.lines).c_str(), s.name.c_str(),
                    spreadText(spreadOf(s.seconds()), 2).c_str(), mb(static_cast<long>(spreadOf(s.peakKb()).median)).c_str(),
                    ratio.c_str(), s.ok() ? "" : "FAILED ", s.note.c_str());
    }
    // A failed step keeps the work files: the steps' output is in bench.log there.
    if (!keep && allOk)
        fs::remove_all(work);
    else
        std::printf("\nwork files kept in %s (the steps' output in bench.log)\n", work.c_str());
    // Exit 1 if any step failed in any round, so a calling script sees the failure.
    return allOk ? 0 : 1;
}
