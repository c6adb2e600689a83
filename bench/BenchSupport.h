#pragma once
// What the side-by-side import benchmarks share: running a step in a child process of its own
// (wall time and peak resident memory are then its own), the steps' rounds, the sqlite3 shell's
// import script for a list of table definitions, and the figures' formats.
#include "OwnSettings.h"
#include "Rounds.h"
#include "accountsdb/loader/Schema.h"
#include "accountsdb/loader/TableDef.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vantora::bench {

namespace fs = std::filesystem;

struct StepResult {
    bool ok = false;
    double seconds = 0;
    long peakKb = 0;
};

inline std::string selfPath()
{
    return fs::read_symlink("/proc/self/exe").string();
}

// Runs argv as a child process, its output to `log`; wall time and the child's peak RSS.
inline StepResult runChild(const std::vector<std::string>& args, const fs::path& log, const fs::path& stdinFile = {})
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (!stdinFile.empty()) {
            const int in = open(stdinFile.c_str(), O_RDONLY);
            if (in >= 0)
                dup2(in, 0);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    StepResult r;
    if (pid < 0)
        return r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    r.peakKb = usage.ru_maxrss;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// The sqlite3 shell script: each loaded table with the build's own definitions of the columns
// that its file's fields feed (in the order of the fields), one .import of its file from `dir`,
// then the CREATE INDEX statements that the build runs on those tables.
inline void writeShellScript(const fs::path& script, const std::vector<loader::TableDef>& tables, const fs::path& dir)
{
    std::ofstream s(script);
    s << ".bail on\n";
    for (const auto& t : tables) {
        if (!t.loaded())
            continue;
        s << "CREATE TABLE " << loader::quoteIdent(t.name) << " (";
        const auto columns = loader::loadedColumns(t);
        for (std::size_t i = 0; i < columns.size(); ++i)
            s << (i ? ", " : "") << loader::columnSql(*columns[i]);
        s << ");\n";
    }
    s << ".mode csv\n.separator \",\"\n";
    for (const auto& t : tables)
        if (t.loaded())
            s << ".import \"" << (dir / t.file).string() << "\" " << loader::quoteIdent(t.name) << "\n";
    for (const auto& t : tables)
        if (t.loaded())
            for (const auto& index : t.indexes)
                s << loader::createIndexSql(t, index) << ";\n";
}

// One step of a side-by-side benchmark run once a round, each run in a process of its own.
struct StepRounds {
    std::string name;
    std::vector<StepResult> runs;
    std::string note;

    bool ok() const
    {
        return !runs.empty() && std::all_of(runs.begin(), runs.end(), [](const StepResult& r) { return r.ok; });
    }
    Series seconds() const
    {
        Series out;
        for (const auto& r : runs)
            out.push_back(r.seconds);
        return out;
    }
    Series peakKb() const
    {
        Series out;
        for (const auto& r : runs)
            out.push_back(static_cast<double>(r.peakKb));
        return out;
    }
};

inline std::string mb(long kb)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", kb / 1024.0);
    return b;
}

inline std::string secs(double s)
{
    char b[32];
    std::snprintf(b, sizeof b, s < 10 ? "%.2f" : "%.1f", s);
    return b;
}

inline std::string thousands(std::int64_t n)
{
    std::string s = std::to_string(n), out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i && (s.size() - i) % 3 == 0)
            out += ',';
        out += s[i];
    }
    return out;
}

} // namespace vantora::bench
