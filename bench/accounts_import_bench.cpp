// Import benchmark: on generated branches of several sizes, side by side,
//   (a) reading and splitting the 16 input files alone (the floor),
//   (b) the sqlite3 shell's .import of the same files into an unencrypted database,
//   (c) the accounts database build (encrypted, indexes included) on a fresh database,
//   (d) a second build over the database of (c), which already holds the bill history.
// Each step runs in a process of its own, so its wall time and peak resident memory are its
// own; the table at the end is what scripts/bench.sh prints.
#include "BenchSupport.h"
#include "accountsdb/AccountsBuilder.h"
#include "accountsdb/AccountsTables.h"
#include "samplegen/SampleBranch.h"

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

constexpr const char* kBranch = "012";
constexpr const char* kKey = "tubrek";

struct Row {
    std::int64_t lines;
    std::string step;
    StepResult r;
    std::string note;
};

void copyInputs(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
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
    o.clients = lines <= 20000 ? 400 : lines <= 300000 ? 3000 : lines <= 1000000 ? 8000 : 10000;
    o.seed = 1;
    samplegen::writeSampleFiles(o, dir);
    return 0;
}

// Read every file in large blocks and split it into lines and fields, as a loader must.
int childParse(const fs::path& dir)
{
    std::vector<char> buf(1 << 20);
    std::vector<std::string_view> fields;
    std::int64_t lines = 0, fieldCount = 0;
    for (const auto& name : samplegen::inputFileNames()) {
        const int fd = open((dir / name).c_str(), O_RDONLY);
        if (fd < 0)
            return 1;
        std::string carry;
        ssize_t got;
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
        while ((got = read(fd, buf.data(), buf.size())) > 0) {
            std::string_view block(buf.data(), static_cast<std::size_t>(got));
            std::size_t start = 0;
            for (std::size_t nl = block.find('\n'); nl != std::string_view::npos; nl = block.find('\n', start)) {
                if (!carry.empty()) {
                    carry.append(block.substr(start, nl - start));
                    splitLine(carry);
                    carry.clear();
                } else {
                    splitLine(block.substr(start, nl - start));
                }
                start = nl + 1;
            }
            carry.append(block.substr(start));
        }
        if (!carry.empty())
            splitLine(carry);
        close(fd);
    }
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
    const accountsdb::BuildResult r = accountsdb::buildAccountsDatabase(o);
    if (!r.ok) {
        std::fprintf(stderr, "build failed: %s\n", r.message.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

void usage()
{
    std::puts("Usage: accounts_import_bench [--sizes 20000,300000,1000000] [--work DIR] [--sqlite3 PATH] [--keep]\n"
              "Generates a branch per size (TRANFAS lines) and times, each in its own process: (a) reading and\n"
              "splitting the 16 files, (b) the sqlite3 shell's .import, (c) the accounts database build on a\n"
              "fresh database, (d) a second build over it. Prints wall time and peak resident memory per step.");
}

} // namespace

int main(int argc, char** argv)
{
    // Child steps.
    if (argc >= 3 && std::strcmp(argv[1], "--child-parse") == 0)
        return childParse(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "--child-build") == 0)
        return childBuild(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "--child-generate") == 0)
        return childGenerate(std::atoll(argv[2]), argv[3]);

    std::vector<std::int64_t> sizes = {20000, 300000, 1000000};
    fs::path work = fs::temp_directory_path() / ("vantora-bench-" + std::to_string(getpid()));
    std::string sqlite = "/usr/bin/sqlite3";
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--sizes" && i + 1 < argc) {
            sizes.clear();
            std::string list = argv[++i];
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = list.find(',', at);
                sizes.push_back(std::atoll(list.substr(at, comma - at).c_str()));
                if (comma == std::string::npos)
                    break;
                at = comma + 1;
            }
        } else if (a == "--work" && i + 1 < argc) {
            work = argv[++i];
        } else if (a == "--sqlite3" && i + 1 < argc) {
            sqlite = argv[++i];
        } else if (a == "--keep") {
            keep = true;
        } else {
            usage();
            return a == "--help" ? 0 : 2;
        }
    }
    fs::create_directories(work);
    const std::string self = selfPath();
    const fs::path log = work / "bench.log";
    std::vector<Row> rows;
    bool allOk = true;

    for (const std::int64_t lines : sizes) {
        const fs::path dir = work / std::to_string(lines);
        const fs::path src = dir / "files", data = dir / "DATA";
        fs::remove_all(dir);
        std::printf("%s lines: generating...\n", thousands(lines).c_str());
        std::fflush(stdout);
        const StepResult gen = runChild({self, "--child-generate", std::to_string(lines), src.string()}, log);
        if (!gen.ok) {
            std::fprintf(stderr, "generation failed, see %s\n", log.c_str());
            return 1;
        }
        const std::uintmax_t bytes = inputBytes(src);
        char sizeNote[64];
        std::snprintf(sizeNote, sizeof sizeNote, "%.0f MB of text", bytes / 1048576.0);

        auto record = [&](const std::string& step, const StepResult& r, std::string note) {
            allOk = allOk && r.ok;
            if (!r.ok)
                note = "FAILED, see " + log.string();
            rows.push_back({lines, step, r, note});
            std::printf("  %-34s %8s s %6s MB  %s\n", step.c_str(), secs(r.seconds).c_str(), mb(r.peakKb).c_str(),
                        note.c_str());
            std::fflush(stdout);
        };

        record("(a) read + split, no database", runChild({self, "--child-parse", src.string()}, log), sizeNote);

        if (fs::exists(sqlite)) {
            const fs::path script = dir / "import.sql", db = dir / "shell.sqlite";
            writeShellScript(script, accountsdb::accountsTables(), src);
            const StepResult r = runChild({sqlite, db.string()}, log, script);
            char note[64];
            std::snprintf(note, sizeof note, "unencrypted, no indexes, %.0f MB db",
                          fs::exists(db) ? fs::file_size(db) / 1048576.0 : 0.0);
            record("(b) sqlite3 shell .import", r, note);
            fs::remove(db);
        } else {
            rows.push_back({lines, "(b) sqlite3 shell .import", {}, "skipped: " + sqlite + " missing"});
        }

        const fs::path mdb = data / (std::string("VANT") + kBranch + ".mdb");
        copyInputs(src, data);
        StepResult r = runChild({self, "--child-build", data.string()}, log);
        char note[96];
        std::snprintf(note, sizeof note, "encrypted, indexed, %.0f MB db",
                      fs::exists(mdb) ? fs::file_size(mdb) / 1048576.0 : 0.0);
        record("(c) accounts build, new database", r, note);

        copyInputs(src, data);
        r = runChild({self, "--child-build", data.string()}, log);
        std::snprintf(note, sizeof note, "over the bill history of (c), %.0f MB db",
                      fs::exists(mdb) ? fs::file_size(mdb) / 1048576.0 : 0.0);
        record("(d) accounts build, second time", r, note);
        if (!keep)
            fs::remove_all(dir);
    }

    std::printf("\n| TRANFAS lines | step | wall time (s) | peak RSS (MB) | note |\n|---:|---|---:|---:|---|\n");
    for (const auto& row : rows)
        std::printf("| %s | %s | %s | %s | %s |\n", thousands(row.lines).c_str(), row.step.c_str(),
                    row.r.seconds > 0 ? secs(row.r.seconds).c_str() : "-",
                    row.r.peakKb > 0 ? mb(row.r.peakKb).c_str() : "-", row.note.c_str());
    if (!keep)
        fs::remove_all(work);
    else
        std::printf("\nwork files kept in %s\n", work.c_str());
    return allOk ? 0 : 1;
}
