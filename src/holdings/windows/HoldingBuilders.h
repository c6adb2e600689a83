#pragma once
#include "transfer/BuilderHandOver.h"

namespace vantora::holdings {

// The holding build for the branch code the holding download read, and the receipt build,
// as their downloads hand over to them. An existing database is replaced only after Yes to
// the question in a message box.
BuildOutcome holdingBuildForDownload(const BuildProgress& progress = {});
BuildOutcome receiptBuildForDownload(const BuildProgress& progress = {});

// Makes them the builders of holding and receipt archives. Inline, so that the transfer
// library's hand-over table is linked where this is called (the program's start).
inline void installHoldingBuilders()
{
    setBuilder(ArchiveKind::Holding, Builder([](const BuildProgress& p) { return holdingBuildForDownload(p); }));
    setBuilder(ArchiveKind::Receipt, Builder([](const BuildProgress& p) { return receiptBuildForDownload(p); }));
}

} // namespace vantora::holdings
