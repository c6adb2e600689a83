#pragma once
#include "platform/Db.h"

namespace vantora {
struct WorkingState;
}

namespace vantora::clientinfo {

// Hands the margin summary and the query windows the branch database they read: the shared
// connection of the working state, opened by the segment menu. Nothing is built from a
// connection string, so the database key never leaves the settings.
class ConnectionProvider {
public:
    explicit ConnectionProvider(WorkingState& state) : state_(&state) {}
    explicit ConnectionProvider(db::Database& database) : database_(&database) {}

    // The open connection. Throws db::Error with a message for the user when the branch
    // database is not open.
    db::Database& connection() const;

private:
    WorkingState* state_ = nullptr;
    db::Database* database_ = nullptr;
};

} // namespace vantora::clientinfo
