#include "app/core/GenericDatabase.h"

#include "branch/BranchCode.h"
#include "platform/FileMove.h"
#include "platform/Files.h"
#include "platform/Home.h"

namespace vantora {

// Renames the data folder's generic VANT.mdb to VANT<branch>.mdb for a valid branch that has no
// database of its own yet, and reports whether it moved the file, had no need to, or failed.
GenericMove moveGenericDatabase(const QString& branch, QString* error)
{
    if (!isValidBranchCode(branch))
        return GenericMove::NotNeeded;
    const QString generic = findInFolder(Home::data(), QStringLiteral("VANT.mdb"));
    const QString name = QStringLiteral("VANT%1.mdb").arg(branch);
    // For branch "012", a file VANT012.MDB already there means nothing is moved, and so does the
    // absence of any VANT.mdb.
    if (generic.isEmpty() || !findInFolder(Home::data(), name).isEmpty())
        return GenericMove::NotNeeded;
    // No file of the branch's name is there (any letter case), so nothing is replaced.
    const FileStatus moved = moveIntoPlace(generic, Home::dataFile(name));
    if (moved.ok())
        return GenericMove::Moved;
    // error may be null; the message names both files and the reason the move gave.
    if (error)
        *error = QStringLiteral("Cannot rename %1 to %2: %3").arg(generic, name, moved.reason());
    return GenericMove::Failed;
}

} // namespace vantora
