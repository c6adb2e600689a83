#pragma once

struct sqlite3;

namespace vantora::db {

// Puts on `db`, for as long as it stays open, a printf that answers as the engine's own or fails.
// The engine's printf gives Null, or the text it made up to there, when it cannot make its text
// (longer than SQLITE_LIMIT_LENGTH, or a buffer the system refuses), and no failure. This one
// makes each conversion with the engine's printf on a private in-memory connection and fails
// with SQLITE_TOOBIG (18) when a conversion cannot be made or the text reaches the length limit,
// SQLITE_NOMEM (7) when memory ran out around it; a width or precision as long as the limit is
// refused before the engine tries it. Putting it on a connection again changes nothing. Throws
// Error when the engine refuses it.
void checkPrintf(sqlite3* db);

} // namespace vantora::db
