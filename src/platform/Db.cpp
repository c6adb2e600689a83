/*
 * Wraps SQLCipher connections and statements so that each failure becomes a db::Error whose text
 * names the file and the reason. Opening runs requireKey, then the engine's open, then the key,
 * then a first read of sqlite_master that proves the key; a key that fails is told apart as a
 * plain file or another password by the file's first bytes. Engine failures pass through
 * engineError, which puts fileProblem's sentence in place of a refused write and adds the system's
 * reason to I/O failures. A Database owns its handle and, once asked, a read-only twin opened with
 * the kept key; close drops both and the key.
 */
#include "platform/Db.h"

#include "platform/DatabaseFile.h"
#include "platform/FileStatus.h"
#include "platform/Settings.h"

#include <QFile>

#include <sqlite3.h>

#include <cctype>
#include <cstring>

namespace vantora::db {

namespace {
// A null handle means the engine could not allocate a connection at all, hence out of memory with
// SQLITE_NOMEM.
[[noreturn]] void fail(sqlite3* db, const QString& what)
{
    const QString engine = db ? engineError(db) : QStringLiteral("out of memory");
    throw Error((what + QStringLiteral(": ") + engine).toStdString(), db ? sqlite3_errcode(db) : SQLITE_NOMEM);
}

// A write that the file or its folder refused ("attempt to write a readonly database", or a
// journal that cannot be made), said by the file and the reason; empty for any other failure.
QString refusedWrite(sqlite3* db)
{
    // The low byte is the primary code, so extended codes such as SQLITE_READONLY_DBMOVED still
    // count as SQLITE_READONLY.
    const int code = sqlite3_errcode(db) & 0xff;
    // SQLITE_CANTOPEN counts as a refused write only on a connection opened for writing, such as a
    // journal that cannot be made beside the file.
    const bool writing = code == SQLITE_READONLY || (code == SQLITE_CANTOPEN && sqlite3_db_readonly(db, "main") == 0);
    const char* file = writing ? sqlite3_db_filename(db, "main") : nullptr;
    // A connection with no file name (in memory) has no file to check.
    return file && *file ? fileProblem(QString::fromUtf8(file), Use::Write) : QString();
}

// The engine's words, then the system's when a file operation failed under it; a write the file
// refused, in the file's words.
QString withSystemReason(sqlite3* db, const QString& engine)
{
    if (QString refused = refusedWrite(db); !refused.isEmpty())
        return refused;
    const int code = sqlite3_errcode(db) & 0xff;
    const int system = sqlite3_system_errno(db);
    // The system's errno is added only for I/O, full-disk and cannot-open failures, where a system
    // call lies under the engine's error.
    if (system == 0 || (code != SQLITE_IOERR && code != SQLITE_FULL && code != SQLITE_CANTOPEN))
        return engine;
    return engine + QStringLiteral(" (") + systemReason(system) + QLatin1Char(')');
}
} // namespace

void requireKey(const QString& key, const QString& refusal)
{
    if (!key.isEmpty())
        return;
    // With no refusal given, the Error says the password is empty and names Settings.ini's path.
    if (!refusal.isEmpty())
        throw Error(refusal.toStdString(), SQLITE_CANTOPEN);
    throw Error(QStringLiteral("The database password in %1, [database] password, is empty: no database is built or "
                               "opened without one. Write the password there and try again.")
                    .arg(AppSettings::path())
                    .toStdString(),
                SQLITE_CANTOPEN);
}

QString settingsKey()
{
    const AppSettings s = AppSettings::load();
    // Throws before returning, so a caller never receives an empty key.
    requireKey(s.dbPassword, s.dbPasswordRefusal);
    return s.dbPassword;
}

namespace {

// A database file that the key does not open, said by what its first bytes show: a plain
// file starts with the engine's header, an encrypted one with its salt.
Error otherKeyError(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened or is shorter than 16 bytes counts as not plain and gets the
    // other-password text; the 16 bytes compared are "SQLite format 3" and its terminating NUL.
    const bool plain = file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
    const QString text =
        plain ? QStringLiteral("The database %1 is not encrypted: it was built in the clear, so it does not open "
                               "with the password in %2, [database] password.")
              : QStringLiteral("The database %1 does not open with the password in %2, [database] password: it was "
                               "built with another password, or it is not a database.");
    Error e(text.arg(path, AppSettings::path()).toStdString(), SQLITE_NOTADB);
    // otherKey() lets a caller tell this refusal from any other failure to open.
    return e.withOtherKey();
}

} // namespace

QString engineError(sqlite3* db)
{
    return withSystemReason(db, QString::fromUtf8(sqlite3_errmsg(db)));
}

Database::~Database()
{
    close();
}

Database::Database(Database&& other) noexcept
    : db_(other.db_), path_(std::move(other.path_)), key_(std::move(other.key_)), twin_(std::move(other.twin_))
{
    // Nulled so that other's destructor does not close the connection now owned here.
    other.db_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        // This object's own connection and twin are closed first; overwriting db_ without that
        // would leak them.
        close();
        db_ = other.db_;
        path_ = std::move(other.path_);
        key_ = std::move(other.key_);
        twin_ = std::move(other.twin_);
        other.db_ = nullptr;
    }
    return *this;
}

void Database::close()
{
    // The twin goes before this handle, and the key is cleared so a closed Database keeps no
    // password.
    twin_.reset();
    key_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

namespace {
// A file that is not there or is no file (a folder) is said by its name before the engine sees it.
void requireFile(const QString& path)
{
    if (const QString why = fileProblem(path, Use::Read); !why.isEmpty())
        throw Error(why.toStdString(), SQLITE_CANTOPEN);
}
} // namespace

Database Database::openExisting(const QString& path, const QString& key)
{
    // Checked before the engine so that a missing file or a folder is refused with a sentence
    // naming it.
    requireFile(path);
    return open(path, key, SQLITE_OPEN_READWRITE);
}

Database Database::openReadOnly(const QString& path, const QString& key)
{
    requireFile(path);
    return open(path, key, SQLITE_OPEN_READONLY);
}

Database Database::openOrCreate(const QString& path, const QString& key)
{
    // No requireFile: a missing file is wanted here and gets created.
    return open(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

Database& Database::readOnlyTwin()
{
    if (!db_)
        throw Error("The database is not open", SQLITE_MISUSE);
    // Opened on the first call only and kept; later calls return the same twin.
    if (!twin_)
        twin_ = std::make_unique<Database>(open(path_, key_, SQLITE_OPEN_READONLY));
    return *twin_;
}

Database Database::open(const QString& path, const QString& key, int flags)
{
    requireKey(key); // before the engine, which would make a missing file
    Database d;
    d.path_ = path;
    const QByteArray p = path.toUtf8();
    // With NOMUTEX the engine does not serialize calls on this connection, so it must be used by
    // one thread at a time.
    const int rc = sqlite3_open_v2(p.constData(), &d.db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        fail(d.db_, QStringLiteral("Cannot open the database %1").arg(path));
    const QByteArray k = key.toUtf8();
    // sqlite3_key only sets the key; nothing is checked until the read below.
    if (sqlite3_key(d.db_, k.constData(), static_cast<int>(k.size())) != SQLITE_OK)
        fail(d.db_, QStringLiteral("Cannot unlock the database %1").arg(path));
    // Pages of 4 KiB: a quarter of the cipher work per byte of the engine's default 1 KiB.
    sqlite3_exec(d.db_, "PRAGMA cipher_page_size = 4096", nullptr, nullptr, nullptr);
    // The first read proves the key and the file; a wrong key reads as "not a database".
    char* err = nullptr;
    if (const int rc = sqlite3_exec(d.db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err); rc != SQLITE_OK) {
        const QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        if (rc == SQLITE_NOTADB)
            throw otherKeyError(path);
        // Failures other than a wrong key keep the engine's own code.
        throw Error(QStringLiteral("Cannot read the database %1: %2").arg(path, msg).toStdString(), rc);
    }
    // A locked database is retried for up to 5000 ms before the call fails as busy.
    sqlite3_busy_timeout(d.db_, 5000);
    // The key is kept only once the read has proved it, for readOnlyTwin.
    d.key_ = key;
    return d;
}

void Database::exec(std::string_view sql)
{
    char* err = nullptr;
    // Copied because sqlite3_exec needs text ending in NUL, which a string_view need not have.
    const std::string s(sql);
    if (const int rc = sqlite3_exec(db_, s.c_str(), nullptr, nullptr, &err); rc != SQLITE_OK) {
        const QString msg = withSystemReason(db_, err ? QString::fromUtf8(err) : QString());
        sqlite3_free(err);
        throw Error(msg.toStdString(), rc);
    }
}

void Database::setPageCache(int kibibytes)
{
    exec("PRAGMA cache_size = -" + std::to_string(kibibytes));
}

Statement Database::prepare(std::string_view sql)
{
    return Statement(db_, sql);
}

int64_t Database::changes() const
{
    return sqlite3_changes(db_);
}

bool Database::tableExists(std::string_view name)
{
    // NOCASE matches the engine's own case-insensitive table names: "clients" finds a table made
    // as "CLIENTS".
    Statement st = prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name = ?1 COLLATE NOCASE");
    st.bind(1, name);
    return st.step();
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db)
{
    if (!db)
        throw Error("The database is not open", SQLITE_MISUSE); // the engine's answer for no connection
    const char* tail = nullptr;
    // The length is passed, so sql need not end in NUL; tail comes back pointing just after the
    // first statement.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail) != SQLITE_OK)
        fail(db, QStringLiteral("Cannot prepare %1").arg(QString::fromUtf8(sql.data(), static_cast<int>(sql.size()))));
    // Only whitespace after the first statement leaves trailingText_ false; "SELECT 1; DELETE FROM
    // t" or a trailing comment sets it.
    for (const char* end = sql.data() + sql.size(); tail && tail < end; ++tail) {
        if (!std::isspace(static_cast<unsigned char>(*tail))) {
            trailingText_ = true;
            break;
        }
    }
}

Statement::~Statement()
{
    // Only the statement is finalized; db_ belongs to the Database.
    if (stmt_)
        sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : stmt_(other.stmt_), db_(other.db_), trailingText_(other.trailingText_)
{
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        db_ = other.db_;
        trailingText_ = other.trailingText_;
        other.stmt_ = nullptr;
    }
    return *this;
}

void Statement::check(int rc, const char* what) const
{
    // A failed bind (an index out of range, say) throws with the engine's text for the connection.
    if (rc != SQLITE_OK)
        fail(db_, QString::fromLatin1(what));
}

Statement& Statement::bind(int index, double value)
{
    check(sqlite3_bind_double(stmt_, index, value), "Cannot bind a number");
    return *this;
}

Statement& Statement::bind(int index, int64_t value)
{
    check(sqlite3_bind_int64(stmt_, index, value), "Cannot bind a number");
    return *this;
}

Statement& Statement::bind(int index, const QString& value)
{
    const QByteArray u = value.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, so the temporary u may go when bind
    // returns.
    check(sqlite3_bind_text(stmt_, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT),
          "Cannot bind a text");
    return *this;
}

Statement& Statement::bind(int index, std::string_view utf8)
{
    check(sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT),
          "Cannot bind a text");
    return *this;
}

Statement& Statement::bindNull(int index)
{
    check(sqlite3_bind_null(stmt_, index), "Cannot bind a null");
    return *this;
}

Statement& Statement::clearBindings()
{
    // Every parameter becomes NULL; reset alone keeps the bound values.
    sqlite3_clear_bindings(stmt_);
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's text is taken before the reset and becomes the Error's prefix; the reset
    // lets the statement run again.
    const QString sql = QString::fromUtf8(sqlite3_sql(stmt_));
    sqlite3_reset(stmt_);
    fail(db_, sql);
}

void Statement::run()
{
    // Any rows the statement returns are stepped past and dropped.
    while (step()) {
    }
    reset();
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, col));
}

bool Statement::isNull(int col) const
{
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}

double Statement::getDouble(int col) const
{
    return sqlite3_column_double(stmt_, col);
}

int64_t Statement::getInt(int col) const
{
    return sqlite3_column_int64(stmt_, col);
}

QString Statement::getText(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    // The byte count is asked after sqlite3_column_text, so it counts the UTF-8 form that call
    // produced; a NULL value gives a null pointer, hence an empty QString.
    const int n = sqlite3_column_bytes(stmt_, col);
    return p ? QString::fromUtf8(p, n) : QString();
}

std::string_view Statement::getUtf8(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string_view();
}

std::optional<double> Statement::getOptDouble(int col) const
{
    if (isNull(col))
        return std::nullopt;
    return getDouble(col);
}

bool Statement::isReadOnly() const
{
    // A null statement comes from a text holding only whitespace or nothing.
    return !stmt_ || sqlite3_stmt_readonly(stmt_) != 0;
}

int Statement::parameterCount() const
{
    return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

Statement::Kind Statement::kind(int col) const
{
    // The type is that of the current row's value and may change from row to row.
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Real;
    case SQLITE_TEXT:
        return Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

Transaction::Transaction(Database& db) : db_(db)
{
    // IMMEDIATE takes the write lock at once, so a busy database fails here, after the busy
    // timeout, not at the first write.
    db_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            // Errors are swallowed because a destructor must not throw; this runs when commit was
            // never reached or threw.
            db_.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    db_.exec("COMMIT");
    // Set only after COMMIT succeeds, so a failed commit is still rolled back by the destructor.
    done_ = true;
}

} // namespace vantora::db
