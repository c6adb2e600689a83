/*
 * Turns values into the text of labels and reads label text back as numbers. roundDecimal does the
 * rounding for every fixed-point form: it takes the 15-significant-digit text of the value, rounds
 * it at the wanted place on its digits, and returns the sign, the whole digits and the fraction
 * digits. fixedText, and through it the two public fixed forms, as well as roundedCents, are built
 * on that result. numberText works on the same digit text, choosing positional or exponent form
 * from where the first significant digit lies. numberFromText checks the shape of the text with a
 * pattern before converting it.
 */
#include "reports/ValueText.h"

#include "reports/DecimalText.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vantora {

namespace {

// The decimal text of |value| rounded half away from zero to `decimals` places after the point:
// the whole digits (at least "0") and exactly `decimals` digits after the point.
struct Rounded {
    // Set only when a non-zero digit survives the rounding, so a value such as -0.001 shows no
    // minus.
    bool negative = false;
    std::string whole = "0";
    std::string fraction;
};

Rounded roundDecimal(double value, int decimals)
{
    const reports::DecimalText t = reports::decimalText15(value);
    const auto places = static_cast<std::size_t>(decimals);
    // The integer and the kept fraction digits form one digit string, so a carry can run from the
    // fraction into the integer.
    std::string digits = t.integer + t.fraction.substr(0, places);
    digits.append(places - std::min(places, t.fraction.size()), '0');
    // The carry turns trailing nines into zeros; if it runs past the first digit, a 1 is inserted
    // in front. 9.995 gives "999", then "1000", which splits as whole "10" and fraction "00".
    if (t.fraction.size() > places && t.fraction[places] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i > 0)
            ++digits[i - 1];
        else
            digits.insert(digits.begin(), '1');
    }
    Rounded r;
    r.whole = digits.substr(0, digits.size() - places);
    r.fraction = digits.substr(digits.size() - places);
    // Leading zeros are stripped, but the last whole digit is always kept, so 0.5 keeps whole "0".
    r.whole.erase(0, std::min(r.whole.find_first_not_of('0'), r.whole.size() - 1));
    r.negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
    return r;
}

QString fixedText(double value, int decimals, bool leadingZero)
{
    const Rounded r = roundDecimal(value, decimals);
    std::string s = r.negative ? "-" : "";
    if (leadingZero || r.whole != "0")
        s += r.whole;
    if (decimals > 0)
        s += "." + r.fraction;
    return QString::fromStdString(s);
}

} // namespace

QString fixed2Text(double value)
{
    return fixedText(value, 2, true);
}

QString pointFixed2Text(double value)
{
    return fixedText(value, 2, false);
}

int64_t roundedCents(double value)
{
    const Rounded r = roundDecimal(value, 2);
    const std::string digits = r.whole + r.fraction;
    // Up to 18 digits always fit in an int64_t; longer results are clamped to the largest
    // magnitude instead of overflowing stoll.
    if (digits.size() > 18) // beyond any amount: the largest that can be held
        return r.negative ? -INT64_MAX : INT64_MAX;
    const int64_t cents = std::stoll(digits);
    return r.negative ? -cents : cents;
}

QString centsText(int64_t cents)
{
    const bool negative = cents < 0;
    // The magnitude is computed in unsigned arithmetic so the most negative cents value is
    // handled; -5 gives "-0.05".
    const uint64_t size = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(static_cast<uint>(size % 100), 2, 10, QLatin1Char('0'));
}

QString numberText(double value)
{
    const reports::DecimalText t = reports::decimalText15(value);
    std::string digits = t.integer + t.fraction; // the significant digits, with the point after the integer
    const std::size_t lead = std::min(digits.find_first_not_of('0'), digits.size());
    // With no non-zero digit the value is zero (a negative zero included), shown as "0" without a
    // sign.
    if (lead == digits.size())
        return QStringLiteral("0");
    // The exponent is the position of the first non-zero digit relative to the point. For
    // 0.00000025, the integer is "0", the digits are "000000025" and lead is 7, so the exponent is
    // 1 - 1 - 7 = -7 and the text is "2.5E-07".
    const int exponent = static_cast<int>(t.integer.size()) - 1 - static_cast<int>(lead);
    std::string s = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        digits = digits.substr(lead);
        // Trailing zeros are dropped from the mantissa, so 1e20 prints as "1E+20" rather than with
        // twenty zeros.
        digits.erase(digits.find_last_not_of('0') + 1);
        s += digits.substr(0, 1);
        if (digits.size() > 1)
            s += "." + digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return QString::fromStdString(s + e);
    }
    s += t.integer;
    if (!t.fraction.empty())
        s += "." + t.fraction;
    return QString::fromStdString(s);
}

std::optional<double> numberFromText(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d[\d,]*)?(\.\d*)?\s*$)"));
    const QString t = text.trimmed();
    // The pattern accepts a bare sign or point, so those are turned away by hand.
    if (t.isEmpty() || !number.match(t).hasMatch() || t == QLatin1String(".") || t == QLatin1String("-") ||
        t == QLatin1String("+"))
        return std::nullopt;
    bool ok = false;
    // Commas are removed wherever they stand, so "1,2,3" reads as 123.
    const double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace vantora
