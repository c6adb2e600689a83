#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace vantora::db {

// A database failure, with the engine's text and, where the engine gave one, its error
// code. Windows turn it into a message box.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
    QString text() const { return QString::fromUtf8(what()); }
    int code() const { return code_; }
    // The file is there but does not open with the key: built with another password, or not
    // encrypted at all. A build from the archive can make it anew.
    bool otherKey() const { return otherKey_; }
    Error& withOtherKey()
    {
        otherKey_ = true;
        return *this;
    }

private:
    int code_;
    bool otherKey_ = false;
};

class Statement;

// The key of every database is the settings' database password: an empty one is refused with
// an Error, before any file is touched. `refusal` says why the settings gave none (see
// AppSettings::dbPasswordRefusal); without it the Error says the password is empty and where
// it is set.
void requireKey(const QString& key, const QString& refusal = {});
// The key as Settings.ini gives it now (AppSettings::load), refused as requireKey refuses.
QString settingsKey();

// SQLite's text for the last failure on db; when a file operation failed under it (a full
// disk, say), the system's reason follows in brackets: "disk I/O error (No space left on device)".
// A write that the file or its folder refused is said by the file and why (db::fileProblem):
// "The database /x/VANT012.mdb cannot be written: it is read-only (mode 0400)."
QString engineError(sqlite3* db);

// One SQLCipher connection. Readers open an existing file only; builders may create one.
class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Every opening needs a key (requireKey): no database is read or made in the clear.
    // Opens an existing file read-write; never creates one. Throws Error when the file is
    // missing or no file (a folder: named, as db::fileProblem says), the key is empty or the file
    // does not open with it: that Error (otherKey())
    // names the file and Settings.ini's [database] password, and says whether the file is not
    // encrypted or was built with another password.
    static Database openExisting(const QString& path, const QString& key);
    // Opens an existing file for reading only (viewers); never creates one, never writes. A
    // missing file or a folder is refused as openExisting refuses it.
    static Database openReadOnly(const QString& path, const QString& key);
    // Opens the file, creating it when missing (builders only).
    static Database openOrCreate(const QString& path, const QString& key);
    // A second connection to this one's file with the same key, opened read only on first use
    // and kept until this one closes (the key derivation makes each opening cost tens of ms).
    // Throws Error when this one is not open or the file does not open.
    Database& readOnlyTwin();

    bool isOpen() const { return db_ != nullptr; }
    void close();
    QString path() const { return path_; }
    // The key it was opened with: only for opening the same file elsewhere (the query worker,
    // through a pipe). Never written, logged or shown.
    const QString& key() const { return key_; }

    void exec(std::string_view sql);
    Statement prepare(std::string_view sql);
    // The most of the file the connection keeps in memory, decrypted (the engine's page cache,
    // 2 MiB unless set): a page read again within it is neither read nor decrypted again. The
    // cache grows only as pages are read.
    void setPageCache(int kibibytes);
    int64_t changes() const;
    bool tableExists(std::string_view name);
    sqlite3* handle() const { return db_; }

private:
    static Database open(const QString& path, const QString& key, int flags);
    sqlite3* db_ = nullptr;
    QString path_;
    QString key_; // the twin's and the worker's; dropped at close
    std::unique_ptr<Database> twin_;
};

// A prepared statement. Parameters are 1-based like the engine's; columns are 0-based.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, double value);
    Statement& bind(int index, int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
    Statement& bind(int index, const QString& value);
    Statement& bind(int index, std::string_view utf8);
    Statement& bind(int index, const char* utf8) { return bind(index, std::string_view(utf8)); }
    Statement& bindNull(int index);
    Statement& clearBindings();

    // Steps once: true while a row is there, false when done. Throws Error on failure.
    bool step();
    // Runs a statement that returns no rows, then resets it for the next run.
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int col) const;
    bool isNull(int col) const;
    double getDouble(int col) const;
    int64_t getInt(int col) const;
    QString getText(int col) const;
    // The text of a column as the engine holds it (UTF-8), without a copy: valid until the
    // statement steps, resets or goes. Empty for a null.
    std::string_view getUtf8(int col) const;
    std::optional<double> getOptDouble(int col) const;

    // What the text handed to prepare() held besides its first statement: for the callers
    // that accept exactly one statement.
    bool hasTrailingText() const { return trailingText_; }
    // True when the statement cannot change the database (a SELECT, not an INSERT or a PRAGMA
    // that writes). An empty text prepares no statement and counts as read-only.
    bool isReadOnly() const;
    int parameterCount() const;
    // The kind of value in a column of the current row.
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind(int col) const;

private:
    void check(int rc, const char* what) const;
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
    bool trailingText_ = false;
};

// One transaction; rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace vantora::db
