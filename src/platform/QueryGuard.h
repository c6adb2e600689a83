#pragma once
#include "platform/Db.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace vantora::db {

// The checks and bounds under which a statement runs as a window handed it over or a user
// typed it.

// Whether the text mentions LOGIN anywhere, in any letter case: such a statement is never run.
bool mentionsLogin(const QString& text);

// The most a guarded statement may read before it is stopped.
struct QueryBounds {
    int64_t rows = 100'000;
    // The values read, each counting its bytes and 16 more (what holding it costs); also the
    // longest value the engine may make.
    int64_t bytes = 32 * 1024 * 1024;
    // What the engine may take besides while it runs (sorting, grouping, recursion).
    int64_t engineMemory = 256 * 1024 * 1024;
};

// Asked every few thousand steps of the engine while a guarded statement runs; false stops it.
using KeepGoing = std::function<bool()>;

// Runs statements on the read-only twin of `source` (Database::readOnlyTwin): a connection of
// its own, which nothing run on it can use to write. On it the engine authorises reading and the
// plain functions of a fixed list only: no write, ATTACH, PRAGMA or extension, and none of the
// engine's helpers that rebuild or dump a database or parse raw pages (sqlcipher_export,
// rtreenode, fts3_tokenizer ...); such a statement fails to prepare with SQLITE_AUTH (23).
//
// Every failure throws Error: the engine's code when the text does not prepare; SQLITE_AUTH when
// it is not one read-only SELECT; SQLITE_RANGE (25) when the count of values differs;
// SQLITE_TOOBIG (18) when a bound is reached; SQLITE_INTERRUPT (9) when keepGoing said stop.
class GuardedReader {
public:
    explicit GuardedReader(Database& source, const QueryBounds& bounds = {}, KeepGoing keepGoing = {});
    ~GuardedReader();
    GuardedReader(const GuardedReader&) = delete;
    GuardedReader& operator=(const GuardedReader&) = delete;

    // Prepares `sql` with `values` bound when it is exactly one SELECT that takes that many.
    Statement select(const QString& sql, const QStringList& values = {});
    // Steps a statement of this reader, counting its rows and bytes against the bounds: true
    // while a row is there.
    bool step(Statement& st);

private:
    struct Watch;
    Database& db_;
    std::unique_ptr<Watch> watch_; // where the engine's progress handler looks
};

} // namespace vantora::db
