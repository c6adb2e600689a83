#pragma once
#include "accountsdb/loader/TableDef.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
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
//  - after the commit the cleanup files are deleted; a file that cannot go is a warning.
struct BuildRequest {
    QString dataDir;          // the input files and the cleanup files lie here
    QString databasePath;     // found without regard to letter case; created when missing
    QString key;              // empty: no encryption
    QDate today;              // taken once by the caller
    bool dayFirst = true;
    std::vector<TableDef> tables; // in creation order; the loaded ones load in this order
    QStringList cleanupFiles;      // names in dataDir, any letter case
    std::function<void(int percent, const QString& step)> progress;
};

struct BuildReport {
    bool ok = false;
    QString message;
    QStringList warnings;
};

// Never throws.
BuildReport runBuild(const BuildRequest& request);

} // namespace vantora::loader
