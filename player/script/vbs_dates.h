// Dates of the declarations' language: a date is a number of days since
// 30 December 1899, its fraction the time of day (for dates before that day
// the fraction still counts forward from midnight). Valid from the year 100
// to the year 9999.
#pragma once

#include "player/script/vbs_locale.h"

#include <optional>
#include <string>
#include <string_view>

namespace orb::vbs {

inline constexpr double kMinDate = -657434.0;        // 1 January 100
inline constexpr double kMaxDate = 2958465.99999999; // 31 December 9999, 23:59:59

struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
    int weekday = 7; // 1 Sunday to 7 Saturday
};

// The date of a year, month and day; months and days outside their range
// carry into the next or previous ones. nullopt outside the valid years.
std::optional<double> DateFromParts(int year, int month, int day);
// Years 0 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999.
int FullYear(int year);
// The same for a year written with at most two digits.
int FullYearIfShort(int year, int digits);
double TimeFromParts(int hour, int minute, int second);
// Joins a day and a time of day as the language does for dates before 1900.
double JoinDateTime(double day, double time);
CivilTime ToCivil(double serial);

// A date written in a text: in the locale's day order, or with month names,
// or as a time of day (with AM/PM), or both. nullopt when it is none.
std::optional<double> ReadDate(std::string_view text, const Locale& locale);
// A date literal of code, between "#": always month/day/year.
std::optional<double> ReadDateLiteral(std::string_view text);

// The named formats of FormatDateTime.
enum class DateFormat { General = 0, LongDate = 1, ShortDate = 2, LongTime = 3, ShortTime = 4 };
std::string FormatDate(double serial, DateFormat format, const Locale& locale);

// The current date and time of the computer.
double Now();

// DateAdd, DateDiff and DatePart with their interval texts ("yyyy", "q",
// "m", "y", "d", "w", "ww", "h", "n", "s"); error 5 for another interval.
double AddToDate(std::string_view interval, double number, double date);
int64_t DateDifference(std::string_view interval, double first, double second, int firstDayOfWeek,
                       int firstWeekOfYear);
int DatePartOf(std::string_view interval, double date, int firstDayOfWeek, int firstWeekOfYear);
// The weekday 1 to 7 counted from firstDayOfWeek (1 Sunday).
int WeekdayOf(double date, int firstDayOfWeek);

} // namespace orb::vbs
