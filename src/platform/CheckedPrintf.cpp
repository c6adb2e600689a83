#include "platform/CheckedPrintf.h"

#include "platform/Db.h"
#include "platform/PrintfFormat.h"

#include <sqlite3.h>

#include <array>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vantora::db {

namespace {

// The connections whose printf is checked, each until it closes or its printf is replaced.
std::mutex checkedMutex;

std::unordered_set<sqlite3*>& checkedConnections()
{
    static std::unordered_set<sqlite3*> connections;
    return connections;
}

// The most values one conversion takes: a width, a precision and its own.
constexpr int kMostValues = 3;

// The engine's own printf, on an in-memory connection that runs nothing else, one conversion
// at a time: alone in its answer, a conversion the engine could not make is a Null, never part
// of a text.
class EnginePrintf {
public:
    explicit EnginePrintf(sqlite3* owner) : owner_(owner) {}
    ~EnginePrintf()
    {
        for (sqlite3_stmt* st : byCount_)
            sqlite3_finalize(st);
        sqlite3_close(engine_);
        const std::lock_guard lock(checkedMutex);
        checkedConnections().erase(owner_);
    }
    EnginePrintf(const EnginePrintf&) = delete;
    EnginePrintf& operator=(const EnginePrintf&) = delete;

    // Appends to `out` what the engine makes of the conversion `spec` with `count` values, its
    // texts no longer than `longest` allows; else the engine's code.
    int convert(std::string_view spec, sqlite3_value** values, int count, int longest, std::string& out)
    {
        constexpr int kInMemory = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (!engine_ && sqlite3_open_v2(":memory:", &engine_, kInMemory, nullptr) != SQLITE_OK) {
            sqlite3_close(engine_);
            engine_ = nullptr;
            return SQLITE_NOMEM;
        }
        sqlite3_limit(engine_, SQLITE_LIMIT_LENGTH, longest);
        sqlite3_stmt*& st = byCount_.at(static_cast<std::size_t>(count));
        if (!st) {
            std::string sql = "SELECT printf(?1";
            for (int i = 2; i <= count + 1; ++i)
                sql += ",?" + std::to_string(i);
            sql += ')';
            const int rc = sqlite3_prepare_v2(engine_, sql.c_str(), -1, &st, nullptr);
            if (rc != SQLITE_OK)
                return rc;
        }
        int rc = sqlite3_bind_text(st, 1, spec.data(), static_cast<int>(spec.size()), SQLITE_STATIC);
        for (int i = 0; rc == SQLITE_OK && i < count; ++i)
            rc = sqlite3_bind_value(st, i + 2, values[i]);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            rc = take(st, out);
        if (rc != SQLITE_OK && rc != SQLITE_TOOBIG && rc != SQLITE_NOMEM)
            error_ = sqlite3_errmsg(engine_);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st); // no copy of a long value stays behind
        return rc;
    }

    const std::string& error() const { return error_; }

private:
    // A conversion writes something, if only an empty text: a Null is one not made.
    static int take(sqlite3_stmt* st, std::string& out)
    {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL)
            return SQLITE_TOOBIG;
        const auto* text = static_cast<const char*>(sqlite3_column_blob(st, 0));
        const int bytes = sqlite3_column_bytes(st, 0);
        if (bytes > 0 && !text)
            return SQLITE_NOMEM;
        try {
            out.append(text ? text : "", static_cast<std::size_t>(bytes));
        } catch (const std::bad_alloc&) {
            return SQLITE_NOMEM; // the statement is reset all the same
        }
        return SQLITE_OK;
    }

    sqlite3* owner_;
    sqlite3* engine_ = nullptr;
    std::array<sqlite3_stmt*, kMostValues + 1> byCount_{};
    std::string error_;
};

void fail(sqlite3_context* ctx, int code, const EnginePrintf& engine)
{
    if (code == SQLITE_TOOBIG) {
        sqlite3_result_error_toobig(ctx);
    } else if (code == SQLITE_NOMEM) {
        sqlite3_result_error_nomem(ctx);
    } else {
        sqlite3_result_error(ctx, engine.error().c_str(), -1);
        sqlite3_result_error_code(ctx, code);
    }
}

// The text the engine's printf makes of the format and values, pieced together; SQLITE_DONE
// when it writes nothing.
int printfText(sqlite3_context* ctx, std::string_view format, sqlite3_value** values, int count, std::string& out)
{
    const std::vector<PrintfPiece> pieces =
        printfPieces(format, count, [values](int i) { return sqlite3_value_int64(values[i]); });
    if (pieces.empty())
        return SQLITE_DONE;
    const int longest = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    auto& engine = *static_cast<EnginePrintf*>(sqlite3_user_data(ctx));
    for (const PrintfPiece& p : pieces) {
        const std::string_view piece = format.substr(p.begin, p.end - p.begin);
        int rc = SQLITE_OK;
        if (!p.conversion)
            out.append(piece);
        else if (asksAtLeast(p, longest))
            rc = SQLITE_TOOBIG;
        else
            rc = engine.convert(piece, values + p.firstValue, p.valueCount, longest, out);
        // The engine's text and the zero byte that ends it stay within the limit.
        if (rc == SQLITE_OK && out.size() >= static_cast<std::size_t>(longest))
            rc = SQLITE_TOOBIG;
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

void checkedPrintf(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // No format: Null, as the engine's. It reads the format up to its first zero byte.
    const auto* format = argc >= 1 ? reinterpret_cast<const char*>(sqlite3_value_text(argv[0])) : nullptr;
    if (!format)
        return;
    std::string out;
    int rc = SQLITE_NOMEM;
    try {
        rc = printfText(ctx, format, argv + 1, argc - 1, out);
    } catch (const std::bad_alloc&) {
        rc = SQLITE_NOMEM; // nothing may leave through the engine
    }
    if (rc == SQLITE_DONE) // nothing written: Null, as the engine's
        return;
    if (rc == SQLITE_OK)
        sqlite3_result_text64(ctx, out.data(), out.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else
        fail(ctx, rc, *static_cast<EnginePrintf*>(sqlite3_user_data(ctx)));
}

void dropEngine(void* engine)
{
    delete static_cast<EnginePrintf*>(engine);
}

} // namespace

void checkPrintf(sqlite3* db)
{
    {
        const std::lock_guard lock(checkedMutex);
        if (!checkedConnections().insert(db).second)
            return;
    }
    auto* engine = new (std::nothrow) EnginePrintf(db);
    if (!engine) {
        const std::lock_guard lock(checkedMutex);
        checkedConnections().erase(db);
        throw Error("out of memory", SQLITE_NOMEM);
    }
    // On a failure the engine drops the helper, and with it the connection's mark.
    const int rc = sqlite3_create_function_v2(db, "printf", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, engine,
                                              &checkedPrintf, nullptr, nullptr, &dropEngine);
    if (rc != SQLITE_OK)
        throw Error(engineError(db).toStdString(), rc);
}

} // namespace vantora::db
