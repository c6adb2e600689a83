#pragma once
#include "samplegen/CivilDate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantora::samplegen {

// What to generate. The same options give the same bytes.
struct SampleOptions {
    std::string branch = "012";                 // three digits
    std::string branchName = "ANDHERI WEST";    // the branch's name in the branch master
    int clients = 400;                          // clients of the branch
    std::int64_t lines = 20000;                 // TRANFAS lines, met exactly
    std::uint64_t seed = 1;
    Day asOn = dayFromCivil(2025, 3, 31);       // balances stand as on this day; the year ends here
    DateStyle dates = DateStyle::Iso;
    // The holding and receipt archives; 0 takes a size that follows the clients and lines.
    std::int64_t holdingLines = 0;              // HOLD<branch>.txt lines, met exactly
    std::int64_t receiptLines = 0;              // TRANFAS lines of the receipt set, met exactly
    std::int64_t isinLines = 0;                 // ISIN.txt lines of the receipt set, met exactly
    bool everySegment = false;                  // every client has an account in all six segments
    std::int64_t busyLines = 0;                 // lines of one busy client's NSE cash account (the
                                                // first client's), over the year, a third with
                                                // narrations; part of `lines`, two lines a voucher
};

// The sizes that 0 stands for, and the securities a branch of that many clients trades.
std::int64_t holdingLinesOf(const SampleOptions& options);
std::int64_t receiptLinesOf(const SampleOptions& options);
std::int64_t isinLinesOf(const SampleOptions& options);
int securityCountFor(int clients);

// Named sizes: "small" (a handful of clients), "medium" (20k lines), "large" (300k),
// "huge" (1M), "max" (10,000 clients, 2M lines). Sets clients and lines only.
bool applySizePreset(std::string_view name, SampleOptions* options);
// Empty when the options can be generated, else what is wrong with them.
std::string checkOptions(const SampleOptions& options);

// The archives' names for a branch: VANT012.zip, HOLD012.zip, RCPT012.zip.
std::string archiveName(const std::string& branch);
std::string holdingArchiveName(const std::string& branch);
std::string receiptArchiveName(const std::string& branch);

} // namespace vantora::samplegen
