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
    std::string marginClient;    // a client with positions and stock for the margin summary
    std::string marginClientId;  // its demat account's client id (the holding viewer's CLIENT ID)
    Day lastBusinessDay = 0;     // the last day with transactions: the day view's day
    std::filesystem::path archive; // empty when no archive was written
    std::int64_t holdingLines = 0; // HOLD<branch>.txt, when written
    std::vector<std::pair<std::string, std::int64_t>> receiptFiles; // when written, load order
    std::filesystem::path holdingArchive, receiptArchive;

    std::int64_t linesOf(const std::string& name) const;
    std::int64_t receiptLinesOf(const std::string& name) const;
};

// Where a generation puts each set of loose files; an empty folder leaves that set out (the
// accounts files are then written to a scratch folder, as the others need its ledger).
struct SampleTargets {
    std::filesystem::path accounts; // the 16 files of VANT<branch>.zip
    std::filesystem::path holding;  // HOLD<branch>.txt
    std::filesystem::path receipt;  // the eleven files of RCPT<branch>.zip
};

// Which archives writeSampleArchives writes.
struct ArchiveChoice {
    bool accounts = true;
    bool holding = true;
    bool receipt = true;
};

// The 16 input files of the accounts archive, in the order the build loads them.
const std::vector<std::string>& inputFileNames();

// Writes the 16 files into `dir` (created when missing). Throws std::invalid_argument for
// options that checkOptions refuses, std::runtime_error when a file cannot be written.
SampleSummary writeSampleFiles(const SampleOptions& options, const std::filesystem::path& dir);

// The same branch's files of each chosen set: the same clients, accounts and securities.
SampleSummary writeSampleSets(const SampleOptions& options, const SampleTargets& targets);

// Writes `outDir`/VANT<branch>.zip holding the 16 files. The files themselves are written into
// `filesDir` and kept there when it is given; otherwise into a scratch folder beside the
// archive that is removed afterwards.
SampleSummary writeSampleArchive(const SampleOptions& options, const std::filesystem::path& outDir,
                                 const std::filesystem::path& filesDir = {});

// Writes the chosen archives of one branch into `outDir`: VANT<branch>.zip, HOLD<branch>.zip
// and RCPT<branch>.zip. Loose files are kept when `filesDir` is given: the accounts files and
// HOLD<branch>.txt in it, the receipt files (whose names repeat some of the accounts files) in
// its folder "receipt".
SampleSummary writeSampleArchives(const SampleOptions& options, const std::filesystem::path& outDir,
                                  const ArchiveChoice& choice, const std::filesystem::path& filesDir = {});

} // namespace vantora::samplegen
