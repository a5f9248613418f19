/*
 * Dates are serial day numbers whose fraction is the time of day, and for days before the zero day
 * that fraction still counts forward from midnight. Seconds and FromSeconds map a serial to and
 * from one continuous count of seconds, so adding, differencing and rounding work across that day;
 * ToCivil and DateFromParts go between that count and calendar fields through DaysFromCivil and
 * CivilFromDays, shifted by kSerialOfUnixEpoch. ReadDate splits text into tokens, lets TakeTime
 * remove the time of day first, then TakeDate gathers the numbers and a month name, and
 * DateOfParts picks year, month and day by digit counts and the locale's order. AddToDate,
 * DateDifference and DatePartOf map an interval text to one Interval: month-based units work on
 * calendar fields, all others on the continuous seconds.
 */
#include "player/script/vbs_dates.h"

#include "gamefile/cp1251.h"
#include "player/script/vbs_errors.h"

#include <cmath>
#include <ctime>
#include <vector>

namespace orb::vbs {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 1 January 1970 back to 30 December 1899.
constexpr int64_t kSerialOfUnixEpoch = 25569;

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The year is counted from March so that any leap day falls last; era is a 400-year block of
    // 146097 days, and 719468 is the count from 1 March of year 0 to 1 January 1970. Example 1
    // January 1970: y = 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 =
    // 0.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil with the same March-based year: z = 0 gives 1970, 1, 1, and for month 1
// or 2 the year is raised by one again.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A date as whole seconds on one continuous line (the language's dates
// before 1900 count their time forward, so the serial is not that line).
int64_t Seconds(double serial) {
    // trunc splits toward zero and the fraction is taken as positive, because for negative serials
    // it counts forward from midnight: -1.25 is day -1 at 06:00, so -86400 + 21600 = -64800
    // seconds. The time is rounded to the nearest second, so 23:59:59.6 lands on the next day.
    double day = std::trunc(serial);
    double time = std::fabs(serial - day);
    return static_cast<int64_t>(day) * kSecondsPerDay +
           static_cast<int64_t>(std::llround(time * kSecondsPerDay));
}

// Floor division, so -64800 gives day -1 and rest 21600, and JoinDateTime turns them back into
// -1.25.
double FromSeconds(int64_t seconds) {
    int64_t day = seconds >= 0 ? seconds / kSecondsPerDay
                               : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    int64_t rest = seconds - day * kSecondsPerDay;
    return JoinDateTime(static_cast<double>(day), static_cast<double>(rest) / kSecondsPerDay);
}

double Checked(double serial) {
    // Written as a negated range test so that NaN also fails; accepts up to one day past kMaxDate.
    if (!(serial >= kMinDate && serial <= kMaxDate + 1)) Fail(kInvalidCall);
    return serial;
}

// Pads only values below 10; 7 gives "07", 12 stays "12".
std::string TwoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// ---- Reading ----------------------------------------------------------

struct DateToken {
    // Number carries value and digits, Word carries the lower-cased word, Colon and Separator
    // carry nothing.
    enum Kind { Number, Word, Colon, Separator };
    Kind kind = Number;
    int value = 0;
    // Count of digits read; DateOfParts uses it to tell a year (more than 2 digits) from a day or
    // month.
    int digits = 0;
    std::string word; // lower-cased

    static DateToken Of(Kind k) {
        DateToken t;
        t.kind = k;
        return t;
    }
};

// Fails on any byte that is neither a digit, a separator nor a letter. Separators "/", "-" and "."
// become tokens while blanks and commas are only dropped, so "-" never acts as a sign.
bool Tokenize(std::string_view text, std::vector<DateToken>& tokens) {
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= '0' && c <= '9') {
            DateToken t = DateToken::Of(DateToken::Number);
            // At most 6 digits go into one token, so a longer run becomes several Number tokens
            // and the value cannot overflow int.
            while (i < text.size() && text[i] >= '0' && text[i] <= '9' && t.digits < 6) {
                t.value = t.value * 10 + (text[i++] - '0');
                ++t.digits;
            }
            tokens.push_back(t);
        } else if (c == ':') {
            tokens.push_back(DateToken::Of(DateToken::Colon));
            ++i;
        } else if (c == '/' || c == '-' || c == '.' || c == ',' || c == ' ' || c == '\t') {
            if (c != ' ' && c != '\t' && c != ',')
                tokens.push_back(DateToken::Of(DateToken::Separator));
            ++i;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 ||
                   c == 0xB8) {
            size_t start = i;
            while (i < text.size()) {
                auto d = static_cast<unsigned char>(text[i]);
                if (!((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z') || d >= 0xC0 || d == 0xA8 ||
                      d == 0xB8))
                    break;
                ++i;
            }
            DateToken t = DateToken::Of(DateToken::Word);
            t.word = gamefile::LowerCase(text.substr(start, i - start));
            tokens.push_back(t);
        } else {
            return false;
        }
    }
    return true;
}

// 1 to 12 for a month's name (whole, in dates, or its first three letters) in
// the locale or in English; 0 when the word names none.
int MonthOf(const std::string& word, const Locale& locale) {
    // The locale is searched before English and the first match wins; a word of at least 3 letters
    // also matches as a prefix, so "mar" reads as 3, but "ma" matches only a name that is exactly
    // "ma".
    const Locale* english = FindLocale(kEnglishLocale);
    for (const Locale* l : {&locale, english}) {
        for (int m = 0; m < 12; ++m) {
            for (const std::string* name : {&l->months[m], &l->monthsInDates[m]}) {
                std::string lowered = gamefile::LowerCase(*name);
                if (word == lowered) return m + 1;
                if (word.size() >= 3 && lowered.compare(0, word.size(), word) == 0) return m + 1;
            }
        }
    }
    return 0;
}

// Matches like MonthOf, so the weekday words are known and can be skipped while reading a date.
bool IsWeekdayName(const std::string& word, const Locale& locale) {
    const Locale* english = FindLocale(kEnglishLocale);
    for (const Locale* l : {&locale, english}) {
        for (int d = 0; d < 7; ++d) {
            std::string lowered = gamefile::LowerCase(l->weekdays[d]);
            if (word == lowered || (word.size() >= 3 && lowered.compare(0, word.size(), word) == 0))
                return true;
        }
    }
    return false;
}

struct ReadParts {
    bool hasTime = false;
    int hour = 0, minute = 0, second = 0;
    // Parallel to numbers: the digit count of each number read.
    std::vector<int> numbers;
    std::vector<int> digits;
    int month = 0; // by name
};

// Takes the time of day out of the tokens: h:m[:s] [AM|PM] or h AM|PM.
bool TakeTime(std::vector<DateToken>& tokens, ReadParts& parts) {
    // Erases each time found and steps i back so the token now at i is tested again; size_t wraps
    // at 0 and the loop's ++i brings it back to 0.
    for (size_t i = 0; i < tokens.size(); ++i) {
        bool clock = i + 2 < tokens.size() && tokens[i].kind == DateToken::Number &&
                     tokens[i + 1].kind == DateToken::Colon &&
                     tokens[i + 2].kind == DateToken::Number;
        // A bare hour needs "am" or "pm"; the shorter "a" and "p" are taken only after a clock
        // time.
        bool bareHour = i + 1 < tokens.size() && tokens[i].kind == DateToken::Number &&
                        tokens[i + 1].kind == DateToken::Word &&
                        (tokens[i + 1].word == "am" || tokens[i + 1].word == "pm");
        if (!clock && !bareHour) continue;
        // A second time of day in the same text makes the whole text unreadable.
        if (parts.hasTime) return false;
        parts.hasTime = true;
        size_t end = i + 1;
        parts.hour = tokens[i].value;
        if (clock) {
            parts.minute = tokens[i + 2].value;
            end = i + 3;
            if (end + 1 < tokens.size() && tokens[end].kind == DateToken::Colon &&
                tokens[end + 1].kind == DateToken::Number) {
                parts.second = tokens[end + 1].value;
                end += 2;
            }
        }
        if (end < tokens.size() && tokens[end].kind == DateToken::Word &&
            (tokens[end].word == "am" || tokens[end].word == "pm" || tokens[end].word == "a" ||
             tokens[end].word == "p")) {
            // With AM/PM the hour must be 1 to 12: 12 am gives 0, 12 pm gives 12, 3 pm gives 15.
            if (parts.hour < 1 || parts.hour > 12) return false;
            bool pm = tokens[end].word[0] == 'p';
            parts.hour = parts.hour % 12 + (pm ? 12 : 0);
            ++end;
        }
        // Values are checked only here, after AM/PM, so "25:00" fails but "11 pm" gives 23.
        if (parts.hour > 23 || parts.minute > 59 || parts.second > 59) return false;
        tokens.erase(tokens.begin() + static_cast<long>(i),
                     tokens.begin() + static_cast<long>(end));
        --i;
    }
    return true;
}

// Runs after TakeTime, so a Colon still present (as in "1:2:3:4") means the text is not a date.
bool TakeDate(const std::vector<DateToken>& tokens, ReadParts& parts, const Locale& locale) {
    for (const DateToken& t : tokens) {
        switch (t.kind) {
        case DateToken::Number:
            parts.numbers.push_back(t.value);
            parts.digits.push_back(t.digits);
            break;
        case DateToken::Word:
            // Only the first month name counts; a second one is accepted only if it is also a
            // weekday name.
            if (int m = MonthOf(t.word, locale); m && !parts.month) {
                parts.month = m;
            } else if (!IsWeekdayName(t.word, locale) && t.word != gamefile::Cp1251FromUtf8("г")) {
                return false;
            }
            break;
        case DateToken::Colon:
            return false;
        case DateToken::Separator:
            break;
        }
    }
    // Three numbers at most: day, month and year.
    return parts.numbers.size() <= 3;
}

int CurrentYear() {
    return ToCivil(Now()).year;
}

// Year, month and day from the numbers read, in the locale's order when
// nothing else tells it.
std::optional<double> DateOfParts(const ReadParts& p, const Locale& locale) {
    const std::vector<int>& n = p.numbers;
    int y = 0, m = 0, d = 0;
    if (p.month) {
        m = p.month;
        // Month by name with one number: that number is the day, in the current year.
        if (n.size() == 1) {
            d = n[0], y = CurrentYear();
        } else if (n.size() == 2) {
            // Month by name with two numbers: the first is the year when it has more than 2 digits
            // or exceeds 31, else the day comes first.
            bool yearFirst = p.digits[0] > 2 || n[0] > 31;
            d = yearFirst ? n[1] : n[0];
            y = FullYearIfShort(yearFirst ? n[0] : n[1], yearFirst ? p.digits[0] : p.digits[1]);
        } else {
            return std::nullopt;
        }
    } else if (n.size() == 3) {
        // Year first when the first number has more than 2 digits or exceeds 31, as in
        // "2020/5/13"; otherwise the locale's order decides.
        if (p.digits[0] > 2 || n[0] > 31) {
            y = n[0], m = n[1], d = n[2];
        } else {
            bool dayFirst = locale.order == Locale::DateOrder::DayMonthYear;
            d = dayFirst ? n[0] : n[1];
            m = dayFirst ? n[1] : n[0];
            // Example "13/05/2020" read month first: m = 13 and d = 5 are swapped, giving 13 May.
            if (m > 12 && d <= 12) std::swap(d, m); // read the other way round
            y = n[2];
            if (p.digits[2] <= 2) y = FullYear(y);
        }
    } else if (n.size() == 2) {
        // Two numbers: when the second looks like a year the text is a month and year and the day
        // is 1; otherwise they are day and month of the current year.
        bool monthYear = p.digits[1] > 2 || n[1] > 31;
        if (monthYear) {
            m = n[0], d = 1, y = n[1];
        } else {
            bool dayFirst = locale.order == Locale::DateOrder::DayMonthYear;
            d = dayFirst ? n[0] : n[1];
            m = dayFirst ? n[1] : n[0];
            if (m > 12 && d <= 12) std::swap(d, m);
            y = CurrentYear();
        }
    } else {
        return std::nullopt;
    }
    // Only here are the values checked, so 31 April or 29 February of a common year give nullopt
    // instead of carrying over.
    if (m < 1 || m > 12 || y < 100 || y > 9999 || d < 1 || d > DaysInMonth(y, m))
        return std::nullopt;
    return DateFromParts(y, m, d);
}

} // namespace

int FullYearIfShort(int year, int digits) {
    return digits <= 2 ? FullYear(year) : year;
}

int FullYear(int year) {
    if (year >= 0 && year <= 29) return 2000 + year;
    if (year >= 30 && year <= 99) return 1900 + year;
    return year;
}

// Example DateFromParts(2024, 13, 1): m = 12 moves the year to 2025 and m becomes 1, giving 1
// January 2025.
std::optional<double> DateFromParts(int year, int month, int day) {
    int64_t y = year;
    int64_t m = month - 1;
    // Floor division of the month offset: month 0 gives m = -1, one year back and month 12.
    y += m >= 0 ? m / 12 : -((11 - m) / 12);
    m = ((m % 12) + 12) % 12 + 1;
    // Years outside 100 to 9999 are still allowed here because the day may carry the date back
    // into range; only far-off years are cut off before DaysFromCivil.
    if (y < 100 || y > 9999) {
        if (y < -1000000 || y > 1000000) return std::nullopt;
    }
    // The day is added to the first of the month, so day 0 is the last day of the month before and
    // day 32 runs into the next one.
    double serial = static_cast<double>(DaysFromCivil(y, m, 1) + kSerialOfUnixEpoch) + day - 1;
    if (serial < kMinDate || serial > kMaxDate) return std::nullopt;
    return serial;
}

double TimeFromParts(int hour, int minute, int second) {
    // Summed in int64_t and not range-checked: 6, 0, 0 gives 0.25, and 36 hours gives 1.5.
    int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
    return static_cast<double>(seconds) / kSecondsPerDay;
}

double JoinDateTime(double day, double time) {
    // Example: day -1 with time 0.25 gives -1.25, and day 2 with 0.25 gives 2.25.
    return day >= 0 ? day + time : day - time;
}

CivilTime ToCivil(double serial) {
    // Goes through whole seconds so that negative serials, whose fraction counts forward, give the
    // right calendar day.
    int64_t seconds = Seconds(serial);
    int64_t day = seconds >= 0 ? seconds / kSecondsPerDay
                               : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    int64_t rest = seconds - day * kSecondsPerDay;
    CivilTime t;
    // The day count here starts at serial 0, so kSerialOfUnixEpoch is taken off before
    // CivilFromDays, which counts from 1970.
    CivilFromDays(day - kSerialOfUnixEpoch, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    // 30 December 1899 was a Saturday.
    t.weekday = static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
    return t;
}

std::optional<double> ReadDate(std::string_view text, const Locale& locale) {
    std::vector<DateToken> tokens;
    if (!Tokenize(text, tokens)) return std::nullopt;
    ReadParts parts;
    // The time must be taken first: TakeDate rejects colons and the words "am" and "pm".
    if (!TakeTime(tokens, parts) || !TakeDate(tokens, parts, locale)) return std::nullopt;
    // Empty text or text of separators only reads as no date.
    if (parts.numbers.empty() && !parts.month && !parts.hasTime) return std::nullopt;
    double day = 0;
    // A text with only a time of day keeps day 0, so the result is just the fraction of the day.
    if (!parts.numbers.empty() || parts.month) {
        std::optional<double> date = DateOfParts(parts, locale);
        if (!date) return std::nullopt;
        day = *date;
    }
    return JoinDateTime(day, TimeFromParts(parts.hour, parts.minute, parts.second));
}

std::optional<double> ReadDateLiteral(std::string_view text) {
    // Uses the English locale's order and names whatever the current locale is.
    return ReadDate(text, *FindLocale(kEnglishLocale));
}

std::string FormatDate(double serial, DateFormat format, const Locale& l) {
    CivilTime t = ToCivil(serial);
    auto shortDate = [&] {
        std::string day = l.leadingZeroDayMonth ? TwoDigits(t.day) : std::to_string(t.day);
        std::string month = l.leadingZeroDayMonth ? TwoDigits(t.month) : std::to_string(t.month);
        std::string year = std::to_string(t.year);
        std::string sep(1, l.dateSeparator);
        // The separator is one character from the locale and the year is never shortened.
        switch (l.order) {
        case Locale::DateOrder::DayMonthYear:
            return day + sep + month + sep + year;
        case Locale::DateOrder::MonthDayYear:
            return month + sep + day + sep + year;
        case Locale::DateOrder::YearMonthDay:
            break;
        }
        return year + sep + month + sep + day;
    };
    auto longTime = [&] {
        if (l.clock24)
            return std::to_string(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
        // 12-hour clock: hour 0 shows as 12 with am, hour 13 as 1 with pm.
        int h = t.hour % 12 == 0 ? 12 : t.hour % 12;
        return std::to_string(h) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second) + " " +
               (t.hour < 12 ? l.am : l.pm);
    };
    switch (format) {
    case DateFormat::General: {
        int64_t seconds = Seconds(serial);
        // Judged on whole seconds: no time part shows the date alone, and a serial within the zero
        // day (0 up to 1) shows only the time.
        bool hasTime = seconds % kSecondsPerDay != 0;
        // Negative seconds count as having a day, so any date before the zero day shows its date.
        bool hasDay = seconds < 0 || seconds >= kSecondsPerDay;
        if (!hasDay) return longTime();
        return hasTime ? shortDate() + " " + longTime() : shortDate();
    }
    case DateFormat::LongDate:
        // Two layouts: weekday, month name, two-digit day and year, or day, month name, year and
        // the locale's suffix.
        if (l.weekdayInLongDate) {
            return l.weekdays[t.weekday - 1] + ", " + l.monthsInDates[t.month - 1] + " " +
                   TwoDigits(t.day) + ", " + std::to_string(t.year);
        }
        return std::to_string(t.day) + " " + l.monthsInDates[t.month - 1] + " " +
               std::to_string(t.year) + l.longDateSuffix;
    case DateFormat::ShortDate:
        return shortDate();
    case DateFormat::LongTime:
        return longTime();
    case DateFormat::ShortTime:
        return TwoDigits(t.hour) + ":" + TwoDigits(t.minute);
    }
    // Reached only for a format value outside the enum.
    return shortDate();
}

double Now() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    // POSIX localtime_r; tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
    localtime_r(&now, &parts);
    // The day is never negative here, so the time is simply added.
    double day = *DateFromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return day + TimeFromParts(parts.tm_hour, parts.tm_min, parts.tm_sec);
}

namespace {

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval IntervalOf(std::string_view text) {
    static const std::pair<std::string_view, Interval> names[] = {
        {"yyyy", Interval::Year},   {"q", Interval::Quarter}, {"m", Interval::Month},
        {"y", Interval::DayOfYear}, {"d", Interval::Day},     {"w", Interval::Weekday},
        {"ww", Interval::Week},     {"h", Interval::Hour},    {"n", Interval::Minute},
        {"s", Interval::Second},
    };
    // Whole-text match after lower-casing, so "w" and "ww" stay apart; any other text reaches
    // Fail(kInvalidCall).
    std::string lowered = gamefile::LowerCase(text);
    for (const auto& [name, interval] : names) {
        if (lowered == name) return interval;
    }
    Fail(kInvalidCall);
}

double AddMonths(double date, int64_t months) {
    CivilTime t = ToCivil(date);
    // Months since January of year 0, so years and months carry together: December 2024 plus 1 is
    // total 24300, year 2025, month 1.
    int64_t total = int64_t{t.year} * 12 + (t.month - 1) + months;
    // Keeps the result between January of 100 and December of 9999.
    if (total < 100 * 12 || total > 9999 * 12 + 11) Fail(kInvalidCall);
    int year = static_cast<int>(total / 12);
    int month = static_cast<int>(total % 12) + 1;
    // The day is clamped to the new month: 31 January 2024 plus one month is 29 February 2024; the
    // time of day is kept.
    int day = std::min(t.day, DaysInMonth(year, month));
    double time = TimeFromParts(t.hour, t.minute, t.second);
    return JoinDateTime(*DateFromParts(year, month, day), time);
}

// Floor division for positive b: Floor(-1, 7) is -1, where plain division would give 0.
int64_t Floor(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Example 1 March 2024: 60 days after 1 January, so 61.
int DayOfYear(const CivilTime& t) {
    return static_cast<int>(DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(t.year, 1, 1)) +
           1;
}

int WeekOfYear(double date, int firstDayOfWeek, int firstWeekOfYear) {
    CivilTime t = ToCivil(date);
    double jan1 = *DateFromParts(t.year, 1, 1);
    int offset = WeekdayOf(jan1, firstDayOfWeek) - 1; // days of week 1 before 1 January
    // Example: 1 January on a Thursday with weeks from Sunday gives offset 4, so 1 January lies in
    // week (0 + 4) / 7 + 1 = 1.
    int week = (DayOfYear(t) - 1 + offset) / 7 + 1;
    // Mode 1 or less: the week holding 1 January is week 1; mode 2: only if at least 4 of its days
    // are in the new year; mode 3: only if it starts on 1 January.
    bool firstCounts = firstWeekOfYear <= 1 || (firstWeekOfYear == 2 && 7 - offset >= 4) ||
                       (firstWeekOfYear == 3 && offset == 0);
    if (!firstCounts) {
        --week;
        // Days in a week that does not count belong to the last week of the year before, found
        // from 31 December.
        if (week == 0) return WeekOfYear(jan1 - 1, firstDayOfWeek, firstWeekOfYear);
    }
    return week;
}

} // namespace

int WeekdayOf(double date, int firstDayOfWeek) {
    // An out-of-range first day falls back to 1, Sunday.
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) firstDayOfWeek = 1;
    // Example: a Saturday (7) counted from Monday (2) gives (7 - 2 + 7) % 7 + 1 = 6.
    return (ToCivil(date).weekday - firstDayOfWeek + 7) % 7 + 1;
}

double AddToDate(std::string_view interval, double number, double date) {
    // Rejects NaN and infinities as well as huge counts, which also keeps n * 7 * kSecondsPerDay
    // inside int64_t.
    if (!(std::fabs(number) <= 1e9)) Fail(kInvalidCall);
    // Truncated toward zero: 1.9 adds 1 and -1.9 adds -1.
    auto n = static_cast<int64_t>(std::trunc(number));
    switch (IntervalOf(interval)) {
    case Interval::Year:
        // Years and quarters are month counts, so AddMonths clamps the day and checks the range.
        return AddMonths(date, n * 12);
    case Interval::Quarter:
        return AddMonths(date, n * 3);
    case Interval::Month:
        return AddMonths(date, n);
    case Interval::DayOfYear:
    // All three add whole days on the continuous seconds, so the time of day is kept even across
    // the zero day.
    case Interval::Day:
    case Interval::Weekday:
        return Checked(FromSeconds(Seconds(date) + n * kSecondsPerDay));
    case Interval::Week:
        return Checked(FromSeconds(Seconds(date) + n * 7 * kSecondsPerDay));
    case Interval::Hour:
        return Checked(FromSeconds(Seconds(date) + n * 3600));
    case Interval::Minute:
        return Checked(FromSeconds(Seconds(date) + n * 60));
    case Interval::Second:
        return Checked(FromSeconds(Seconds(date) + n));
    }
    return date;
}

int64_t DateDifference(std::string_view interval, double first, double second, int firstDayOfWeek,
                       int firstWeekOfYear) {
    (void)firstWeekOfYear;
    CivilTime a = ToCivil(first), b = ToCivil(second);
    int64_t sa = Seconds(first), sb = Seconds(second);
    switch (IntervalOf(interval)) {
    case Interval::Year:
        // Calendar boundaries crossed, not elapsed time: 31 December to 1 January is 1 year, 1
        // month and possibly 1 quarter.
        return b.year - a.year;
    case Interval::Quarter:
        return (b.year * 4 + (b.month - 1) / 3) - (a.year * 4 + (a.month - 1) / 3);
    case Interval::Month:
        return (b.year * 12 + b.month) - (a.year * 12 + a.month);
    case Interval::DayOfYear:
    case Interval::Day:
        // Days from floored seconds, so only midnights crossed count: 23:00 to 01:00 the next day
        // is 1.
        return Floor(sb, kSecondsPerDay) - Floor(sa, kSecondsPerDay);
    case Interval::Weekday:
        // Whole days divided by 7, truncated toward zero, so 13 days give 1 and -13 give -1.
        return (Floor(sb, kSecondsPerDay) - Floor(sa, kSecondsPerDay)) / 7;
    case Interval::Week: {
        // Week starts crossed: days counted from the first day of the week.
        int shift = (firstDayOfWeek < 1 || firstDayOfWeek > 7 ? 1 : firstDayOfWeek) - 1;
        // Serial day 0 was a Saturday: count the starts of weeks up to each day.
        auto weekStart = [shift](int64_t day) { return Floor(day + 6 - shift, 7); };
        return weekStart(Floor(sb, kSecondsPerDay)) - weekStart(Floor(sa, kSecondsPerDay));
    }
    case Interval::Hour:
        // Floored like days: 10:59:59 to 11:00:00 counts as 1 hour, 1 second apart.
        return Floor(sb, 3600) - Floor(sa, 3600);
    case Interval::Minute:
        return Floor(sb, 60) - Floor(sa, 60);
    case Interval::Second:
        return sb - sa;
    }
    return 0;
}

int DatePartOf(std::string_view interval, double date, int firstDayOfWeek, int firstWeekOfYear) {
    CivilTime t = ToCivil(date);
    switch (IntervalOf(interval)) {
    case Interval::Year:
        return t.year;
    case Interval::Quarter:
        return (t.month - 1) / 3 + 1;
    case Interval::Month:
        return t.month;
    case Interval::DayOfYear:
        return DayOfYear(t);
    case Interval::Day:
        return t.day;
    case Interval::Weekday:
        return WeekdayOf(date, firstDayOfWeek);
    case Interval::Week:
        // Week number under the same week rules as WeekOfYear, using both week arguments.
        return WeekOfYear(date, firstDayOfWeek, firstWeekOfYear);
    case Interval::Hour:
        return t.hour;
    case Interval::Minute:
        return t.minute;
    case Interval::Second:
        return t.second;
    }
    return 0;
}

} // namespace orb::vbs
