/*
 * Converts between calendar dates and a day count from 1970-01-01, then builds weekdays, date
 * text, parsing and month boundaries on that conversion. Every other function here goes through
 * dayFromCivil and civilFromDay, so no result depends on the clock or a time zone.
 */
#include "samplegen/CivilDate.h"

#include <cstdio>

namespace vantora::samplegen {

// Days from civil and back: the proleptic Gregorian calendar, exact for every date used here.
Day dayFromCivil(int y, int m, int d)
{
    // Counting years from March puts the leap day at the end of the year, so January and February
    // belong to the year before; for 1970-01-01, y becomes 1969.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the March-based year: (153 * month + 2) / 5 gives the days before that month, counted
    // from March; January is month 10 here and gives 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and subtracting 719468 moves the origin from 0000-03-01
    // to 1970-01-01: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDay(Day z, int* year, int* month, int* day)
{
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // The year within the era, 0 to 399, after taking out one leap day per 4 years, adding one
    // back per 100 years and taking out the era's last day.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    *year = yoe + era * 400 + (m <= 2);
    *month = m;
    *day = d;
}

int weekday(Day d)
{
    // Adding 11 keeps the result non-negative for days before 1970, where d % 7 is negative: day 0
    // gives 4, and day -1 gives (-1 + 11) % 7 = 3.
    return ((d % 7) + 11) % 7; // 1970-01-01 was a Thursday
}

bool isWeekday(Day d)
{
    const int w = weekday(d);
    return w != 0 && w != 6;
}

std::string formatDate(Day d, DateStyle style)
{
    return style == DateStyle::Iso ? isoDate(d) : ddmmyyyy(d, '/');
}

std::string isoDate(Day d)
{
    int y, m, dd;
    civilFromDay(d, &y, &m, &dd);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, dd);
    return buf;
}

std::string ddmmyyyy(Day d, char separator)
{
    int y, m, dd;
    civilFromDay(d, &y, &m, &dd);
    char buf[16];
    if (separator)
        std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", dd, separator, m, separator, y);
    else
        std::snprintf(buf, sizeof buf, "%02d%02d%04d", dd, m, y);
    return buf;
}

std::optional<Day> parseIsoDate(std::string_view t)
{
    // Only the exact ten-character shape with dashes at positions 4 and 7 is accepted.
    if (t.size() != 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    auto num = [&](std::size_t at, std::size_t len, int* out) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            v = v * 10 + (t[i] - '0');
        }
        *out = v;
        return true;
    };
    int y, m, d;
    if (!num(0, 4, &y) || !num(5, 2, &m) || !num(8, 2, &d) || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    // Round-tripping rejects days past the end of a month: February 30 lands on March 2 and reads
    // back with another month and day.
    const Day day = dayFromCivil(y, m, d);
    int yy, mm, dd;
    civilFromDay(day, &yy, &mm, &dd);
    if (yy != y || mm != m || dd != d)
        return std::nullopt; // 2025-02-30 and the like
    return day;
}

Day firstOfNextMonth(Day d)
{
    int y, m, dd;
    civilFromDay(d, &y, &m, &dd);
    return m == 12 ? dayFromCivil(y + 1, 1, 1) : dayFromCivil(y, m + 1, 1);
}

Day lastThursdayOfMonth(Day d)
{
    Day last = firstOfNextMonth(d) - 1;
    // Walks back at most six days from the last day of the month; 4 is Thursday in weekday's
    // numbering.
    while (weekday(last) != 4)
        --last;
    return last;
}

} // namespace vantora::samplegen
