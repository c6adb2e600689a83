#pragma once
#include <QString>

namespace vantora {

// The one check of a branch code, shared by every reader, field and file name:
// exactly three decimal digits ("012").
bool isValidBranchCode(const QString& code);

} // namespace vantora
