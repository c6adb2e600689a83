#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vantora::samplegen {

// A calendar day as a count of days from 1970-01-01, so the generator never asks the clock.
using Day = int;

Day dayFromCivil(int year, int month, int day);
void civilFromDay(Day d, int* year, int* month, int* day);
int weekday(Day d); // 0 Sunday .. 6 Saturday
bool isWeekday(Day d);

// How the head office writes dates in the files.
enum class DateStyle {
    Iso,      // 2025-03-31
    DayFirst, // 31/03/2025
};

std::string formatDate(Day d, DateStyle style);
std::string isoDate(Day d);
std::string ddmmyyyy(Day d, char separator); // 31-03-2025, 31032025 with separator 0
// YYYY-MM-DD of a real calendar day.
std::optional<Day> parseIsoDate(std::string_view text);
// The last Thursday of the month of d (the monthly expiry day).
Day lastThursdayOfMonth(Day d);
// The first day of the month after the month of d.
Day firstOfNextMonth(Day d);

} // namespace vantora::samplegen
