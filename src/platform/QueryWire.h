#pragma once
#include "platform/Db.h"
#include "platform/QueryGuard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace vantora::db::wire {

// What the program and the query worker (vantora-query) say to each other over two pipes.
//
// To the worker, on its standard input: two requests, each a 32-bit little-endian length and
// that many bytes: the database key, then the statement (UTF-8). Nothing else ever carries the
// key.
//
// From the worker, on its standard output, frames of one type byte, a 32-bit little-endian
// length and that many bytes:
//   'H' the heads: a count, then each name as a length and its UTF-8 bytes;
//   'R' a row: per value a kind byte (Statement::Kind), then for Integer 8 bytes, for Real the
//       8 bytes of the double, for Text and Blob a length and the bytes, for Null nothing;
//   'E' the failure that ends the run: the engine's code (32 bits), then its text in UTF-8;
//   'D' done: every row was sent.
// All numbers are little-endian, as both ends run on one machine.

enum class FrameType : char { Heads = 'H', Row = 'R', Failure = 'E', Done = 'D' };

// One length-prefixed request for the worker's input.
QByteArray request(const QByteArray& bytes);

// A frame for the program, ready to write.
QByteArray headsFrame(const QStringList& names);
QByteArray failureFrame(int code, const QString& text);
QByteArray doneFrame();

// Builds a row frame value by value, straight from the statement's current row.
class RowWriter {
public:
    void addNull();
    void addInteger(int64_t v);
    void addReal(double v);
    void addBytes(Statement::Kind kind, const char* data, int64_t size);
    // The frame of the values added since the last take, and a fresh start.
    QByteArray take();

private:
    QByteArray body_;
};

// Appends the current row of `st` to `row`.
void addRow(RowWriter& row, const Statement& st);

// A frame read back by the program.
struct Frame {
    FrameType type;
    QByteArray body;
};

// Cuts whole frames off the front of what has arrived so far. A frame larger than `maxBody`, or
// an unknown type, is a broken stream: `broken` is set and nothing more is taken.
class FrameReader {
public:
    explicit FrameReader(int64_t maxBody) : maxBody_(maxBody) {}
    void append(const QByteArray& bytes) { pending_ += bytes; }
    // The next whole frame, if one has arrived.
    std::optional<Frame> next();
    // The body length of the frame that has begun to arrive (0 when none has): what holding it
    // will cost before it is whole.
    int64_t announced() const;
    bool broken() const { return broken_; }

private:
    QByteArray pending_;
    qsizetype start_ = 0;
    int64_t maxBody_;
    bool broken_ = false;
};

// A frame's body taken apart; nothing when it does not hold what its type says.
std::optional<QStringList> headsOf(const QByteArray& body, int64_t maxColumns);
std::optional<Error> failureOf(const QByteArray& body);
// A row's values as the program holds them: an invalid QVariant for Null, qlonglong, double,
// and QString for Text and Blob (the bytes read as UTF-8, as the engine's text of a blob is).
// Each value is counted against `budget` as the guard counts it (which throws at a bound).
std::optional<std::vector<QVariant>> rowOf(const QByteArray& body, ReadBudget& budget);

} // namespace vantora::db::wire
