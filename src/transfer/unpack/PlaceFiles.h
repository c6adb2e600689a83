#pragma once
#include <QString>
#include <QStringList>

namespace vantora {

// Moves the files `names` from `fromDir` into `toDir`, all or nothing. A file of `toDir` whose
// name matches one of them without regard to letter case is replaced (every such spelling goes,
// so no reader later finds a stale copy under another case). Replaced files are parked in
// `parkDir`, which must be on the same file system, and are put back when a move fails; the
// caller removes `parkDir` afterwards. On success `placed` holds the new paths.
bool placeFiles(const QString& fromDir, const QStringList& names, const QString& toDir,
                const QString& parkDir, QStringList* placed, QString* error);

} // namespace vantora
