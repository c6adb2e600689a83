/*
 * Formats a version as text and builds the running version from the VANTORA_VER_* build macros.
 */
#include "app/core/Version.h"

namespace vantora {

QString Version::text() const
{
    return QStringLiteral("%1.%2.%3").arg(VerMajor).arg(VerMinor).arg(VerRevision);
}

QString Version::fileVersionText() const
{
    return QStringLiteral("%1.%2.0.%3").arg(VerMajor).arg(VerMinor).arg(VerRevision);
}

Version runningVersion()
{
    return Version{VANTORA_VER_MAJOR, VANTORA_VER_MINOR, VANTORA_VER_REVISION};
}

} // namespace vantora
