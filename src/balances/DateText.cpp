/*
 * Turns a stored ISO date into day-month-year text. A text shorter than 10 characters, or without
 * dashes at positions 4 and 7, is returned unchanged.
 */
#include "balances/DateText.h"

#include "reports/Formatters.h"

#include <cmath>

namespace vantora::balances {

QString dayMonthYear(const QString& iso, QChar separator)
{
    if (iso.size() < 10 || iso[4] != QLatin1Char('-') || iso[7] != QLatin1Char('-'))
        return iso;
    return iso.mid(8, 2) + separator + iso.mid(5, 2) + separator + iso.left(4);
}

QString plainNumber(double value)
{
    // isfinite is false for NaN as well as infinities, so both give an empty text.
    return std::isfinite(value) ? reports::NumberText(value) : QString();
}

} // namespace vantora::balances
