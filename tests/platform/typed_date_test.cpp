// Reading a typed date beyond what the date field's key tests type: blanks, separators, the
// edges of the calendar, and how a date is shown in each order.
#include "QStringPrint.h"
#include "platform/DateText.h"
#include "platform/TypedDate.h"

#include <gtest/gtest.h>

using namespace vantora;

TEST(TypedDate, ReadsWhatAClerkTypesAndNothingElse)
{
    struct Case {
        const char* text;
        bool dayFirst;
        TypedDate::Kind kind;
        QDate date;
    };
    const Case cases[] = {
        {"", true, TypedDate::Blank, {}},
        {"   ", true, TypedDate::Blank, {}},
        {" 01/04/2008 ", true, TypedDate::Date, {2008, 4, 1}},
        {"2008/4/1", true, TypedDate::Date, {2008, 4, 1}},   // year first, whatever the separator
        {"2008-04-01", false, TypedDate::Date, {2008, 4, 1}}, // and whatever the order
        {"01/04-2008", true, TypedDate::NotADate, {}},        // two separators
        {"01//04/2008", true, TypedDate::NotADate, {}},
        {"01/04/2008/", true, TypedDate::NotADate, {}},
        {"001/04/2008", true, TypedDate::NotADate, {}},
        {"01/04/20081", true, TypedDate::NotADate, {}},
        {"01 04 2008", true, TypedDate::NotADate, {}},
        {"1.4.2008", false, TypedDate::Date, {2008, 1, 4}},
        {"29/02/2000", true, TypedDate::Date, {2000, 2, 29}},
        {"29/02/1900", true, TypedDate::NotADate, {}},
        {"31/12/9999", true, TypedDate::Date, {9999, 12, 31}},
        {"01/01/0000", true, TypedDate::NotADate, {}},
        {"31/12/1600", true, TypedDate::NotADate, {}},
        {"01/01/1601", true, TypedDate::Date, {1601, 1, 1}},
        {"0000-01-01", true, TypedDate::NotADate, {}},
        {"32012008", true, TypedDate::NotADate, {}},
        {"12312008", false, TypedDate::Date, {2008, 12, 31}},
        {"20080401", true, TypedDate::NotADate, {}}, // eight digits are ddmmyyyy: 20/08/0401 is too early
        {"+1/4/2008", true, TypedDate::NotADate, {}},
        {"١/٤/٢٠٠٨", true, TypedDate::NotADate, {}}, // digits of another script
    };
    for (const Case& c : cases) {
        const TypedDate t = readTypedDate(QString::fromUtf8(c.text), c.dayFirst);
        EXPECT_EQ(t.kind, c.kind) << c.text << " dayFirst=" << c.dayFirst;
        EXPECT_EQ(t.date, c.date) << c.text << " dayFirst=" << c.dayFirst;
    }
}

TEST(TypedDate, ShownInTheOrderItIsTyped)
{
    EXPECT_EQ(shownDate(QDate(2008, 4, 1), true), "01/04/2008");
    EXPECT_EQ(shownDate(QDate(2008, 4, 1), false), "04/01/2008");
    EXPECT_EQ(shownDate(QDate(), true), "");
    for (const bool dayFirst : {true, false}) {
        const QDate d(2031, 12, 9);
        EXPECT_EQ(readTypedDate(shownDate(d, dayFirst), dayFirst).date, d);
    }
}
