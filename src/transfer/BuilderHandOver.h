#pragma once
#include "transfer/ArchiveName.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vantora {

// What a database build reports back to the download that started it.
struct BuildOutcome {
    bool ok = false;
    QString message;
    QStringList warnings;
};

using Builder = std::function<BuildOutcome()>;

// The downloads hand over to the builder of their kind through this table, so that the
// transfer library does not link the builders. The application registers the real builders at
// start; tests register their own. An empty function removes the builder.
void setBuilder(ArchiveKind kind, Builder builder);
bool hasBuilder(ArchiveKind kind);

// Runs the builder of this kind. A missing builder, or one that throws, is a failed outcome with
// a message for the user.
BuildOutcome runBuilder(ArchiveKind kind);

} // namespace vantora
