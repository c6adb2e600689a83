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

// "The query was stopped: it <why>, the most a query may take here. Narrow it down ..."
QString boundReached(const QString& why);

// What the values read so far have cost against the bounds, counted as the engine hands them
// over. Each call throws Error with SQLITE_TOOBIG (18) once a bound is passed.
class ReadBudget {
public:
    explicit ReadBudget(const QueryBounds& bounds) : bounds_(bounds) {}
    // One row more.
    void addRow();
    // One value of `bytes` bytes (8 for a number, none for a null); each costs 16 more.
    void addValue(int64_t bytes);
    // Throws the bound on one value: for a value (or a row the engine keeps whole) that the
    // engine would not make, as it would be longer than it may make.
    [[noreturn]] void valueTooLong() const;

private:
    QueryBounds bounds_;
    int64_t rows_ = 0;
    int64_t bytes_ = 0;
};

// Runs statements on `reader`, a connection opened read only (Database::readOnlyTwin, or the
// worker's own), which nothing run on it can use to write. On it the engine authorises reading and the
// plain functions of a fixed list only: no write, ATTACH, PRAGMA or extension, and none of the
// engine's helpers that rebuild or dump a database or parse raw pages (sqlcipher_export,
// rtreenode, fts3_tokenizer ...); such a statement fails to prepare with SQLITE_AUTH (23).
// Its printf fails where the engine's own would give Null or part of its text (checkPrintf), and
// stays so on the connection after the reader.
//
// Every failure throws Error: the engine's code when the text does not prepare; SQLITE_AUTH when
// it is not one statement that only reads; SQLITE_RANGE (25) when the count of values differs;
// SQLITE_TOOBIG (18) when a bound is reached; SQLITE_INTERRUPT (9) when keepGoing said stop.
class GuardedReader {
public:
    explicit GuardedReader(Database& reader, const QueryBounds& bounds = {}, KeepGoing keepGoing = {});
    ~GuardedReader();
    GuardedReader(const GuardedReader&) = delete;
    GuardedReader& operator=(const GuardedReader&) = delete;

    // Prepares `sql` with `values` bound when it is exactly one statement that takes that many
    // and, as the engine prepared it, only reads and answers with columns: a SELECT, a WITH
    // that reads, VALUES, EXPLAIN of those; whatever its first word.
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
