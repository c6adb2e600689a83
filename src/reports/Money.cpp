#include "reports/Money.h"

#include "reports/DecimalText.h"

#include <cmath>
#include <limits>

namespace vantora::reports {

Money Money::fromDouble(double rupees)
{
    if (!std::isfinite(rupees))
        return Money();
    const double scaled = rupees * kUnitsPerRupee;
    constexpr double kLimit = 9.0e18;
    if (std::fabs(scaled) >= kLimit)
        return Money(scaled < 0 ? -static_cast<int64_t>(kLimit) : static_cast<int64_t>(kLimit));
    const double nearest = std::nearbyint(scaled);
    // Stored amounts carry at most four decimals, so the scaled value lies next to a whole
    // number; only a value near a half goes by its decimal text, as the reports print it.
    if (std::fabs(scaled - nearest) < 0.25)
        return Money(static_cast<int64_t>(nearest));
    const DecimalText t = decimalText15(rupees);
    int64_t units = 0;
    for (char c : t.integer)
        units = units * 10 + (c - '0');
    for (size_t i = 0; i < 4; ++i)
        units = units * 10 + (i < t.fraction.size() ? t.fraction[i] - '0' : 0);
    if (t.fraction.size() > 4 && t.fraction[4] >= '5')
        ++units;
    return Money(rupees < 0 ? -units : units);
}

} // namespace vantora::reports
