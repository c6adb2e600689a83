#include "platform/TypedDate.h"

#include <QStringView>

namespace vantora {

namespace {

// A whole number of minDigits to maxDigits ASCII digits, else -1.
int digitsValue(QStringView text, int minDigits, int maxDigits)
{
    if (text.size() < minDigits || text.size() > maxDigits)
        return -1;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The earliest year a date field takes: no date of the branch lies before it, and it also
// keeps a date typed year first without separators (20080401) from reading as 20/08/0401.
constexpr int kFirstYear = 1601;

TypedDate dateOf(int year, int month, int day)
{
    if (year < kFirstYear || month < 1 || day < 1)
        return {TypedDate::NotADate, {}};
    const QDate date(year, month, day);
    if (!date.isValid())
        return {TypedDate::NotADate, {}};
    return {TypedDate::Date, date};
}

// Day and month in the order the settings give; a part that is no number (-1) makes no date.
TypedDate orderedDate(int first, int second, int year, bool dayFirst)
{
    return dayFirst ? dateOf(year, second, first) : dateOf(year, first, second);
}

// Three parts with one and the same separator between them.
bool splitThree(QStringView s, QStringView& a, QStringView& b, QStringView& c)
{
    qsizetype one = 0;
    while (one < s.size() && !isDateSeparator(s[one]))
        ++one;
    if (one == s.size())
        return false;
    const qsizetype two = s.indexOf(s[one], one + 1);
    if (two < 0)
        return false;
    a = s.mid(0, one);
    b = s.mid(one + 1, two - one - 1);
    c = s.mid(two + 1);
    return true;
}

} // namespace

bool isDateSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

TypedDate readTypedDate(const QString& text, bool dayFirst)
{
    const QStringView s = QStringView(text).trimmed();
    if (s.isEmpty())
        return {};
    if (digitsValue(s, 8, 8) >= 0) // ddmmyyyy (mmddyyyy month first)
        return orderedDate(digitsValue(s.mid(0, 2), 2, 2), digitsValue(s.mid(2, 2), 2, 2),
                           digitsValue(s.mid(4, 4), 4, 4), dayFirst);
    QStringView a, b, c;
    if (!splitThree(s, a, b, c))
        return {TypedDate::NotADate, {}};
    if (a.size() == 4) // year first: yyyy-mm-dd
        return dateOf(digitsValue(a, 4, 4), digitsValue(b, 1, 2), digitsValue(c, 1, 2));
    return orderedDate(digitsValue(a, 1, 2), digitsValue(b, 1, 2), digitsValue(c, 4, 4), dayFirst);
}

QString typedDatePattern(bool dayFirst)
{
    return dayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
}

} // namespace vantora
