#pragma once
#include "samplegen/BranchModel.h"

#include <filesystem>

namespace vantora::samplegen {

// The client master CLIENT.txt, the branch master FR.txt, the brokerage rates BROK.txt
// (one row per client and segment) and the security master HISIN.txt. Each returns its lines.
std::int64_t writeClientMaster(const Branch& branch, const std::filesystem::path& dir);
std::int64_t writeBranchMaster(const Branch& branch, Rng& rng, const std::filesystem::path& dir);
std::int64_t writeBrokerage(const Branch& branch, Rng& rng, const std::filesystem::path& dir);
std::int64_t writeSecurityMaster(const Branch& branch, const std::filesystem::path& dir);

} // namespace vantora::samplegen
