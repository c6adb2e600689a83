// Reading a stored ISO date and showing a date in each of the forms the windows and reports use.
#include "QStringPrint.h"
#include "platform/DateText.h"

#include <gtest/gtest.h>

using namespace vantora;

// The cases pin what dateOfIso accepts: a four-digit year, a two-digit month and a two-digit day
// joined by dashes, optionally followed by a time after a space or a T. Anything else gives a null
// QDate, including an impossible day, month 13, year zero, a third digit in the day and another
// separator.
TEST(DateText, StoredIsoTextReadAsADate)
{
    const std::pair<const char*, QDate> cases[] = {
        {"2025-03-31", QDate(2025, 3, 31)},          {"2025-03-31 10:30:00", QDate(2025, 3, 31)},
        {"2024-02-29T09:00:00", QDate(2024, 2, 29)}, {"0999-12-01", QDate(999, 12, 1)},
        {"2025-02-29", QDate()},                     {"2025-13-01", QDate()},
        {"2025-3-1", QDate()},                       {"31/03/2025", QDate()},
        {"2025/03/31", QDate()},                     {"2025-03-310", QDate()},
        {"0000-01-01", QDate()},                     {"", QDate()},
        {"20a5-03-31", QDate()},
    };
    // Streaming the text into each expectation names the failing case in the message.
    for (const auto& [text, date] : cases)
        EXPECT_EQ(dateOfIso(QString::fromLatin1(text)), date) << text;
}

// dayMonthYear pads the day and month to two digits and the year to four, with '/' unless another
// separator is passed; for example 1 March 2025 gives "01/03/2025". A null date gives a null
// string.
TEST(DateText, DatesShownDayFirstMonthFirstAndUnpadded)
{
    EXPECT_EQ(dayMonthYear(QDate(2025, 3, 1)), "01/03/2025");
    EXPECT_EQ(dayMonthYear(QDate(2025, 3, 1), QLatin1Char('-')), "01-03-2025");
    EXPECT_EQ(dayMonthYear(QDate(999, 12, 31)), "31/12/0999");
    EXPECT_EQ(dayMonthYear(QDate()), QString());
    // Beyond four digits the date says itself as Qt writes it.
    EXPECT_EQ(dayMonthYear(QDate(12025, 1, 2), QLatin1Char('-')), QDate(12025, 1, 2).toString(u"dd-MM-yyyy"));
    // With false, shownDate puts the month first, so 1 April 2008 gives "04/01/2008".
    EXPECT_EQ(shownDate(QDate(2008, 4, 1), false), "04/01/2008");
    // A negative year falls back to Qt's own month-first formatting.
    EXPECT_EQ(shownDate(QDate(-5, 4, 1), false), QDate(-5, 4, 1).toString(u"MM/dd/yyyy"));
    // The unpadded form drops leading zeros, so "2007-04-05" becomes "5/4/2007".
    EXPECT_EQ(unpaddedDayMonthYearOfIso(QStringLiteral("2007-04-05")), "5/4/2007");
    // A stored text that is not a real date comes back exactly as stored.
    EXPECT_EQ(unpaddedDayMonthYearOfIso(QStringLiteral("2007-02-30")), "2007-02-30");
}

// dayMonthYearOfIso reorders a readable ISO date into day-first order with the given separator and
// drops any time. Text that does not parse comes back unchanged, and so does text that is already
// day-first.
TEST(DateText, StoredIsoTextShownDayFirstOrAsItStands)
{
    struct Case {
        const char* stored;
        char separator;
        const char* shown;
    };
    const Case cases[] = {
        {"2025-03-31", '/', "31/03/2025"},
        {"2025-03-31 10:30:00", '-', "31-03-2025"},
        {"2024-01-31", '-', "31-01-2024"},
        {"31/03/2025", '/', "31/03/2025"},
        {"2025-3-1", '/', "2025-3-1"},
        {"not a date", '/', "not a date"},
        {"2025-02-30", '/', "2025-02-30"}, // no such day: as stored, never another date
        {"", '/', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayMonthYearOfIso(QString::fromLatin1(c.stored), QLatin1Char(c.separator)), c.shown) << c.stored;

    // The time is kept only when one is present and it is not midnight: "00:00:00" is dropped and
    // "09:30:15" is kept.
    EXPECT_EQ(dayMonthYearTimeOfIso(QStringLiteral("2024-01-31")), "31/01/2024");
    EXPECT_EQ(dayMonthYearTimeOfIso(QStringLiteral("2024-01-31 00:00:00")), "31/01/2024");
    EXPECT_EQ(dayMonthYearTimeOfIso(QStringLiteral("2024-01-31 09:30:15")), "31/01/2024 09:30:15");
    EXPECT_EQ(dayMonthYearTimeOfIso(QStringLiteral("later")), "later");
}
