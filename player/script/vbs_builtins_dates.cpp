// Built-in functions on dates and times.
#include "player/script/vbs_builtin_functions.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_dates.h"
#include "player/script/vbs_errors.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace orb::vbs::dates {
namespace {

Variant DateOf(double serial) {
    return Variant::Date(serial);
}

// A part of a date argument (Null stays Null).
template <class F>
Variant Part(Args& a, F&& f) {
    if (a[0].IsNull()) return Variant::Null();
    return Variant::Integer(static_cast<int16_t>(f(ToCivil(ToDate(a[0])))));
}

std::string IntervalText(const Variant& v) {
    return ToText(v);
}

} // namespace

Variant Now(Interpreter&, Args&) {
    return DateOf(vbs::Now());
}

Variant Date(Interpreter&, Args&) {
    return DateOf(std::floor(vbs::Now()));
}

Variant Time(Interpreter&, Args&) {
    double now = vbs::Now();
    return DateOf(now - std::floor(now));
}

// Seconds since midnight, with hundredths.
Variant Timer(Interpreter&, Args&) {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    auto fraction =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    double value = parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec +
                   static_cast<double>(fraction / 10) / 100.0;
    return Variant::Single(static_cast<float>(value));
}

// DateSerial(year, month, day): months and days outside their range carry.
Variant DateSerial(Interpreter&, Args& a) {
    int32_t year = ToLong(a[0]);
    std::optional<double> date = DateFromParts(FullYear(year), ToLong(a[1]), ToLong(a[2]));
    if (!date) Fail(kInvalidCall);
    return DateOf(*date);
}

Variant TimeSerial(Interpreter&, Args& a) {
    double time = TimeFromParts(ToLong(a[0]), ToLong(a[1]), ToLong(a[2]));
    double day = std::floor(time);
    return DateOf(JoinDateTime(day, time - day));
}

Variant DateValue(Interpreter&, Args& a) {
    if (a[0].IsNull()) return Variant::Null();
    return DateOf(std::trunc(ToDate(a[0])));
}

Variant TimeValue(Interpreter&, Args& a) {
    if (a[0].IsNull()) return Variant::Null();
    double date = ToDate(a[0]);
    return DateOf(std::fabs(date - std::trunc(date)));
}

Variant DateAdd(Interpreter&, Args& a) {
    return DateOf(AddToDate(IntervalText(a[0]), ToDouble(a[1]), ToDate(a[2])));
}

Variant DateDiff(Interpreter&, Args& a) {
    if (a[1].IsNull() || a[2].IsNull()) return Variant::Null();
    int64_t difference = DateDifference(IntervalText(a[0]), ToDate(a[1]), ToDate(a[2]),
                                        IntegerArgument(a, 3, 1), IntegerArgument(a, 4, 1));
    if (difference < INT32_MIN || difference > INT32_MAX) Fail(kOverflow);
    return Variant::Long(static_cast<int32_t>(difference));
}

Variant DatePart(Interpreter&, Args& a) {
    if (a[1].IsNull()) return Variant::Null();
    return Variant::Integer(static_cast<int16_t>(DatePartOf(
        IntervalText(a[0]), ToDate(a[1]), IntegerArgument(a, 2, 1), IntegerArgument(a, 3, 1))));
}

Variant Year(Interpreter&, Args& a) {
    return Part(a, [](const CivilTime& t) { return t.year; });
}

Variant Month(Interpreter&, Args& a) {
    return Part(a, [](const CivilTime& t) { return t.month; });
}

Variant Day(Interpreter&, Args& a) {
    return Part(a, [](const CivilTime& t) { return t.day; });
}

Variant Hour(Interpreter&, Args& a) {
    return Part(a, [](const CivilTime& t) { return t.hour; });
}

Variant Minute(Interpreter&, Args& a) {
    return Part(a, [](const CivilTime& t) { return t.minute; });
}

Variant Second(Interpreter&, Args& a) {
    return Part(a, [](const CivilTime& t) { return t.second; });
}

Variant Weekday(Interpreter&, Args& a) {
    if (a[0].IsNull()) return Variant::Null();
    return Variant::Integer(
        static_cast<int16_t>(WeekdayOf(ToDate(a[0]), IntegerArgument(a, 1, 1))));
}

// WeekdayName(weekday[, abbreviate[, firstDayOfWeek]])
Variant WeekdayName(Interpreter&, Args& a) {
    int32_t day = ToLong(a[0]);
    if (day < 1 || day > 7) Fail(kInvalidCall);
    bool abbreviate = Given(a, 1) && ToBoolean(a[1]);
    int32_t first = IntegerArgument(a, 2, 1);
    if (first < 0 || first > 7) Fail(kInvalidCall);
    if (first == 0) first = 1;
    int index = (day - 1 + first - 1) % 7;
    const Locale& locale = CurrentLocale();
    return Variant::String(abbreviate ? locale.weekdaysShort[index] : locale.weekdays[index]);
}

Variant MonthName(Interpreter&, Args& a) {
    int32_t month = ToLong(a[0]);
    if (month < 1 || month > 12) Fail(kInvalidCall);
    bool abbreviate = Given(a, 1) && ToBoolean(a[1]);
    const Locale& locale = CurrentLocale();
    return Variant::String(abbreviate ? locale.monthsShort[month - 1] : locale.months[month - 1]);
}

Variant FormatDateTime(Interpreter&, Args& a) {
    if (a[0].IsNull()) Fail(kInvalidUseOfNull);
    int32_t format = IntegerArgument(a, 1, 0);
    if (format < 0 || format > 4) Fail(kInvalidCall);
    return Variant::String(
        FormatDate(ToDate(a[0]), static_cast<DateFormat>(format), CurrentLocale()));
}

} // namespace orb::vbs::dates
