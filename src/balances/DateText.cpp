#include "balances/DateText.h"

#include "reports/DecimalText.h"

namespace vantora::balances {

QString dayMonthYear(const QString& iso, QChar separator)
{
    if (iso.size() < 10 || iso[4] != QLatin1Char('-') || iso[7] != QLatin1Char('-'))
        return iso;
    return iso.mid(8, 2) + separator + iso.mid(5, 2) + separator + iso.left(4);
}

QString plainNumber(double value)
{
    const reports::DecimalText t = reports::decimalText15(value);
    if (!t.finite)
        return {};
    const bool zero = t.integer == "0" && t.fraction.empty();
    std::string text = (value < 0 && !zero ? "-" : "") + t.integer;
    if (!t.fraction.empty())
        text += "." + t.fraction;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace vantora::balances
