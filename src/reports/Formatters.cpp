#include "reports/Formatters.h"

#include "reports/DecimalText.h"

#include <algorithm>
#include <string>

namespace vantora::reports {

namespace {

// 1234567 -> 12,34,567: the last three digits, then pairs.
std::string groupIndian(const std::string& digits)
{
    if (digits.size() <= 3)
        return digits;
    const size_t head = digits.size() - 3;
    std::string out;
    out.reserve(digits.size() + digits.size() / 2);
    for (size_t i = 0; i < head; ++i) {
        if (i > 0 && (head - i) % 2 == 0)
            out += ',';
        out += digits[i];
    }
    out += ',';
    out.append(digits, head, 3);
    return out;
}

QString layOut(bool negative, const std::string& integer, const std::string& fraction, int width, int decimals)
{
    std::string text;
    if (negative)
        text += '-';
    text += groupIndian(integer);
    if (decimals > 0) {
        text += '.';
        for (int i = 0; i < decimals; ++i)
            text += static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] : '0';
    }
    const bool fits = static_cast<int>(text.size()) <= width;
    const QLatin1String shown = fits ? QLatin1String(text.data(), static_cast<qsizetype>(text.size()))
                                     : QLatin1String("*");
    QString out(std::max<qsizetype>(width - shown.size(), 0), QLatin1Char(' '));
    out += shown;
    return out;
}

} // namespace

QString FormatAmount(double amount, int width, int /*flag*/, int decimals)
{
    const DecimalText t = decimalText15(amount);
    if (!t.finite) // no amount to show: the overflow form
        return layOut(false, std::string(static_cast<size_t>(std::max(width, 0)) + 1, '9'), {}, width, 0);
    return layOut(amount < 0, t.integer, t.fraction, width, decimals);
}

QString FormatAmount(Money amount, int width, int /*flag*/, int decimals)
{
    const uint64_t units = amount.isNegative() ? 0 - static_cast<uint64_t>(amount.units())
                                               : static_cast<uint64_t>(amount.units());
    const uint64_t per = static_cast<uint64_t>(Money::kUnitsPerRupee);
    unsigned rest = static_cast<unsigned>(units % per);
    char fraction[5] = {};
    for (int i = 3; i >= 0; --i, rest /= 10)
        fraction[i] = static_cast<char>('0' + rest % 10);
    return layOut(amount.isNegative(), std::to_string(units / per), fraction, width, decimals);
}

QString PadText(const QString& text, int width, bool cut)
{
    QString out;
    if (text.size() <= width)
        out = text;
    else if (cut)
        out = text.left(width);
    else
        out = QStringLiteral("*");
    if (out.size() < width)
        out += QString(width - out.size(), QLatin1Char(' '));
    return out;
}

QString FileNameOfPath(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString NumberText(double value)
{
    const DecimalText t = decimalText15(value);
    QString out = value < 0 && (t.integer != "0" || !t.fraction.empty()) ? QStringLiteral("-") : QString();
    out += QLatin1String(t.integer.data(), static_cast<qsizetype>(t.integer.size()));
    if (!t.fraction.empty())
        out += QLatin1Char('.') + QLatin1String(t.fraction.data(), static_cast<qsizetype>(t.fraction.size()));
    return out;
}

QString DrCr(double amount)
{
    if (amount < 0)
        return QStringLiteral("Dr");
    if (amount > 0)
        return QStringLiteral("Cr");
    return QStringLiteral("  ");
}

QString DrCr(Money amount)
{
    return DrCr(static_cast<double>(amount.units()));
}

} // namespace vantora::reports
