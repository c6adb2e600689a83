#pragma once
#include "platform/Db.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace vantora::db::wire {

// What the program and the query worker (vantora-query) say to each other over two pipes.
//
// First each says the version of the program it was built from (builtVersion()): an upgrade
// under a running program leaves it a worker of the new version, which is refused before it is
// handed the key.
//
// To the worker, on its standard input: the hello, kHelloMark then a request with the program's
// version; once the worker has answered with the same version, two more requests: the database
// key, then the statement (UTF-8). A request is a 32-bit little-endian length and that many
// bytes. Nothing else ever carries the key.
//
// From the worker, on its standard output, frames of one type byte, a 32-bit little-endian
// length and that many bytes:
//   'V' its version, the first frame; a worker of another version ends after it, reading nothing
//       more;
//   'B' the next piece of the export file the statement's answer makes, as the rows are read;
//   'E' the failure that ends the run: the engine's code (32 bits), then its text in UTF-8;
//   'D' done: the file is whole; the body is the count of rows (64 bits).
// All numbers are little-endian, as both ends run on one machine.
//
// The ends of the earlier protocol had no hello, and the worker took the key first. Such a
// worker reads kHelloMark as a length no request may have and ends with kUnreadRequest, having
// sent nothing. A worker that is not greeted first sends one failure, otherVersionText(), which
// such a program shows as it shows a failed statement.

enum class FrameType : char { Hello = 'V', Bytes = 'B', Failure = 'E', Done = 'D' };

// The first four bytes to the worker: read as a request's length, more than any request holds.
inline constexpr uint32_t kHelloMark = 0xFFFFFFFF;
// The worker's exit code when its request cannot be read.
inline constexpr int kUnreadRequest = 2;

// "1.0.1": the version of the program this end was built from, as `vantora --version` says it.
QByteArray builtVersion();
// What the clerk is told when the worker is of another version than the program.
QString otherVersionText();

// The most a frame's body may hold: what the worker gathers before it sends, with room to spare.
inline constexpr int64_t kLongestFrame = int64_t{1} << 20;

// The file the worker makes of the answer: the HTML table or the text of 20-character columns.
enum class ExportForm { Html, Text };
// The form's name on the worker's command line, and back.
QString formName(ExportForm form);
std::optional<ExportForm> formNamed(const QString& name);

// One length-prefixed request for the worker's input.
QByteArray request(const QByteArray& bytes);
// The program's hello, with its version.
QByteArray hello(const QByteArray& version);

// A frame for the program, ready to write.
QByteArray helloFrame(const QByteArray& version);
QByteArray bytesFrame(const QByteArray& piece);
QByteArray failureFrame(int code, const QString& text);
QByteArray doneFrame(int64_t rows);

// A frame read back by the program.
struct Frame {
    FrameType type;
    QByteArray body;
};

// Cuts whole frames off the front of what has arrived so far. A frame larger than
// kLongestFrame, or an unknown type, is a broken stream: `broken` is set and nothing more is taken.
class FrameReader {
public:
    void append(const QByteArray& bytes) { pending_ += bytes; }
    // The next whole frame, if one has arrived.
    std::optional<Frame> next();
    bool broken() const { return broken_; }

private:
    QByteArray pending_;
    qsizetype start_ = 0;
    bool broken_ = false;
};

// A frame's body taken apart; nothing when it does not hold what its type says.
std::optional<Error> failureOf(const QByteArray& body);
std::optional<int64_t> rowsOf(const QByteArray& body);

} // namespace vantora::db::wire
