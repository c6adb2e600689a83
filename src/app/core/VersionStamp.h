#pragma once
#include "app/core/Version.h"

#include <QString>

namespace vantora {

// QM.txt beside the program: the one line "major.minor.revision" CR LF, written whole.
// Nothing reads it back.
QString versionStampPath();
bool writeVersionStamp(const Version& v, QString* error);

} // namespace vantora
