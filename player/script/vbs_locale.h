// The locale the declarations' language writes and reads numbers and dates
// in. Games come from Russian desktops, so Russian is the default: a decimal
// comma, day.month.year dates, Russian month and day names. A script may pick
// another with SetLocale. Texts are Windows-1251.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orb::vbs {

struct Locale {
    int32_t id = 0; // the locale identifier scripts see (GetLocale)
    char decimal = '.';
    std::string grouping; // between groups of three digits
    enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };
    DateOrder order = DateOrder::MonthDayYear;
    char dateSeparator = '/';
    bool leadingZeroDayMonth = false; // "05.11.2024" rather than "5/11/2024"
    bool clock24 = false;
    std::string am, pm;
    std::array<std::string, 12> months;        // as MonthName gives them
    std::array<std::string, 12> monthsInDates; // inside a long date
    std::array<std::string, 12> monthsShort;
    std::array<std::string, 7> weekdays; // Sunday first
    std::array<std::string, 7> weekdaysShort;
    bool weekdayInLongDate = false; // "Tuesday, November 05, 2024"
    std::string longDateSuffix;     // "5 ноября 2024 г."
    std::string currency;
    bool currencyAfter = false;
    bool negativeCurrencyInParentheses = false;
};

inline constexpr int32_t kRussianLocale = 1049;
inline constexpr int32_t kEnglishLocale = 1033;

// The locale of that identifier, or nullptr when the engine does not know it.
const Locale* FindLocale(int32_t id);
// The one the game runs under now.
const Locale& CurrentLocale();
void SetCurrentLocale(const Locale& locale);
// The default: Russian.
const Locale& GameLocale();

} // namespace orb::vbs
