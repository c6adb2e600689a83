/*
 * Resolves the branch connection, preferring the working state's shared connection, and refuses a
 * closed one before any caller prepares a statement.
 */
#include "clientinfo/ConnectionProvider.h"

#include "branch/WorkingState.h"

#include <sqlite3.h>

namespace vantora::clientinfo {

db::Database& ConnectionProvider::connection() const
{
    db::Database& db = state_ ? state_->BranchConn : *database_;
    if (!db.isOpen())
        throw db::Error("The branch database is not open. Open it again from the FAS menu.", SQLITE_MISUSE);
    return db;
}

} // namespace vantora::clientinfo
