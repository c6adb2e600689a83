#include "queryworker/QueryServe.h"

#include "platform/Db.h"
#include "platform/FileWrites.h"
#include "platform/Files.h"
#include "platform/QueryGuard.h"
#include "platform/QueryWire.h"
#include "reports/export/QueryExportWriter.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

namespace vantora::queryworker {

namespace {

// The longest key and statement the worker takes in: a key as long as the settings file can
// hold; the engine refuses a statement longer than its own limit below.
constexpr uint32_t kLongestKey = static_cast<uint32_t>(kOwnFileLimit);
constexpr uint32_t kLongestStatement = 1 << 20;
constexpr uint32_t kLongestVersion = 64;

// The engine's limits for a statement from outside: what it may take to prepare, besides the
// bounds on what it reads. Generous for anything a clerk types; they cut short statements
// built to make the engine work without end.
struct Limit {
    int id;
    int value;
};
constexpr Limit kLimits[] = {
    {SQLITE_LIMIT_SQL_LENGTH, 100'000},
    {SQLITE_LIMIT_COLUMN, 500},
    {SQLITE_LIMIT_EXPR_DEPTH, 100},
    {SQLITE_LIMIT_COMPOUND_SELECT, 20},
    {SQLITE_LIMIT_VDBE_OP, 250'000},
    {SQLITE_LIMIT_FUNCTION_ARG, 32},
    {SQLITE_LIMIT_ATTACHED, 0},
    {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 100},
    {SQLITE_LIMIT_VARIABLE_NUMBER, 10},
    {SQLITE_LIMIT_TRIGGER_DEPTH, 10},
    {SQLITE_LIMIT_WORKER_THREADS, 0},
};

// Reads exactly `size` bytes; false at the end of the input or on a failure.
bool readExactly(int in, char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::read(in, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::optional<QByteArray> readRequest(int in, uint32_t longest)
{
    uint32_t size = 0;
    if (!readExactly(in, reinterpret_cast<char*>(&size), sizeof size) || size > longest)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (!readExactly(in, bytes.data(), size))
        return std::nullopt;
    return bytes;
}

// Sends each piece of the file down the pipe as the writer makes it. A program that has gone
// away ends the worker (the pipe's signal).
void send(int out, const QByteArray& frame)
{
    if (!writeAll(out, frame.constData(), static_cast<size_t>(frame.size())).ok())
        ::_exit(3);
}

// The engine ran out of the memory the system allows the worker: said as the bounds say it.
db::Error outOfMemory()
{
    rlimit limit{};
    const bool bounded = ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
    const QString most = bounded ? fileLimitText(static_cast<qint64>(limit.rlim_cur)) : QStringLiteral("the memory there is");
    return db::Error(db::boundReached(QStringLiteral("needs more than %1 of memory").arg(most)).toStdString(), SQLITE_NOMEM);
}

// Runs the statement and sends the file its answer makes, piece by piece; throws db::Error.
// Returns the count of rows.
int64_t answer(const QStringList& args, const QByteArray& key, const QString& sql, reports::QueryExportWriter& file)
{
    const db::QueryBounds bounds{.rows = args.value(1).toLongLong(),
                                 .bytes = args.value(2).toLongLong(),
                                 .engineMemory = args.value(3).toLongLong()};
    if (db::mentionsLogin(sql))
        throw db::Error("Invalid Login", SQLITE_AUTH);
    db::Database db = db::Database::openReadOnly(args.value(0), QString::fromUtf8(key));
    // Sorts and groupings stay in the worker's memory, within its limit: it writes no file.
    db.exec("PRAGMA temp_store = MEMORY");
    for (const Limit& l : kLimits)
        sqlite3_limit(db.handle(), l.id, l.value);
    db::GuardedReader reader(db, bounds);
    db::Statement st = reader.select(sql);
    QStringList heads;
    for (int i = 0; i < st.columnCount(); ++i)
        heads << st.columnName(i);
    file.setHeads(heads);
    while (reader.step(st))
        file.addRow(st);
    file.finish();
    return file.rows();
}

// The program's hello, answered with this worker's version: nothing when both are of one
// version and the key and statement are to be read, else the exit code. A program of the
// earlier protocol, which begins with the key, is told what its clerk is to do instead.
std::optional<int> greet(int in, int out, const QByteArray& version)
{
    uint32_t mark = 0;
    if (!readExactly(in, reinterpret_cast<char*>(&mark), sizeof mark))
        return db::wire::kUnreadRequest;
    if (mark != db::wire::kHelloMark) {
        send(out, db::wire::failureFrame(SQLITE_ERROR, db::wire::otherVersionText()));
        return 0;
    }
    const std::optional<QByteArray> theirs = readRequest(in, kLongestVersion);
    if (!theirs)
        return db::wire::kUnreadRequest;
    send(out, db::wire::helloFrame(version));
    if (*theirs != version)
        return 0; // the program refuses this worker and never sends it the key
    return std::nullopt;
}

} // namespace

int serve(const QStringList& args, int in, int out, const QByteArray& version)
{
    if (const std::optional<int> ended = greet(in, out, version))
        return *ended;
    const std::optional<QByteArray> key = readRequest(in, kLongestKey);
    const std::optional<QByteArray> sql = key ? readRequest(in, kLongestStatement) : std::nullopt;
    const std::optional<db::wire::ExportForm> form = db::wire::formNamed(args.value(4));
    if (!sql || !form)
        return db::wire::kUnreadRequest;
    reports::QueryExportWriter file(*form, [out](const QByteArray& piece) { send(out, db::wire::bytesFrame(piece)); });
    try {
        const int64_t rows = answer(args, *key, QString::fromUtf8(*sql), file);
        send(out, db::wire::doneFrame(rows));
    } catch (const db::Error& e) {
        const db::Error said = e.code() == SQLITE_NOMEM ? outOfMemory() : e;
        send(out, db::wire::failureFrame(said.code(), said.text()));
    } catch (const std::bad_alloc&) {
        const db::Error said = outOfMemory();
        send(out, db::wire::failureFrame(said.code(), said.text()));
    }
    return 0;
}

} // namespace vantora::queryworker
