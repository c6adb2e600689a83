#pragma once
#include "platform/Db.h"

#include <QString>

#include <optional>

namespace vantora {

// DATA/VANT<code>.MDB, found without regard to case; empty when there is none.
QString findBranchDatabase(const QString& code);
// The page cache of the shared connection: every report reads through it, and the balance
// lists, ledgers and client screens of a branch read the same pages again and again.
inline constexpr int kBranchPageCacheKib = 32 * 1024;
// Opens a branch accounts database file the way the shared connection is opened, with its page
// cache. Throws db::Error when it does not open.
db::Database openBranchFile(const QString& path, const QString& key);
// Opens the branch accounts database of a three-digit code with the key from Settings.ini.
// Never creates it: a bad code, a missing file or one that does not open is a message.
std::optional<db::Database> openBranchDatabase(const QString& code, QString* error);

} // namespace vantora
