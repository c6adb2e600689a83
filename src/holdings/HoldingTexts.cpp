#include "holdings/HoldingTexts.h"

#include "platform/DateText.h"
#include "reports/ValueText.h"

#include <cmath>

namespace vantora::holdings {

// The client and margin windows' value texts, so that one rounding rule serves every window.

QString balanceText(std::optional<double> amount)
{
    return amount && std::isfinite(*amount) ? fixed2Text(*amount) : QString();
}

QString quickBalanceText(std::optional<double> amount)
{
    return amount && std::isfinite(*amount) ? pointFixed2Text(*amount) : QString();
}

QString dayText(const std::optional<QString>& isoDate)
{
    return isoDate ? dayMonthYearOfIso(*isoDate) : QString();
}

QString quantityText(std::optional<double> qty)
{
    return qty ? numberText(*qty) : QString();
}

} // namespace vantora::holdings
