#include "holdings/HoldingTexts.h"

#include "transfer/download/DownloadTexts.h"

#include <QDate>

#include <cmath>

namespace vantora::holdings {

QString balanceText(std::optional<double> amount)
{
    if (!amount || !std::isfinite(*amount))
        return {};
    QString text = QString::number(*amount, 'f', 2);
    // A small negative amount that rounds to nothing is no debit.
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

QString quickBalanceText(std::optional<double> amount)
{
    QString text = balanceText(amount);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString dayText(const std::optional<QString>& isoDate)
{
    if (!isoDate)
        return {};
    const QDate d = QDate::fromString(isoDate->left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : *isoDate;
}

QString quantityText(std::optional<double> qty)
{
    return qty ? download::generalNumber(*qty) : QString();
}

} // namespace vantora::holdings
