#include "platform/DateText.h"

#include <QTime>

namespace vantora {

namespace {

bool isDigit(QChar c)
{
    return static_cast<unsigned>(c.unicode() - u'0') < 10u;
}

int digitsAt(QStringView s, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i)
        n = n * 10 + (s[i].unicode() - '0');
    return n;
}

// Whether the text opens with a day that exists written "yyyy-MM-dd", followed by nothing or
// by something other than a digit. Checked in place: the ledger grid asks for every line.
bool opensWithIsoDate(QStringView s)
{
    if (s.size() < 10 || (s.size() > 10 && isDigit(s[10])))
        return false;
    if (s[4] != u'-' || s[7] != u'-' || !isDigit(s[0]) || !isDigit(s[1]) || !isDigit(s[2]) || !isDigit(s[3]) ||
        !isDigit(s[5]) || !isDigit(s[6]) || !isDigit(s[8]) || !isDigit(s[9]))
        return false;
    // Year 0 does not exist: "0000-01-01" is no date.
    return QDate::isValid(digitsAt(s, 0, 4), digitsAt(s, 5, 2), digitsAt(s, 8, 2));
}

// The date's two-digit day and month, day first or month first, and its four-digit year. Written
// digit by digit: toString parses its pattern on every call.
QString writtenDate(const QDate& date, QChar separator, bool dayFirst)
{
    if (!date.isValid())
        return QString();
    if (date.year() < 1 || date.year() > 9999) {
        const QString sep(separator);
        return date.toString(dayFirst ? QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy")
                                      : QStringLiteral("MM") + sep + QStringLiteral("dd") + sep + QStringLiteral("yyyy"));
    }
    QString out(10, Qt::Uninitialized);
    QChar* d = out.data();
    const auto two = [&d](int n) {
        *d++ = QLatin1Char(static_cast<char>('0' + n / 10));
        *d++ = QLatin1Char(static_cast<char>('0' + n % 10));
    };
    two(dayFirst ? date.day() : date.month());
    *d++ = separator;
    two(dayFirst ? date.month() : date.day());
    *d++ = separator;
    two(date.year() / 100);
    two(date.year() % 100);
    return out;
}

} // namespace

QDate dateOfIso(QStringView text)
{
    if (!opensWithIsoDate(text))
        return QDate();
    return QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
}

QString dayMonthYear(const QDate& date, QChar separator)
{
    return writtenDate(date, separator, true);
}

QString shownDate(const QDate& date, bool dayFirst)
{
    return writtenDate(date, QLatin1Char('/'), dayFirst);
}

QString dayMonthYearOfIso(const QString& iso, QChar separator)
{
    if (!opensWithIsoDate(iso))
        return iso;
    // Made in one piece from the stored digits: the ledger grid makes it for every line.
    QString out(10, Qt::Uninitialized);
    QChar* d = out.data();
    for (const int from : {8, 9, -1, 5, 6, -1, 0, 1, 2, 3})
        *d++ = from < 0 ? separator : iso[from];
    return out;
}

QString dayMonthYearTimeOfIso(const QString& iso)
{
    if (!opensWithIsoDate(iso))
        return iso;
    QString text = dayMonthYearOfIso(iso);
    if (iso.size() < 19 || (iso[10] != QLatin1Char(' ') && iso[10] != QLatin1Char('T')))
        return text;
    const QTime time = QTime::fromString(iso.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (time.isValid() && time != QTime(0, 0))
        text += QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
    return text;
}

QString unpaddedDayMonthYearOfIso(const QString& iso)
{
    const QDate d = dateOfIso(iso);
    return d.isValid() ? QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year()) : iso;
}

} // namespace vantora
