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
    const TypedDate notADate{TypedDate::NotADate, {}};

    if (digitsValue(s, 8, 8) >= 0) { // ddmmyyyy (mmddyyyy month first)
        const int first = digitsValue(s.mid(0, 2), 2, 2);
        const int second = digitsValue(s.mid(2, 2), 2, 2);
        const int year = digitsValue(s.mid(4, 4), 4, 4);
        return dayFirst ? dateOf(year, second, first) : dateOf(year, first, second);
    }

    // Three parts with one and the same separator between them.
    qsizetype one = 0;
    while (one < s.size() && !isDateSeparator(s[one]))
        ++one;
    if (one == s.size())
        return notADate;
    const qsizetype two = s.indexOf(s[one], one + 1);
    if (two < 0)
        return notADate;
    const QStringView a = s.mid(0, one), b = s.mid(one + 1, two - one - 1), c = s.mid(two + 1);

    if (a.size() == 4) { // year first: yyyy-mm-dd
        const int year = digitsValue(a, 4, 4), month = digitsValue(b, 1, 2), day = digitsValue(c, 1, 2);
        return year < 0 || month < 0 || day < 0 ? notADate : dateOf(year, month, day);
    }
    const int first = digitsValue(a, 1, 2), second = digitsValue(b, 1, 2), year = digitsValue(c, 4, 4);
    if (first < 0 || second < 0 || year < 0)
        return notADate;
    return dayFirst ? dateOf(year, second, first) : dateOf(year, first, second);
}

QString typedDatePattern(bool dayFirst)
{
    return dayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
}

} // namespace vantora
