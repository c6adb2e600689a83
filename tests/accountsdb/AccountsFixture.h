#pragma once
// Small hand-made branch archives for the build tests: the 16 input files written as
// Windows-1252 lines with CR LF, one plain line per file unless a test says otherwise.
#include "DbRows.h"
#include "TableLines.h"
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
    return plainLine(*accountsdb::accountsTable(table), overrides, extraFields);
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


} // namespace vantora::test
