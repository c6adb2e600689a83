#pragma once
// A small branch accounts database for the client-information tests: the real tables, empty,
// filled row by row by each test.
#include "TempHome.h"
#include "accountsdb/AccountsTables.h"
#include "accountsdb/loader/Schema.h"
#include "platform/Db.h"
#include "platform/Message.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace vantora {
inline void PrintTo(const Message& m, std::ostream* os)
{
    *os << "{\"" << m.text.toStdString() << "\", " << m.style << ", \"" << m.title.toStdString() << "\"}";
}
} // namespace vantora

namespace vantora::test {

inline constexpr int32_t kBranchCode = 12;

class ClientDb {
public:
    // In a home of its own, with a key of its own (no database opens without one).
    ClientDb()
        : home_(std::make_unique<TempHome>()),
          db_(db::Database::openOrCreate(home_->path("DATA/VANT012.mdb"), QStringLiteral("k")))
    {
        create();
    }
    // At `path` (DATA/VANT012.mdb of a window test's home), encrypted with `key`.
    ClientDb(const QString& path, const QString& key) : db_(db::Database::openOrCreate(path, key)) { create(); }

    db::Database& db() { return db_; }

    // One row; columns not named stay Null. An invalid QVariant is a Null.
    void insert(const char* table, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        std::string names, marks;
        int n = 0;
        for (const auto& [column, value] : values) {
            names += (n ? ", " : "") + loader::quoteIdent(column);
            marks += (n ? ", ?" : "?") + std::to_string(n + 1);
            ++n;
        }
        auto st = db_.prepare("INSERT INTO " + loader::quoteIdent(table) + " (" + names + ") VALUES (" + marks + ")");
        int i = 1;
        for (const auto& [column, value] : values) {
            if (!value.isValid())
                st.bindNull(i);
            else if (value.typeId() == QMetaType::Double)
                st.bind(i, value.toDouble());
            else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
                st.bind(i, static_cast<int64_t>(value.toLongLong()));
            else
                st.bind(i, value.toString());
            ++i;
        }
        st.run();
    }

private:
    void create()
    {
        // Rows go in one by one: no waiting for the disk after each.
        db_.exec("PRAGMA synchronous = OFF");
        db_.exec("PRAGMA journal_mode = MEMORY");
        for (const auto& t : accountsdb::accountsTables()) {
            db_.exec(loader::createTableSql(t));
            for (const auto& ix : t.indexes)
                db_.exec(loader::createIndexSql(t, ix));
            for (const auto& seed : t.seedRows) {
                std::string sql = "INSERT INTO " + loader::quoteIdent(t.name) + " VALUES (";
                for (std::size_t i = 0; i < seed.size(); ++i)
                    sql += (i ? ", '" : "'") + seed[i] + "'";
                db_.exec(sql + ")");
            }
        }
    }

    std::unique_ptr<TempHome> home_;
    db::Database db_;
};

} // namespace vantora::test
