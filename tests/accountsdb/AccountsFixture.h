#pragma once
// Small hand-made branch archives for the build tests: the 16 input files written as
// Windows-1252 lines with CR LF, one plain line per file unless a test says otherwise.
#include "TempHome.h"
#include "accountsdb/AccountsBuilder.h"
#include "accountsdb/AccountsTables.h"
#include "platform/Db.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace vantora::test {

inline const QString kBranch = QStringLiteral("012");
inline const QString kKey = QStringLiteral("tubrek");
inline const QDate kToday(2024, 3, 15);

// One line of `table`'s file: a plain value per field by the column's type, with overrides
// by field number.
inline QByteArray lineFor(const QString& table, const std::map<int, QByteArray>& overrides = {}, int extraFields = 0)
{
    const auto* def = accountsdb::accountsTable(table);
    QList<QByteArray> fields;
    for (size_t i = 0; i < def->columns.size(); ++i) {
        const auto& c = def->columns[i];
        QByteArray v;
        switch (c.type) {
        case loader::ColumnType::Text:
            v = c.width >= 2 ? "x" + QByteArray::number(static_cast<int>(i)) : "x";
            if (v.size() > c.width)
                v = v.left(c.width);
            break;
        case loader::ColumnType::Double:
            v = QByteArray::number(static_cast<int>(i) + 1) + ".5";
            break;
        case loader::ColumnType::Date:
            v = "2024-01-31";
            break;
        }
        fields << v;
    }
    for (const auto& [k, v] : overrides)
        fields[k] = v;
    for (int i = 0; i < extraFields; ++i)
        fields << "extra" + QByteArray::number(i);
    return fields.join(',');
}

// The 16 files of an archive: file name -> its lines.
class BranchFiles {
public:
    BranchFiles()
    {
        for (const auto& t : accountsdb::accountsTables()) {
            if (t.loaded())
                lines_[QString::fromStdString(t.file)] = {lineFor(QString::fromStdString(t.name))};
        }
    }
    std::vector<QByteArray>& operator[](const QString& file) { return lines_[file]; }
    void remove(const QString& file) { lines_.erase(file); }
    // Writes every file into `dir` (under `rename`'s spelling where given) and an archive.
    void write(const QString& dir, const std::map<QString, QString>& rename = {}) const
    {
        QDir().mkpath(dir);
        for (const auto& [name, lines] : lines_) {
            const auto r = rename.find(name);
            QFile f(dir + "/" + (r == rename.end() ? name : r->second));
            f.open(QIODevice::WriteOnly);
            for (const QByteArray& l : lines)
                f.write(l + "\r\n");
        }
    }
    static void writeArchive(const QString& dir, const QString& name = "VANT012.zip")
    {
        QFile f(dir + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write("PK\x05\x06", 4);
    }

private:
    std::map<QString, std::vector<QByteArray>> lines_;
};

inline accountsdb::BuildResult build(const TempHome& home, const QString& key = kKey, bool dayFirst = true)
{
    accountsdb::BuildOptions o;
    o.dataDir = home.data();
    o.branch = kBranch;
    o.key = key;
    o.today = kToday;
    o.dayFirst = dayFirst;
    return accountsdb::buildAccountsDatabase(o);
}

inline QString dbPath(const TempHome& home)
{
    return home.data() + "/VANT012.mdb";
}

inline db::Database openDb(const TempHome& home)
{
    return db::Database::openExisting(dbPath(home), kKey);
}

// All rows of a query, each as its values' texts joined by "|" (NULL as "<null>").
inline QStringList rows(db::Database& d, const std::string& sql)
{
    QStringList out;
    auto st = d.prepare(sql);
    while (st.step()) {
        QStringList r;
        for (int i = 0; i < st.columnCount(); ++i)
            r << (st.isNull(i) ? QStringLiteral("<null>") : st.getText(i));
        out << r.join('|');
    }
    return out;
}

inline QString scalar(db::Database& d, const std::string& sql)
{
    const QStringList r = rows(d, sql);
    return r.isEmpty() ? QStringLiteral("<none>") : r.front();
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList dataFiles(const TempHome& home)
{
    QStringList l = QDir(home.data()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return l;
}

} // namespace vantora::test
