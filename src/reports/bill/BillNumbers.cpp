#include "reports/bill/BillNumbers.h"

#include "platform/DateText.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vantora::reports::bill {

namespace {

// A plain decimal ("-1234.50", "15") read without the locale's parser: a bill's grid reads every
// amount of every trade when it fits its columns. Nothing for any other text.
std::optional<double> plainDecimal(QStringView t)
{
    char digits[40];
    // Texts longer than the buffer are left to the general parser.
    if (t.isEmpty() || t.size() > qsizetype(sizeof digits))
        return std::nullopt;
    qsizetype i = t.front() == u'-' ? 1 : 0;
    const qsizetype start = i;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        // A point is accepted only once, after at least one digit and before the last character,
        // so "5.", ".5" and "-.5" fall through to the slower reader.
        if (c == u'.' && !point && i > start && i + 1 < t.size())
            point = true;
        else if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // A text that is just "-" has no digits and is refused here.
    if (i == start)
        return std::nullopt;
    // Every character has been checked to be ASCII, so narrowing each one to char keeps it
    // unchanged.
    for (qsizetype k = 0; k < t.size(); ++k)
        digits[k] = static_cast<char>(t[k].unicode());
    double v = 0;
    const auto [end, error] = std::from_chars(digits, digits + t.size(), v);
    if (error != std::errc() || end != digits + t.size())
        return std::nullopt;
    return v;
}

// "H:m:s" or "H:m" of one or two digits each, a valid time: hours, minutes and seconds.
std::optional<std::array<int, 3>> plainTime(QStringView t)
{
    std::array<int, 3> parts{0, 0, 0};
    int part = 0, digits = 0;
    for (const QChar ch : t) {
        const char16_t c = ch.unicode();
        if (c == u':') {
            // A colon needs digits before it, and a third colon is refused, so at most three parts
            // are read.
            if (digits == 0 || ++part > 2)
                return std::nullopt;
            digits = 0;
        } else if (c >= u'0' && c <= u'9' && digits < 2) {
            parts[part] = parts[part] * 10 + (c - u'0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    // At least one colon is required, and the last part must have digits. "7:5" gives 7, 5 and 0;
    // "24:00" is refused.
    if (digits == 0 || part == 0 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return parts;
}

} // namespace

std::optional<Money> amountOf(const QString& text)
{
    const QString t = text.trimmed();
    // A blank text is a zero amount, not a failure; callers such as quantityCell depend on this.
    if (t.isEmpty())
        return Money();
    if (const std::optional<double> v = plainDecimal(t))
        return Money::fromDouble(*v);
    bool ok = false;
    // The general reader also takes forms the fast path turns down, such as a leading '+';
    // infinities are refused.
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return Money::fromDouble(v);
}

QString fixed2(Money amount, int integerDigits)
{
    // Whole 1/10,000 rupees to hundredths, half away from zero.
    const int64_t units = amount.units();
    // Adding 50 before dividing rounds the magnitude half up. 26750 units (2.675) give 268 cents,
    // printed "2.68"; -26750 prints "-2.68".
    const int64_t cents = (std::llabs(units) + 50) / 100;
    char whole[24];
    const auto wholeEnd = std::to_chars(whole, whole + sizeof whole, cents / 100).ptr;
    const int wholeDigits = static_cast<int>(wholeEnd - whole);
    char out[64];
    char* p = out;
    // The sign is written only when the rounded amount is not zero, so -40 units print "0.00".
    if (units < 0 && cents > 0)
        *p++ = '-';
    // Zeros pad the whole part to integerDigits digits, but padding stops once the output reaches
    // 40 characters so it stays inside the buffer.
    for (int i = wholeDigits; i < integerDigits && p < out + 40; ++i)
        *p++ = '0';
    p = std::copy(whole, wholeEnd, p);
    *p++ = '.';
    *p++ = static_cast<char>('0' + cents % 100 / 10);
    *p++ = static_cast<char>('0' + cents % 10);
    return QString::fromLatin1(out, p - out);
}

QString amountCell(const QString& text, int integerDigits)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<Money> amount = amountOf(text);
    // Text that is not an amount is shown as it stands.
    return amount ? fixed2(*amount, integerDigits) : text;
}

QString quantityCell(const QString& text)
{
    const std::optional<Money> q = amountOf(text);
    // A zero or blank quantity shows as an empty cell.
    return q && q->isZero() ? QString() : text;
}

QString timeCell(const QString& text)
{
    const QString t = text.trimmed();
    if (const auto hms = plainTime(t)) {
        char out[8];
        for (int i = 0; i < 3; ++i) {
            out[i * 3] = static_cast<char>('0' + (*hms)[i] / 10);
            out[i * 3 + 1] = static_cast<char>('0' + (*hms)[i] % 10);
            if (i < 2)
                out[i * 3 + 2] = ':';
        }
        return QString::fromLatin1(out, 8);
    }
    // When the fast path fails, Qt's own parsing of the same two layouts is tried; if both fail,
    // the untrimmed original text is returned.
    for (const char* format : {"H:m:s", "H:m"}) {
        const QTime time = QTime::fromString(t, QLatin1String(format));
        if (time.isValid())
            return time.toString(QStringLiteral("HH:mm:ss"));
    }
    return text;
}

QString dateCell(const QString& text)
{
    // Only the first ten characters are read, so anything after a date of that length is ignored.
    // The first format that gives a valid date wins.
    const QString t = text.trimmed().left(10);
    for (const char* format : {"yyyy-MM-dd", "dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return dayMonthYear(d);
    }
    return text;
}

} // namespace vantora::reports::bill
