#include "platform/QueryGuard.h"

#include "platform/CheckedPrintf.h"
#include "platform/Files.h"

#include <sqlite3.h>

#include <algorithm>

namespace vantora::db {

namespace {

// How many of the engine's steps pass between two looks of the progress handler: a fraction of
// a millisecond.
constexpr int kStepsBetweenLooks = 1000;
// What holding one value costs besides its bytes.
constexpr int64_t kValueCost = 16;

[[noreturn]] void refuse(const QString& why, int code = SQLITE_AUTH)
{
    throw Error(why.toStdString(), code);
}

// The engine's ceiling for the longest value, whatever the bounds.
constexpr int64_t kEngineLongest = 1'000'000'000;

// The longest value, or row as the engine keeps it whole (to sort, group or hand on), that a
// guarded statement may make.
int64_t longestValue(const QueryBounds& bounds)
{
    return std::min(bounds.bytes, kEngineLongest);
}

const QString kDoesMoreThanRead =
    QStringLiteral("This statement does more than read the database: only a statement that reads it can be run here.");

// Functions that only compute a value from their arguments. Anything else the engine or an
// extension registers (sqlcipher_export, rtreenode, rtreedepth, fts3_tokenizer, load_extension,
// soundex ...) is refused.
bool isPlainFunction(const char* name)
{
    static constexpr const char* kPlain[] = {
        "abs",       "avg",         "char",         "coalesce",          "count",        "current_date",
        "current_time", "current_timestamp", "date", "datetime",     "glob",         "group_concat",
        "hex",       "ifnull",      "instr",        "julianday",         "length",       "like",
        "likelihood", "likely",     "lower",        "ltrim",             "max",          "min",
        "nullif",    "printf",      "quote",        "random",            "randomblob",   "replace",
        "round",     "rtrim",       "strftime",     "substr",            "sum",          "time",
        "total",     "trim",        "typeof",       "unicode",           "unlikely",     "upper",
        "zeroblob",
    };
    if (!name)
        return false;
    for (const char* plain : kPlain) {
        if (sqlite3_stricmp(plain, name) == 0)
            return true;
    }
    return false;
}

// Reading only: a SELECT, the columns it reads, a recursive WITH (bounded by the watch) and the
// plain functions. Everything else (writes, ATTACH, PRAGMA, transactions ...) is denied.
bool isAllowed(int action, const char* function)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return true;
    case SQLITE_FUNCTION:
        return isPlainFunction(function);
    default:
        return false;
    }
}

} // namespace

// What the progress handler looks at, and why it stopped the statement.
struct GuardedReader::Watch {
    QueryBounds bounds;
    KeepGoing keepGoing;
    int64_t memoryAtStart = sqlite3_memory_used();
    ReadBudget budget{bounds};
    QString why; // set when the handler stopped the statement, with its code
    int code = 0;
    bool denied = false;     // the authorizer refused part of the statement being prepared
    bool deniedMore = false; // ... and more than a function: a write, ATTACH, PRAGMA, a transaction

    static int onProgress(void* self) { return static_cast<Watch*>(self)->stop() ? 1 : 0; }
    // For a function the engine reports a denial as a plain error (1): it is told by this flag.
    static int authorize(void* self, int action, const char* /*third*/, const char* fourth,
                         const char* /*database*/, const char* /*trigger*/)
    {
        if (isAllowed(action, fourth))
            return SQLITE_OK;
        if (auto* w = static_cast<Watch*>(self)) {
            w->denied = true;
            w->deniedMore = w->deniedMore || action != SQLITE_FUNCTION;
        }
        return SQLITE_DENY;
    }

    bool stop()
    {
        if (sqlite3_memory_used() - memoryAtStart > bounds.engineMemory) {
            why = boundReached(QStringLiteral("needs more than %1 of memory").arg(fileLimitText(bounds.engineMemory)));
            code = SQLITE_TOOBIG;
            return true;
        }
        bool goOn = true;
        try {
            goOn = !keepGoing || keepGoing();
        } catch (...) {
            goOn = false; // nothing may leave through the engine
        }
        if (!goOn) {
            why = QStringLiteral("The query was stopped.");
            code = SQLITE_INTERRUPT;
        }
        return !goOn;
    }
};

QString boundReached(const QString& why)
{
    return QStringLiteral("The query was stopped: it %1, the most a query may take here. "
                          "Narrow it down (a WHERE, a LIMIT) and run it again.")
        .arg(why);
}

void ReadBudget::addRow()
{
    if (++rows_ > bounds_.rows)
        refuse(boundReached(QStringLiteral("reads more than %1 rows").arg(bounds_.rows)), SQLITE_TOOBIG);
}

void ReadBudget::addValue(int64_t bytes)
{
    bytes_ += kValueCost + bytes;
    if (bytes_ > bounds_.bytes)
        refuse(boundReached(QStringLiteral("reads more than %1").arg(fileLimitText(bounds_.bytes))), SQLITE_TOOBIG);
}

// Nothing to narrow down here: the one value is too long wherever it stands.
void ReadBudget::valueTooLong() const
{
    refuse(QStringLiteral("The query was stopped: one value or row in it would be longer than %1, the longest the "
                          "program allows.")
               .arg(fileLimitText(longestValue(bounds_))),
           SQLITE_TOOBIG);
}

bool mentionsLogin(const QString& text)
{
    return text.contains(QLatin1String("LOGIN"), Qt::CaseInsensitive);
}

GuardedReader::GuardedReader(Database& reader, const QueryBounds& bounds, KeepGoing keepGoing)
    : db_(reader), watch_(std::make_unique<Watch>())
{
    watch_->bounds = bounds;
    watch_->budget = ReadBudget(bounds);
    watch_->keepGoing = std::move(keepGoing);
    sqlite3* h = db_.handle();
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, static_cast<int>(longestValue(bounds)));
    sqlite3_set_authorizer(h, &Watch::authorize, watch_.get());
    sqlite3_progress_handler(h, kStepsBetweenLooks, &Watch::onProgress, watch_.get());
    checkPrintf(h);
}

GuardedReader::~GuardedReader()
{
    sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr);
    sqlite3_set_authorizer(db_.handle(), &Watch::authorize, nullptr); // still guarded, without the watch
}

// What may run is what the engine made of the text, not its first word: the authorizer has seen
// every action of the statement, and the engine says whether its program writes. A statement
// that answers with no columns (none at all, REINDEX) is no reading either.
Statement GuardedReader::select(const QString& sql, const QStringList& values)
{
    watch_->denied = false;
    watch_->deniedMore = false;
    Statement st;
    try {
        st = db_.prepare(sql.toStdString());
    } catch (const Error& e) {
        if (watch_->deniedMore)
            refuse(kDoesMoreThanRead);
        if (watch_->denied) // a function, which the engine's text names
            refuse(e.text());
        throw;
    }
    if (st.hasTrailingText())
        refuse(QStringLiteral("Only a single statement can be run here."));
    if (!st.isReadOnly())
        refuse(kDoesMoreThanRead);
    if (st.columnCount() == 0)
        refuse(QStringLiteral("Only a statement that reads the database can be run here."));
    if (st.parameterCount() != values.size())
        refuse(QStringLiteral("The statement takes %1 values, but %2 were given.")
                   .arg(st.parameterCount())
                   .arg(values.size()),
               SQLITE_RANGE);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    return st;
}

bool GuardedReader::step(Statement& st)
{
    Watch& w = *watch_;
    try {
        if (!st.step())
            return false;
    } catch (const Error& e) {
        if (w.code != 0)
            refuse(w.why, w.code);
        if (e.code() == SQLITE_TOOBIG) // a value or row longer than the engine may make
            w.budget.valueTooLong();
        throw;
    }
    w.budget.addRow();
    for (int i = 0; i < st.columnCount(); ++i) {
        const Statement::Kind kind = st.kind(i);
        if (kind == Statement::Kind::Text || kind == Statement::Kind::Blob)
            w.budget.addValue(static_cast<int64_t>(st.getUtf8(i).size()));
        else
            w.budget.addValue(kind == Statement::Kind::Null ? 0 : 8);
    }
    return true;
}

} // namespace vantora::db
