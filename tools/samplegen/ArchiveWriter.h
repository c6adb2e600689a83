#pragma once
#include "samplegen/CivilDate.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vantora::samplegen {

// Packs the named files of `dir` into a zip archive at `zipPath`, in the order given, each
// stamped with the evening of `stamp` and plain file permissions, so the same files give the
// same archive bytes. Throws std::runtime_error on failure; an old archive stays until the new
// one is complete.
void writeArchive(const std::filesystem::path& zipPath, const std::filesystem::path& dir,
                  const std::vector<std::string>& names, Day stamp);

} // namespace vantora::samplegen
