#pragma once
#include "platform/Db.h"

#include <QString>

#include <optional>

namespace vantora {

// DATA/VANT<code>.MDB, found without regard to case; empty when there is none.
QString findBranchDatabase(const QString& code);
// Opens the branch accounts database of a three-digit code with the key from Settings.ini.
// Never creates it: a bad code, a missing file or one that does not open is a message.
std::optional<db::Database> openBranchDatabase(const QString& code, QString* error);

} // namespace vantora
