#include "player/script/vbs_locale.h"

#include "gamefile/cp1251.h"

namespace orb::vbs {
namespace {

template <size_t N>
std::array<std::string, N> Texts(const std::array<const char*, N>& utf8) {
    std::array<std::string, N> texts;
    for (size_t i = 0; i < N; ++i)
        texts[i] = gamefile::Cp1251FromUtf8(utf8[i]);
    return texts;
}

Locale Russian() {
    Locale l;
    l.id = kRussianLocale;
    l.decimal = ',';
    l.grouping = "\xA0"; // a no-break space
    l.order = Locale::DateOrder::DayMonthYear;
    l.dateSeparator = '.';
    l.leadingZeroDayMonth = true;
    l.clock24 = true;
    l.months = Texts<12>({"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август",
                          "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"});
    l.monthsInDates = Texts<12>({"января", "февраля", "марта", "апреля", "мая", "июня", "июля",
                                 "августа", "сентября", "октября", "ноября", "декабря"});
    l.monthsShort = Texts<12>(
        {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"});
    l.weekdays = Texts<7>(
        {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"});
    l.weekdaysShort = Texts<7>({"Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб"});
    l.longDateSuffix = gamefile::Cp1251FromUtf8(" г.");
    l.currency = gamefile::Cp1251FromUtf8("р.");
    l.currencyAfter = true;
    return l;
}

Locale English() {
    Locale l;
    l.id = kEnglishLocale;
    l.decimal = '.';
    l.grouping = ",";
    l.order = Locale::DateOrder::MonthDayYear;
    l.dateSeparator = '/';
    l.clock24 = false;
    l.am = "AM";
    l.pm = "PM";
    l.months = {"January", "February", "March",     "April",   "May",      "June",
                "July",    "August",   "September", "October", "November", "December"};
    l.monthsInDates = l.months;
    l.monthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    l.weekdays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    l.weekdaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    l.weekdayInLongDate = true;
    l.currency = "$";
    l.negativeCurrencyInParentheses = true;
    return l;
}

const Locale& Known(size_t i) {
    static const Locale locales[] = {Russian(), English()};
    return locales[i];
}

const Locale* current = nullptr;

} // namespace

const Locale* FindLocale(int32_t id) {
    for (size_t i = 0; i < 2; ++i) {
        if (Known(i).id == id) return &Known(i);
    }
    return nullptr;
}

const Locale& GameLocale() {
    return Known(0);
}

const Locale& CurrentLocale() {
    return current ? *current : GameLocale();
}

void SetCurrentLocale(const Locale& locale) {
    current = &locale;
}

} // namespace orb::vbs
