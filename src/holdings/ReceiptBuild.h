#pragma once
#include "holdings/FreshBuild.h"

namespace vantora::holdings {

// "File Already Exists !!!" / "Want to Override?", asked before RCPT<branch>.mdb is replaced.
QString receiptReplaceQuestion();

// Makes RCPT<branch>.mdb anew from the receipt archive's eleven files (see ReceiptTables.h
// and FreshBuild.h). Any missing file, short line or value its column cannot take stops the
// build with its file, line and field, and nothing changes.
BuildResult buildReceiptDatabase(const BuildOptions& options);

// The build as the receipt download calls it: the branch code read afresh from Param.txt, the
// key and the order of dates from the settings, the DATA folder of the home.
BuildResult makeRcptMdb(AskYesNo ask, std::function<void(int, const QString&)> progress = {});

} // namespace vantora::holdings
