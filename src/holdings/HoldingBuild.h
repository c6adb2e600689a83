#pragma once
#include "holdings/FreshBuild.h"

namespace vantora::holdings {

// "File Already exists!!!" / "Want to Override?", asked before HOLD<branch>.mdb is replaced.
QString holdingReplaceQuestion();

// Makes HOLD<branch>.mdb anew from HOLD<branch>.txt (see HoldingTable.h and FreshBuild.h).
BuildResult buildHoldingDatabase(const BuildOptions& options);

// The build as the holding download calls it: for the branch code that download read, with the
// key and the order of dates from the settings and the DATA folder of the home.
BuildResult importToMdb(const QString& branch, AskYesNo ask,
                        std::function<void(int, const QString&)> progress = {});

} // namespace vantora::holdings
