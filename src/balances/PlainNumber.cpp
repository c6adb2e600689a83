/*
 * Formats a number through NumberText, with an empty text for infinities and NaN.
 */
#include "balances/PlainNumber.h"

#include "reports/Formatters.h"

#include <cmath>

namespace vantora::balances {

QString plainNumber(double value)
{
    return std::isfinite(value) ? reports::NumberText(value) : QString();
}

} // namespace vantora::balances
