/*
 * Writes QM.txt in the program's home as one line holding the version's text, using kOwnerOnly.
 */
#include "app/core/VersionStamp.h"

#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/OwnFiles.h"

namespace vantora {

QString versionStampPath()
{
    return Home::file(QStringLiteral("QM.txt"));
}

bool writeVersionStamp(const Version& v, QString* error)
{
    const QString target = versionStampPath();
    // The name the file now has on disk; when it differs from target, it is removed only after the
    // new file is written, so a failed write keeps the old stamp.
    const QString old = resolveCase(target);
    if (!writeOwnFile(target, crlfText({v.text()}), kOwnerOnly, error))
        return false;
    if (old != target)
        removeAnyCase(old);
    return true;
}

} // namespace vantora
