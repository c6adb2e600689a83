#pragma once
#include "platform/Db.h"

#include <cstdint>
#include <functional>

namespace vantora::loader {

// SQLite writes sort runs and statement journals to nameless temporary files, outside the
// encryption of the database, so the engine here keeps them in memory; a big index then needs
// memory in proportion to its table. A connection opened through openWithSealedTempFiles()
// may use temporary files instead (PRAGMA temp_store = FILE): every named file goes to the
// default file system unchanged, and every nameless one is encrypted (ChaCha20) with a random
// key of its own that exists only in memory while the file is open.
db::Database openWithSealedTempFiles(const std::function<db::Database()>& open);

// How many sealed temporary files this process has opened (tests check that sorting used them).
int64_t sealedTempFilesOpened();

} // namespace vantora::loader
