/*
 * Turns amounts and numbers into the fixed-width text of report columns. Each appendAmount
 * overload reduces its amount to two digit strings, the integer and the fraction, and hands them
 * to layOut, which does the sign, Indian grouping, decimals, right-justifying and overflow. A
 * double gets its digits from decimalText15, and Money gets them by splitting its units. The
 * QString functions build the same bytes in a local string and convert them as Latin-1.
 */
#include "reports/Formatters.h"

#include "reports/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace vantora::reports {

namespace {

// The length of a number's digits in Indian grouping: 1234567 -> 12,34,567.
std::size_t groupedLength(std::size_t digits)
{
    // Seven digits: 7 + (7 - 4) / 2 + 1 = 9, the length of "12,34,567"; four digits give 5
    // ("1,234"), six give 8 ("1,23,456").
    return digits <= 3 ? digits : digits + (digits - 4) / 2 + 1;
}

// The amount right-justified in exactly `width` bytes, or blanks and "*" when it does not fit:
// "-", the integer digits in Indian grouping (the last three, then pairs before them), the point
// and `decimals` digits of the fraction (zeros past its end).
void layOut(std::string& out, bool negative, std::string_view integer, std::string_view fraction, int width,
            int decimals)
{
    // The fraction's digits are copied, never rounded: "2" and "675" with 2 decimals lay out as
    // "2.67".
    const std::size_t length =
        (negative ? 1 : 0) + groupedLength(integer.size()) + (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
    const std::size_t room = static_cast<std::size_t>(std::max(width, 0));
    // A negative width counts as 0, so anything with at least one digit overflows; the overflow
    // form is itself width bytes long, keeping later columns in place.
    if (length > room) {
        out.append(static_cast<std::size_t>(std::max(width - 1, 0)), ' ');
        out += '*';
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + room, ' ');
    // Writing starts after the leading blanks, so the digits end exactly at the column's right
    // edge.
    char* d = out.data() + at + (room - length);
    if (negative)
        *d++ = '-';
    // The head holds every digit before the last three. For "1234567", head is 4 and the loop
    // writes "12,34", putting a comma before each pair counted from the right end of the head.
    const std::size_t head = integer.size() > 3 ? integer.size() - 3 : 0;
    for (std::size_t i = 0; i < head; ++i) {
        if (i > 0 && (head - i) % 2 == 0)
            *d++ = ',';
        *d++ = integer[i];
    }
    if (head > 0)
        *d++ = ',';
    d = std::copy(integer.begin() + static_cast<std::ptrdiff_t>(head), integer.end(), d);
    if (decimals > 0) {
        *d++ = '.';
        for (std::size_t i = 0; i < static_cast<std::size_t>(decimals); ++i)
            *d++ = i < fraction.size() ? fraction[i] : '0';
    }
}

QString latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

void appendAmount(std::string& out, double amount, int width, int decimals)
{
    const DecimalText t = decimalText15(amount);
    // A string of width + 1 nines is one digit too long for any width, so layOut always takes the
    // overflow branch for a NaN or infinity.
    if (!t.finite) // no amount to show: the overflow form
        layOut(out, false, std::string(static_cast<size_t>(std::max(width, 0)) + 1, '9'), {}, width, 0);
    else
        layOut(out, amount < 0, t.integer, t.fraction, width, decimals);
}

void appendAmount(std::string& out, Money amount, int width, int decimals)
{
    // The magnitude is taken in unsigned arithmetic, so the most negative units value also gives
    // its true size.
    const uint64_t units = amount.isNegative() ? 0 - static_cast<uint64_t>(amount.units())
                                               : static_cast<uint64_t>(amount.units());
    const uint64_t per = static_cast<uint64_t>(Money::kUnitsPerRupee);
    unsigned rest = static_cast<unsigned>(units % per);
    char fraction[4];
    // The four fraction digits come from the units below one rupee, with leading zeros: 500 units
    // give "0500".
    for (int i = 3; i >= 0; --i, rest /= 10)
        fraction[i] = static_cast<char>('0' + rest % 10);
    char integer[24];
    const char* end = std::to_chars(integer, integer + sizeof integer, units / per).ptr;
    layOut(out, amount.isNegative(), std::string_view(integer, static_cast<size_t>(end - integer)),
           std::string_view(fraction, sizeof fraction), width, decimals);
}

void appendNumber(std::string& out, double value)
{
    // Whole numbers of up to 15 digits (voucher numbers, page numbers) are their own digits.
    const double whole = std::fabs(value);
    // Values of 1e15 and above, and those with a fraction, go through decimalText15; a negative
    // zero prints "0" without a minus.
    if (whole < 1e15 && whole == std::floor(whole)) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr;
        if (value < 0 && whole > 0)
            out += '-';
        out.append(digits, static_cast<std::size_t>(end - digits));
        return;
    }
    const DecimalText t = decimalText15(value);
    // A minus is written only when some digit is not zero, so a tiny negative value that rounds to
    // zero prints no sign.
    if (value < 0 && (t.integer != "0" || !t.fraction.empty()))
        out += '-';
    out += t.integer;
    if (!t.fraction.empty()) {
        out += '.';
        out += t.fraction;
    }
}

QString FormatAmount(double amount, int width, int /*flag*/, int decimals)
{
    std::string out;
    appendAmount(out, amount, width, decimals);
    return latin1(out);
}

QString FormatAmount(Money amount, int width, int /*flag*/, int decimals)
{
    std::string out;
    appendAmount(out, amount, width, decimals);
    return latin1(out);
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
    // lastIndexOf gives -1 when a separator is missing, so with neither present mid(0) returns the
    // whole path.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString NumberText(double value)
{
    std::string out;
    appendNumber(out, value);
    return latin1(out);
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
    // Converting the units to double keeps their sign, which is all DrCr reads.
    return DrCr(static_cast<double>(amount.units()));
}

} // namespace vantora::reports
