#pragma once
#include "holdings/HoldingTable.h"
#include "holdings/ReceiptTables.h"
#include "transfer/BuilderHandOver.h"

namespace vantora::holdings {

// Registers frmImport, frmRecImport and frmClientSearch by name.
void registerHoldingsForms();

// The holding and receipt builds as their downloads hand over to them: frmImport.ImportToMDB
// and frmRecImport.MakeRCPTMDB, whose windows are hidden again if anything showed them.
BuildResult holdingBuildForDownload(const BuildProgress& progress = {});
BuildResult receiptBuildForDownload(const BuildProgress& progress = {});

// Makes them the builders of holding and receipt archives. Inline, so that the transfer
// library's hand-over table is linked where this is called (the program's start).
inline void installHoldingBuilders()
{
    setBuilder(ArchiveKind::Holding, Builder([](const BuildProgress& p) { return holdingBuildForDownload(p); }),
               {holdingInputFile(QStringLiteral("<branch>"))});
    setBuilder(ArchiveKind::Receipt, Builder([](const BuildProgress& p) { return receiptBuildForDownload(p); }),
               receiptLoadedFiles());
}

} // namespace vantora::holdings
