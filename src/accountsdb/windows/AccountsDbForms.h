#pragma once
#include "accountsdb/AccountsBuilder.h"
#include "accountsdb/AccountsTables.h"
#include "transfer/BuilderHandOver.h"

namespace vantora::accountsdb {

// Registers frmGenerateMDB by name.
void registerAccountsDbForms();

// The accounts build as the download hands over to it: frmGenerateMDB.MakeVANTMDB, whose
// window is hidden again if anything showed it.
BuildResult buildForDownload(const BuildProgress& progress = {});

// Makes buildForDownload the builder of accounts archives, reading the sixteen input files.
// Inline, so that the transfer library's hand-over table is linked where this is called (the
// program's start).
inline void installAccountsBuilder()
{
    setBuilder(ArchiveKind::Accounts, Builder([](const BuildProgress& progress) { return buildForDownload(progress); }),
               accountsInputFiles());
}

} // namespace vantora::accountsdb
