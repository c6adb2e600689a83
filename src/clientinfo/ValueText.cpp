/*
 * Converts doubles to display text through their 15-significant-digit decimal form, so rounding
 * works on decimal digits rather than binary ones. It also parses dates and numbers from stored
 * text. decimalOf gives the digits and the point position, and roundDecimal rounds that digit
 * string half away from zero. fixedText, roundedCents and hhmmssText build on the rounded form,
 * while numberText prints the unrounded digits in plain or exponent form. The date helpers share
 * one ISO pattern and return the input unchanged when it does not match.
 */
#include "clientinfo/ValueText.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace vantora {

namespace {

constexpr int kSignificant = 15;

// A finite double as its 15 significant decimal digits: value = 0.d1d2...d15 x 10^(point),
// digits without trailing zeros ("" for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

Decimal decimalOf(double value)
{
    Decimal d;
    // Zero, infinities and NaN all become the empty digit string, so, for example, fixed2Text of
    // NaN is "0.00".
    if (value == 0 || !std::isfinite(value))
        return d;
    char buf[64];
    // A precision of 14 in %e gives 15 significant digits, one of them before the point. For
    // example, 1234.5 prints as "1.23450000000000e+03".
    std::snprintf(buf, sizeof buf, "%.*e", kSignificant - 1, value);
    const std::string s(buf);
    std::size_t i = 0;
    if (s[i] == '-') {
        d.negative = true;
        ++i;
    }
    const std::size_t e = s.find('e');
    for (; i < e; ++i) {
        if (s[i] != '.')
            d.digits += s[i];
    }
    // The exponent is raised by one because the 0.d1d2... form puts the point one place further
    // left. For 1234.5, the digits "12345" with point 4 mean 0.12345 x 10^4.
    d.point = std::stoi(s.substr(e + 1)) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// The decimal rounded half away from zero to `decimals` places after the point: the whole
// digits (at least "0") and exactly `decimals` digits after the point.
struct Rounded {
    bool negative = false;
    std::string whole = "0";
    std::string fraction;
    bool isZero() const { return whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos; }
};

Rounded roundDecimal(const Decimal& d, int decimals)
{
    // All digits up to the last place kept, as one digit string with `decimals` places.
    const int kept = d.point + decimals; // digits of d.digits that lie before the cut
    std::string digits;
    bool roundUp = false;
    // A negative kept, as for 0.0004 at 2 places, means every digit lies past the cut. The result
    // is zero with no rounding.
    if (kept >= 0) {
        for (int i = 0; i < kept; ++i)
            digits += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
        roundUp = kept < static_cast<int>(d.digits.size()) && d.digits[static_cast<std::size_t>(kept)] >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i)
            digits[static_cast<std::size_t>(i)] = '0';
        // When every kept digit was 9, a carry adds a new leading digit, e.g. "999" becomes
        // "1000".
        if (i >= 0)
            ++digits[static_cast<std::size_t>(i)];
        else
            digits.insert(digits.begin(), '1');
    }
    // The padding guarantees at least one whole digit in front of the fraction.
    if (static_cast<int>(digits.size()) < decimals + 1)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    Rounded r;
    r.whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    r.fraction = digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    // Leading zeros are stripped but one digit is kept, so "0012" becomes "12" and "000" becomes
    // "0".
    r.whole.erase(0, std::min(r.whole.find_first_not_of('0'), r.whole.size() - 1));
    // A value that rounds to zero loses its sign, so -0.001 never shows as "-0.00".
    r.negative = d.negative && !r.isZero();
    return r;
}

QString fixedText(double value, int decimals, bool leadingZero)
{
    const Rounded r = roundDecimal(decimalOf(value), decimals);
    std::string s = r.negative ? "-" : "";
    // Without the leading zero, 0.5 gives ".50" and 0 gives ".00".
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
    const Rounded r = roundDecimal(decimalOf(value), 2);
    const std::string digits = r.whole + r.fraction;
    // Any 18-digit count fits in int64. Amounts of 1e16 and above have at least 19 digits and are
    // clamped instead.
    if (digits.size() > 18) // beyond any amount: the largest that can be held
        return r.negative ? -INT64_MAX : INT64_MAX;
    const int64_t cents = std::stoll(digits);
    return r.negative ? -cents : cents;
}

QString centsText(int64_t cents)
{
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic also covers INT64_MIN. For example, -5 cents gives "-0.05".
    const uint64_t size = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(static_cast<uint>(size % 100), 2, 10, QLatin1Char('0'));
}

QString hhmmssText(double value)
{
    // The value is rounded to a whole number, padded to six digits and split as hh:mm:ss, e.g.
    // 93015 gives "09:30:15". A seven-digit 1234567 gives "123:45:67".
    const Rounded r = roundDecimal(decimalOf(value), 0);
    QString digits = QString::fromStdString(r.whole).rightJustified(6, QLatin1Char('0'));
    digits.insert(digits.size() - 2, QLatin1Char(':'));
    digits.insert(digits.size() - 5, QLatin1Char(':'));
    return r.negative ? QLatin1Char('-') + digits : digits;
}

QString numberText(double value)
{
    const Decimal d = decimalOf(value);
    if (d.digits.empty())
        return QStringLiteral("0");
    std::string s = d.negative ? "-" : "";
    const int exponent = d.point - 1;
    // Very large or very small values use exponent form, e.g. 0.0000012 gives "1.2E-06" and 1e15
    // gives "1E+15".
    if (exponent >= kSignificant || exponent < -5) {
        s += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            s += "." + d.digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return QString::fromStdString(s + e);
    }
    // Three plain forms: 0.012 gives "0.012" (point -1), 1200 gives "1200" (digits "12", point 4),
    // and 12.5 gives "12.5".
    if (d.point <= 0) {
        s += "0." + std::string(static_cast<std::size_t>(-d.point), '0') + d.digits;
    } else if (d.point >= static_cast<int>(d.digits.size())) {
        s += d.digits + std::string(static_cast<std::size_t>(d.point) - d.digits.size(), '0');
    } else {
        s += d.digits.substr(0, static_cast<std::size_t>(d.point)) + "." + d.digits.substr(static_cast<std::size_t>(d.point));
    }
    return QString::fromStdString(s);
}

namespace {

// The date and time of a stored ISO text; an invalid date when it is not one.
QDate storedDate(const QString& stored, QTime* time)
{
    // The time may follow a space or a T and may be absent, in which case it reads as midnight.
    // Surrounding blanks are allowed.
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2}):(\d{2}))?\s*$)"));
    const QRegularExpressionMatch m = iso.match(stored);
    if (!m.hasMatch())
        return {};
    if (time)
        *time = m.capturedLength(4) ? QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()) : QTime(0, 0);
    // Out-of-range parts, such as a month of 13, make the date invalid, so callers fall back to
    // the stored text.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString dayFirst(const QDate& date, QChar separator)
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return two(date.day()) + separator + two(date.month()) + separator +
           QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString dayFirstDate(const QString& stored, QChar separator)
{
    const QDate date = storedDate(stored, nullptr);
    return date.isValid() ? dayFirst(date, separator) : stored;
}

QString dateText(const QString& stored)
{
    QTime time;
    const QDate date = storedDate(stored, &time);
    if (!date.isValid())
        return stored;
    QString text = dayFirst(date, QLatin1Char('/'));
    // A midnight time is left out, so a stored date with 00:00:00 shows as the date alone.
    if (time.isValid() && time != QTime(0, 0))
        text += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    return text;
}

std::optional<double> numberFromText(const QString& text)
{
    // Commas may stand anywhere after the first digit, e.g. "1,23,456.50" reads as 123456.5.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d[\d,]*)?(\.\d*)?\s*$)"));
    const QString t = text.trimmed();
    // A lone ".", "-" or "+" matches the pattern but holds no digits, so it is refused here.
    if (t.isEmpty() || !number.match(t).hasMatch() || t == QLatin1String(".") || t == QLatin1String("-") ||
        t == QLatin1String("+"))
        return std::nullopt;
    bool ok = false;
    const double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace vantora
