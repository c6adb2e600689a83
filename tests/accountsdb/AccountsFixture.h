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

#include <functional>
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
class BranchFiles : public TableFiles {
public:
    BranchFiles() : TableFiles(accountsdb::accountsTables()) {}
    static void writeArchive(const QString& dir, const QString& name = "VANT012.zip")
    {
        writeArchiveStandIn(dir + "/" + name);
    }
};

inline BuildResult build(const TempHome& home, const QString& key = kKey, bool dayFirst = true)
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

// A database built from the old branch's files, then the new files, spoilt as the test wants,
// in place for a second build.
inline bool buildOldThenWriteNew(const TempHome& home, const std::function<void(BranchFiles&)>& spoil)
{
    BranchFiles first;
    first["FR.txt"] = {"1,Old branch,,,"};
    first.write(home.data());
    if (!build(home).ok)
        return false;
    BranchFiles files;
    files["FR.txt"] = {"2,New branch,,,"};
    spoil(files);
    files.write(home.data());
    return true;
}


} // namespace vantora::test
