#pragma once
#include "samplegen/SampleOptions.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vantora::samplegen {

// What a generation wrote.
struct SampleSummary {
    std::vector<std::pair<std::string, std::int64_t>> files; // name and line count, load order
    std::int64_t accounts = 0;   // ACMFAS rows
    std::int64_t vouchers = 0;
    std::int64_t cashBills = 0;
    std::string busyAccount;     // the busy account's code, when --busy-lines asked for one
    std::int64_t busyLines = 0;
    std::filesystem::path archive; // empty when no archive was written

    std::int64_t linesOf(const std::string& name) const;
};

// The 16 input files of the accounts archive, in the order the build loads them.
const std::vector<std::string>& inputFileNames();

// Writes the 16 files into `dir` (created when missing). Throws std::invalid_argument for
// options that checkOptions refuses, std::runtime_error when a file cannot be written.
SampleSummary writeSampleFiles(const SampleOptions& options, const std::filesystem::path& dir);

// Writes `outDir`/VANT<branch>.zip holding the 16 files. The files themselves are written into
// `filesDir` and kept there when it is given; otherwise into a scratch folder beside the
// archive that is removed afterwards.
SampleSummary writeSampleArchive(const SampleOptions& options, const std::filesystem::path& outDir,
                                 const std::filesystem::path& filesDir = {});

} // namespace vantora::samplegen
