#include "app/core/GenericDatabase.h"

#include "branch/BranchCode.h"
#include "platform/Files.h"
#include "platform/Home.h"

#include <QFile>

namespace vantora {

GenericMove moveGenericDatabase(const QString& branch, QString* error)
{
    if (!isValidBranchCode(branch))
        return GenericMove::NotNeeded;
    const QString generic = findInFolder(Home::data(), QStringLiteral("VANT.mdb"));
    const QString name = QStringLiteral("VANT%1.mdb").arg(branch);
    if (generic.isEmpty() || !findInFolder(Home::data(), name).isEmpty())
        return GenericMove::NotNeeded;
    QFile f(generic);
    if (f.rename(Home::dataFile(name)))
        return GenericMove::Moved;
    if (error)
        *error = QStringLiteral("Cannot rename %1 to %2: %3").arg(generic, name, f.errorString());
    return GenericMove::Failed;
}

} // namespace vantora
