/*
 * Accepts exactly three characters, each an ASCII digit from 0 to 9.
 */
#include "branch/BranchCode.h"

namespace vantora {

bool isValidBranchCode(const QString& code)
{
    if (code.size() != 3)
        return false;
    for (QChar c : code) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace vantora
