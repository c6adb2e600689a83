#pragma once
#include "branch/BuildResult.h"
#include "transfer/ArchiveName.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace vantora {

// A build reports how far it is (0 to 100) and what it is doing.
using BuildProgress = std::function<void(int percent, const QString& step)>;
using Builder = std::function<BuildResult(const BuildProgress& progress)>;

// The downloads hand over to the builder of their kind through this table, so that the
// transfer library does not link the builders. The application registers the real builders at
// start; tests register their own. An empty function removes the builder.
// `inputs` names the files the builder reads from DATA: the download unpacks exactly these,
// and refuses an archive that lacks one. "<branch>" in a name stands for the run's branch code
// (HOLD<branch>.txt). Without names it unpacks every text file.
void setBuilder(ArchiveKind kind, Builder builder, QStringList inputs = {});
// A builder that reports no progress.
void setBuilder(ArchiveKind kind, std::function<BuildResult()> builder);
// Removes the builder of this kind.
inline void setBuilder(ArchiveKind kind, std::nullptr_t) { setBuilder(kind, Builder()); }
bool hasBuilder(ArchiveKind kind);
// The files the builder of this kind reads for a branch; empty when it named none (or there is
// none).
QStringList builderInputs(ArchiveKind kind, const QString& branch);

// Runs the builder of this kind. A missing builder, or one that throws, is a failed outcome with
// a message for the user.
// `progress` (optional) hears the builder's progress.
BuildResult runBuilder(ArchiveKind kind, const BuildProgress& progress = {});

} // namespace vantora
