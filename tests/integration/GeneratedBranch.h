#pragma once
// A generated branch 012 in a test's home, built by the real accounts build as a download would
// leave it, with a Param.txt that points at it.
#include "TempHome.h"

#include "accountsdb/AccountsBuilder.h"
#include "platform/Settings.h"
#include "samplegen/SampleBranch.h"

#include <QDate>

namespace vantora::test {

// A small branch: 12 clients, 1,500 lines.
inline samplegen::SampleOptions smallBranch()
{
    samplegen::SampleOptions small;
    small.clients = 12;
    small.lines = 1500;
    return small;
}

// Writes the branch of `options` into the home's DATA folder and builds its accounts database
// there with the settings' key. `built` says whether the build succeeded.
inline samplegen::SampleSummary buildGeneratedBranch(const TempHome& home, const samplegen::SampleOptions& options,
                                                     bool* built)
{
    const samplegen::SampleSummary generated = samplegen::writeSampleFiles(options, home.data().toStdString());
    accountsdb::BuildOptions b;
    b.dataDir = home.data();
    b.branch = QStringLiteral("012");
    b.key = AppSettings::load().dbPassword;
    b.today = QDate(2025, 3, 31);
    *built = accountsdb::buildAccountsDatabase(b).ok;
    home.write(QStringLiteral("Param.txt"),
               paramFileBytes("demo", "vantora1", "127.0.0.1", "012", "BR012", "ANDHERI WEST"));
    return generated;
}

} // namespace vantora::test
