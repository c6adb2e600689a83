#pragma once
#include <QDate>
#include <QString>
#include <QStringView>

// How every window and report shows a date, and reads a stored one. Dates are stored as ISO
// text ("2025-03-31", with " 09:30:15" after it where a time is kept); they are shown day first.
namespace vantora {

// The date of a stored ISO text: four digits, "-", two, "-", two, then the end or anything but
// a digit (a time). An invalid date for any other text and for a day that does not exist.
QDate dateOfIso(QStringView text);

// "31/03/2025" with separator '/', "31-03-2025" with '-'; nothing for an invalid date.
QString dayMonthYear(const QDate& date, QChar separator = QLatin1Char('/'));

// The date as a date field shows it: "01/04/2008", or "04/01/2008" month first.
QString shownDate(const QDate& date, bool dayFirst);

// A stored ISO text shown day first ("31/03/2025" with '/', "31-03-2025" with '-'), its
// digits taken as they stand; a text that dateOfIso does not read comes back unchanged.
QString dayMonthYearOfIso(const QString& iso, QChar separator = QLatin1Char('/'));

// As dayMonthYearOfIso with '/', followed by " 09:30:15" when a time other than midnight is kept.
QString dayMonthYearTimeOfIso(const QString& iso);

// The voucher's form, day and month without leading zeros: "5/4/2007"; a text that dateOfIso
// does not read comes back unchanged.
QString unpaddedDayMonthYearOfIso(const QString& iso);

} // namespace vantora
