#pragma once
#include "accountsdb/loader/TableDef.h"
#include "branch/BuildResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace vantora::loader {

// One database build from the text files of an archive, all or nothing:
//  - every input file is found (any letter case) and every existing table is checked to hold
//    the columns of its load map before anything changes;
//  - in one transaction the missing tables are created (seeded when they have seed rows),
//    each loaded table is emptied (Replace) or appended to (AppendNew) from its file in list
//    order, and the indexes are made;
//  - on any failure the database stays as it was (a database that did not exist is not left
//    behind) and the files stay; the report's message says which file, line and field failed;
//  - after the commit the cleanup files are deleted; a file that cannot go is a warning. When a
//    table that leaves bad values empty has left any, the files stay for another look;
//  - the database is written owner-only.
// A fresh build makes the database anew: an existing one is neither read nor kept; the new
// file takes its place only when complete, and before anything is written the caller may
// decline to replace it (confirmReplace).
struct BuildRequest {
    QString dataDir;          // the input files and the cleanup files lie here
    QString databasePath;     // found without regard to letter case; created when missing
    QString key;              // never empty: without one nothing is built (db::requireKey)
    QString keyRefusal;       // why the settings gave no key, said when there is none
    QDate today;              // taken once by the caller
    bool dayFirst = true;
    bool skipEmptyLines = false;  // a line with no character at all carries no row
    bool fresh = false;
    // Asked once every input file is found, when a fresh build would replace an existing
    // database; false ends the build with nothing changed.
    std::function<bool()> confirmReplace;
    // Asked, with the question, when an existing database does not open with the key (built
    // with another password, or in the clear): true builds it anew from the input files alone
    // and keeps the old file under another name. Without it, or on false, nothing changes.
    std::function<bool(const QString& question)> confirmAnew;
    std::vector<TableDef> tables; // in creation order; the loaded ones load in this order
    std::vector<std::string> loadOrder; // table names, when the loads go in another order
    QStringList cleanupFiles;      // names in dataDir, any letter case
    std::function<void(int percent, const QString& step)> progress;
};

// Never throws. `declined` when confirmReplace said no: nothing changed.
BuildResult runBuild(const BuildRequest& request);

} // namespace vantora::loader
