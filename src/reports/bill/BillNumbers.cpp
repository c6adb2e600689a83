#include "reports/bill/BillNumbers.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstdlib>

namespace vantora::reports::bill {

std::optional<Money> amountOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Money();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return Money::fromDouble(v);
}

QString fixed2(Money amount, int integerDigits)
{
    // Whole 1/10,000 rupees to hundredths, half away from zero.
    const int64_t units = amount.units();
    const int64_t cents = (std::llabs(units) + 50) / 100;
    QString whole = QString::number(cents / 100);
    if (whole.size() < integerDigits)
        whole.prepend(QString(integerDigits - whole.size(), QLatin1Char('0')));
    const QString text = whole + QLatin1Char('.') + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return units < 0 && cents > 0 ? QLatin1Char('-') + text : text;
}

QString amountCell(const QString& text, int integerDigits)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<Money> amount = amountOf(text);
    return amount ? fixed2(*amount, integerDigits) : text;
}

QString quantityCell(const QString& text)
{
    const std::optional<Money> q = amountOf(text);
    return q && q->isZero() ? QString() : text;
}

QString timeCell(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"H:m:s", "H:m"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm:ss"));
    }
    return text;
}

QString dateCell(const QString& text)
{
    const QString t = text.trimmed().left(10);
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return text;
}

} // namespace vantora::reports::bill
