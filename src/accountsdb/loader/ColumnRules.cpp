/*
 * Turns one field of an input line into a value ready to bind, as its column's rule and type say.
 * ColumnConverter::convert chooses by rule what an empty or blank field becomes (a single blank,
 * zero, today's date or null), and otherwise hands the field to fromText, fromDateField or
 * fromTime. fromText then converts by column type, using the strict parsers parseNumber and
 * parseDate. Text in a CellValue may point into the converter's own buffers (utf8_, date_, time_)
 * or into the caller's field, so it lasts only until the next convert of that converter. Refusals
 * quote the field through quoteForMessage.
 */
#include "accountsdb/loader/ColumnRules.h"

#include "accountsdb/loader/Cp1252.h"

#include <charconv>
#include <cmath>

namespace vantora::loader {

std::string_view trimBlanks(std::string_view text)
{
    // Only spaces are trimmed, so tabs stay: "  ab " gives "ab", and a field of blanks only gives
    // an empty view once b reaches e.
    size_t b = 0;
    size_t e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    return text.substr(b, e - b);
}

namespace {
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits only, 1..maxDigits of them.
bool readInt(std::string_view s, int minDigits, int maxDigits, int& value)
{
    if (static_cast<int>(s.size()) < minDigits || static_cast<int>(s.size()) > maxDigits)
        return false;
    value = 0;
    for (char c : s) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Past the digits that start at i; adds how many there were to `digits`.
inline size_t skipDigits(std::string_view s, size_t i, size_t& digits)
{
    const size_t start = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    digits += i - start;
    return i;
}

// Digits with an optional decimal point (at least one digit in all), then an optional exponent
// (e or E, an optional sign, at least one digit), and nothing else.
inline bool hasNumberShape(std::string_view s)
{
    // Integer and fraction digits are counted together, so "5." and ".5" pass but "." alone does
    // not; "1.5e" fails because its exponent has no digit.
    size_t digits = 0;
    size_t i = skipDigits(s, 0, digits);
    if (i < s.size() && s[i] == '.')
        i = skipDigits(s, i + 1, digits);
    if (digits == 0)
        return false;
    if (i == s.size())
        return true;
    if (s[i] != 'e' && s[i] != 'E')
        return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t expDigits = 0;
    i = skipDigits(s, i, expDigits);
    return expDigits > 0 && i == s.size();
}

constexpr size_t kMessageValueMax = 80;
} // namespace

std::optional<double> parseNumber(std::string_view text)
{
    std::string_view s = trimBlanks(text);
    // The sign is stripped here and applied after parsing, so a second sign is left for the shape
    // check to refuse: for "+-5", s becomes "-5" and fails.
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (negative || s.front() == '+'))
        s.remove_prefix(1);
    // The shape is checked first so that from_chars never sees inf, nan or a second sign.
    if (!hasNumberShape(s))
        return std::nullopt;
    double value = 0;
    // An exponent too large for a double, such as "1e999", is refused by the error code or the
    // finiteness test.
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

bool isValidYmd(const Ymd& d)
{
    // Gregorian leap years: 2024 and 2000 give February 29 days, 1900 gives 28.
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1)
        return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int days = kDays[d.month - 1];
    if (d.month == 2 && ((d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0))
        days = 29;
    return d.day <= days;
}

std::optional<Ymd> parseDate(std::string_view field, bool dayFirst)
{
    // Characters past the tenth are never looked at; a shorter field is taken whole.
    std::string_view s = trimBlanks(field.substr(0, 10));
    // "5/1/2024 10:30" is cut to "5/1/2024 1"; what follows the blank is the start of a time.
    if (const size_t blank = s.find(' '); blank != std::string_view::npos)
        s = s.substr(0, blank);
    if (s.empty())
        return std::nullopt;
    // The first of - / . fixes the separator, and the second must be the same one, so "2024-01/31"
    // is refused.
    const size_t first = s.find_first_of("-/.");
    if (first == std::string_view::npos)
        return std::nullopt;
    const char sep = s[first];
    const size_t second = s.find(sep, first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::string_view a = s.substr(0, first);
    const std::string_view b = s.substr(first + 1, second - first - 1);
    const std::string_view c = s.substr(second + 1);
    Ymd d;
    // A four-character first part means year first; otherwise the year must be last with exactly
    // four digits. With dayFirst, "5/1/2024" is 5 January, without it 1 May.
    if (a.size() == 4) {
        if (!readInt(a, 4, 4, d.year) || !readInt(b, 1, 2, d.month) || !readInt(c, 1, 2, d.day))
            return std::nullopt;
    } else {
        int p = 0, q = 0;
        if (!readInt(a, 1, 2, p) || !readInt(b, 1, 2, q) || !readInt(c, 4, 4, d.year))
            return std::nullopt;
        d.day = dayFirst ? p : q;
        d.month = dayFirst ? q : p;
    }
    if (!isValidYmd(d))
        return std::nullopt;
    return d;
}

void formatIsoDate(const Ymd& d, char* out10)
{
    // Digits are written right to left with zero padding, so year 2024, month 3, day 5 gives
    // "2024-03-05"; a value wider than its width loses its leading digits.
    auto put = [](char* p, int value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            p[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    put(out10, d.year, 4);
    out10[4] = '-';
    put(out10 + 5, d.month, 2);
    out10[7] = '-';
    put(out10 + 8, d.day, 2);
}

std::string quoteForMessage(std::string_view field)
{
    std::string utf8;
    // The cut is made at 80 Windows-1252 bytes before conversion, so the quoted UTF-8 text may be
    // longer than 80 bytes.
    const bool cut = field.size() > kMessageValueMax;
    cp1252ToUtf8(cut ? field.substr(0, kMessageValueMax) : field, utf8);
    return "\"" + utf8 + (cut ? "...\"" : "\"");
}

ColumnConverter::ColumnConverter(const ColumnDef& column, const Ymd& today, bool dayFirst)
    : column_(column), today_(today), dayFirst_(dayFirst)
{
}

bool ColumnConverter::convert(std::string_view field, CellValue& out, std::string& reason)
{
    // The same CellValue is reused from call to call, so isNull is cleared here; only a blank HMS
    // field sets it.
    out.isNull = false;
    const bool blank = trimBlanks(field).empty();
    // Empty and blank differ by rule: T turns only an empty field into " ", while BT does the same
    // for blanks only. N and Z give zero only for an empty field, so a field of blanks reaches
    // fromText and a number column refuses it. BN, DI, DU and BD follow the same split for zero
    // and today's date.
    switch (column_.rule) {
    case Rule::T:
        return fromText(field.empty() ? std::string_view(" ") : field, out, reason);
    case Rule::TT: {
        // Blanks only would leave an empty text, which the column must never hold.
        const std::string_view t = trimBlanks(field);
        return fromText(t.empty() ? std::string_view(" ") : t, out, reason);
    }
    case Rule::BT:
        return fromText(blank ? std::string_view(" ") : field, out, reason);
    case Rule::N:
    case Rule::Z:
        return field.empty() ? zero(out, reason) : fromText(field, out, reason);
    case Rule::BN:
        return blank ? zero(out, reason) : fromText(field, out, reason);
    case Rule::DI:
    case Rule::DU:
        return field.empty() ? fromDate(today_, out) : fromDateField(field, out, reason);
    case Rule::BD:
        return blank ? fromDate(today_, out) : fromDateField(field, out, reason);
    case Rule::HMS:
        if (blank) {
            out.isNull = true;
            return true;
        }
        return fromTime(field, out, reason);
    case Rule::None:
        break;
    }
    // Rule::None, or any value the switch does not list, ends here.
    reason = "the column has no load rule";
    return false;
}

bool ColumnConverter::zero(CellValue& out, std::string& reason)
{
    // A Double column gets the number 0; a Text column gets "0", a Long or Integer column 0, and a
    // Date column refuses "0" as not a date.
    if (column_.type == ColumnType::Double) {
        out.isNumber = true;
        out.number = 0;
        return true;
    }
    return fromText("0", out, reason);
}

bool ColumnConverter::fromDateField(std::string_view field, CellValue& out, std::string& reason)
{
    // The field is parsed as a date whatever the column type, so a valid date in a number column
    // is refused as not a number, while a Text column stores it as YYYY-MM-DD.
    const auto d = parseDate(field, dayFirst_);
    if (!d) {
        reason = quoteForMessage(field.substr(0, 10)) + " is not a date";
        return false;
    }
    if (column_.type != ColumnType::Date && column_.type != ColumnType::Text) {
        reason = quoteForMessage(field) + " is not a number";
        return false;
    }
    return fromDate(*d, out);
}

bool ColumnConverter::fromTime(std::string_view field, CellValue& out, std::string& reason)
{
    // The pattern "00:00:00": at least six digits, a colon before the last four and the last two.
    const auto v = parseNumber(field);
    if (!v) {
        reason = quoteForMessage(field) + " is not a time written hhmmss";
        return false;
    }
    // A fraction is rounded first, and the 1e15 limit keeps the value within long long. Worked:
    // 93000 pads to "093000" and gives "09:30:00"; 1234567 gives "123:45:67", since the hours take
    // every digit but the last four; -93000 gives "-09:30:00".
    const double whole = std::nearbyint(*v);
    if (std::fabs(whole) > 1e15) {
        reason = quoteForMessage(field) + " is not a time written hhmmss";
        return false;
    }
    const long long n = static_cast<long long>(whole);
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    time_.assign(n < 0 ? "-" : "");
    time_.append(digits, 0, digits.size() - 4);
    time_ += ':';
    time_.append(digits, digits.size() - 4, 2);
    time_ += ':';
    time_.append(digits, digits.size() - 2, 2);
    // Only a Text column checks the width here; the time string then goes through fromText like
    // any other text.
    if (column_.type == ColumnType::Text && static_cast<int>(time_.size()) > column_.width) {
        reason = quoteForMessage(field) + " gives the time " + time_ + ", longer than " +
                 std::to_string(column_.width) + " characters";
        return false;
    }
    return fromText(time_, out, reason);
}

bool ColumnConverter::fromText(std::string_view text, CellValue& out, std::string& reason)
{
    switch (column_.type) {
    case ColumnType::Text:
        // One byte is one character in Windows-1252.
        if (static_cast<int>(text.size()) > column_.width) {
            reason = quoteForMessage(text) + " is longer than " + std::to_string(column_.width) + " characters";
            return false;
        }
        out.isNumber = false;
        // ASCII text is bound as the given view itself, without a copy; other text points into
        // utf8_.
        if (isAscii(text)) {
            out.text = text;
        } else {
            cp1252ToUtf8(text, utf8_);
            out.text = utf8_;
        }
        return true;
    case ColumnType::Double:
        if (const auto v = parseNumber(text)) {
            out.isNumber = true;
            out.number = *v;
            return true;
        }
        reason = quoteForMessage(text) + " is not a number";
        return false;
    case ColumnType::Date:
        if (const auto d = parseDate(text, dayFirst_))
            return fromDate(*d, out);
        reason = quoteForMessage(text) + " is not a date";
        return false;
    case ColumnType::Long:
    case ColumnType::Integer: {
        const auto v = parseNumber(text);
        if (!v) {
            reason = quoteForMessage(text) + " is not a number";
            return false;
        }
        // Whole-number columns round a fraction to the even neighbour: halves go up and down alike.
        const double whole = std::nearbyint(*v);
        // Long holds 32-bit values and Integer 16-bit ones. Rounding to even means "2.5" gives 2,
        // while "32767.5" rounds to 32768 and is refused for an Integer column.
        const bool isLong = column_.type == ColumnType::Long;
        const double lo = isLong ? -2147483648.0 : -32768.0;
        const double hi = isLong ? 2147483647.0 : 32767.0;
        if (whole < lo || whole > hi) {
            reason = quoteForMessage(text) + " is not a whole number from " + (isLong ? "-2147483648" : "-32768") +
                     " to " + (isLong ? "2147483647" : "32767");
            return false;
        }
        out.isNumber = true;
        out.number = whole;
        return true;
    }
    }
    // This is reached only for a type the switch does not list; reason is left as it was.
    return false;
}

bool ColumnConverter::fromDate(const Ymd& d, CellValue& out)
{
    // date_ has room for exactly 10 characters and no terminator, so the view is given its length
    // explicitly.
    formatIsoDate(d, date_);
    out.isNumber = false;
    out.text = std::string_view(date_, 10);
    return true;
}

} // namespace vantora::loader
