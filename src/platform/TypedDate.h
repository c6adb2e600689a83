#pragma once
#include <QDate>
#include <QString>

namespace vantora {

// What a clerk typed into a date field, read as a date.
struct TypedDate {
    enum Kind { Blank, Date, NotADate };
    Kind kind = Blank;
    QDate date; // valid for Date only
};

// Reads a typed date: day and month of one or two digits and a four-digit year with "/", "-"
// or "." between them (01/04/2008, 1/4/2008, 1-4-2008), the eight digits alone (01042008), or
// a date written year first (2008-04-01), which is always read as year, month, day. dayFirst
// gives the order of day and month in the others. Blanks around the text are ignored; a text
// of blanks is Blank. A day that does not exist (31/02/2008), a year before 1601 or of two
// digits, or anything else is NotADate: never another date.
TypedDate readTypedDate(const QString& text, bool dayFirst);

// Whether c stands between the parts of a typed date: "/", "-" or ".".
bool isDateSeparator(QChar c);

// How a date is to be typed, for messages: "dd/mm/yyyy" or "mm/dd/yyyy".
QString typedDatePattern(bool dayFirst);

} // namespace vantora
