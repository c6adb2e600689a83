#pragma once
#include "accountsdb/loader/DatabaseBuild.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace vantora::accountsdb {

struct BuildOptions {
    QString dataDir;      // folder with the 16 files, the archive and the database (Home::data())
    QString branch;       // three digits; checked before any path is built
    QString key;          // database password (AppSettings::dbPassword)
    QString keyRefusal;   // why the settings gave none (AppSettings::dbPasswordRefusal)
    QDate today;          // "today" of the date rules, taken once per build (invalid: the current date)
    bool dayFirst = true; // order of D/M/YYYY input dates (AppSettings::dayFirst)
    std::function<void(int percent, const QString& step)> progress; // optional, for a progress display
    // Asked when the accounts database does not open with the key: yes builds it anew (see
    // loader::BuildRequest::confirmAnew). Without it such a database is refused.
    std::function<bool(const QString& text, const QString& title)> askBuildAnew;
};

// Builds or rebuilds VANT<branch>.mdb in dataDir from the 16 input files, all or nothing,
// then deletes the input files and VANT<branch>.zip. Never throws.
BuildResult buildAccountsDatabase(const BuildOptions& options);

// What the options give every database build's request: the data folder, the key, today (the
// current date when the options have none), the order of dates and the progress.
loader::BuildRequest buildRequest(const BuildOptions& options);

// <dataDir>/VANT<branch>.mdb (an existing file is found in any letter case).
QString accountsDatabasePath(const QString& dataDir, const QString& branch);

// The options of a build that a download runs: the DATA folder of the home, the key and the
// order of dates from the settings, today's date.
BuildOptions homeBuildOptions(const QString& branch, std::function<void(int, const QString&)> progress = {});

// The build as the download driver calls it: the branch code from Param.txt, the key and the
// order of dates from the settings, the DATA folder of the home. `askBuildAnew` is asked when the
// database does not open with the key.
BuildResult makeVantMdb(std::function<void(int, const QString&)> progress = {},
                        std::function<bool(const QString& text, const QString& title)> askBuildAnew = {});

} // namespace vantora::accountsdb
