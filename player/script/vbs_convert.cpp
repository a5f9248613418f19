#include "player/script/vbs_convert.h"

#include "gamefile/cp1251.h"
#include "player/script/vbs_dates.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_object.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orb::vbs {
namespace {

// A currency value is stored as ten-thousandths, so 1.5 is held as 15000.
constexpr double kCurrencyScale = 10000.0;
// The significant digits used when writing a Double or a Single as text.
constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "&H1F" and "&O17": up to four digits make a 16-bit number, more a 32-bit one.
std::optional<double> ReadRadix(std::string_view text) {
    if (text.size() < 3 || text[0] != '&') return std::nullopt;
    // Or-ing with 0x20 lowers the letter, so "&h" and "&H" both work.
    char kind = static_cast<char>(text[1] | 0x20);
    int radix = kind == 'h' ? 16 : (kind == 'o' ? 8 : 0);
    if (radix == 0) return std::nullopt;
    uint64_t value = 0;
    size_t digits = 0;
    for (char c : text.substr(2)) {
        int digit = IsDigit(c)
                        ? c - '0'
                        : ((c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : 99);
        // A non-hex character becomes 99, which no radix accepts. Likewise 8 and 9 fail in octal.
        if (digit >= radix) return std::nullopt;
        value = value * static_cast<uint64_t>(radix) + static_cast<uint64_t>(digit);
        // More than 32 bits makes the text not a number at all.
        if (value > 0xFFFFFFFFull) return std::nullopt;
        ++digits;
    }
    // Hex decides by digit count, octal by value. "&HFFFF" gives -1, "&H0FFFF" gives 65535, and
    // "&O177777" gives -1.
    bool shortForm = radix == 16 ? digits <= 4 : value <= 0xFFFF;
    if (shortForm) return static_cast<double>(static_cast<int16_t>(static_cast<uint16_t>(value)));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

Variant Defaulted(const Variant& v) {
    // An object's default value, via ValueOf.
    return ValueOf(v);
}

} // namespace

std::optional<double> ReadNumberText(std::string_view text, const Locale& locale) {
    text = Trimmed(text);
    if (std::optional<double> radix = ReadRadix(text)) return radix;
    std::string plain;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    bool digits = false, decimal = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            plain += c;
            digits = true;
        } else if (!decimal && (c == locale.decimal || (c == '.' && locale.decimal != '.'))) {
            plain += '.';
            decimal = true;
        } else if (!decimal && digits && !locale.grouping.empty() &&
                   text.substr(i, locale.grouping.size()) == locale.grouping) {
            i += locale.grouping.size() - 1;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        size_t start = j;
        while (j < text.size() && IsDigit(text[j]))
            exponent += text[j++];
        // An 'e' with no digits after it makes the whole text not a number.
        if (j == start) return std::nullopt;
        plain += exponent;
        i = j;
    }
    // Any trailing character rejects the text, so "12abc" is not a number.
    if (i != text.size()) return std::nullopt;
    // Parsing uses the "C" locale, so '.' is the decimal sign whatever the process locale is. That
    // locale is created once and kept.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    double value = strtod_l(plain.c_str(), nullptr, cLocale);
    // A number too large for a double, such as "1e999", fails as an overflow instead of being not
    // a number.
    if (!std::isfinite(value)) Fail(kOverflow);
    return value;
}

int64_t RoundToEven(double d, double low, double high) {
    // Under the default rounding mode, halves go to the even neighbour, so 2.5 gives 2 and 3.5
    // gives 4. NaN fails the range test.
    double rounded = std::nearbyint(d);
    if (!(rounded >= low && rounded <= high)) Fail(kOverflow);
    return static_cast<int64_t>(rounded);
}

double ToDouble(const Variant& v) {
    switch (v.type()) {
    case Variant::Type::Empty:
        return 0;
    case Variant::Type::Null:
        Fail(kInvalidUseOfNull);
    case Variant::Type::Boolean:
        // True counts as -1.
        return v.boolean() ? -1 : 0;
    case Variant::Type::Byte:
        return v.byte();
    case Variant::Type::Integer:
        return v.shortInteger();
    case Variant::Type::Long:
        return v.integer();
    case Variant::Type::Single:
        return v.single();
    case Variant::Type::Double:
        return v.real();
    case Variant::Type::Currency:
        return static_cast<double>(v.currency()) / kCurrencyScale;
    case Variant::Type::Date:
        return v.date();
    case Variant::Type::String: {
        std::optional<double> number = ReadNumberText(v.string(), CurrentLocale());
        if (!number) Fail(kTypeMismatch);
        return *number;
    }
    case Variant::Type::Object:
        return ToDouble(Defaulted(v));
    case Variant::Type::Error:
    case Variant::Type::Array:
        break;
    }
    Fail(kTypeMismatch);
}

int32_t ToLong(const Variant& v) {
    switch (v.type()) {
    case Variant::Type::Long:
        return v.integer();
    case Variant::Type::Integer:
        return v.shortInteger();
    case Variant::Type::Byte:
        return v.byte();
    case Variant::Type::Boolean:
        return v.boolean() ? -1 : 0;
    default:
        // Exact subtypes come back directly. Others go through a double and are rounded, so "2.5"
        // gives 2.
        return static_cast<int32_t>(RoundToEven(ToDouble(v), std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
    }
}

int16_t ToInteger(const Variant& v) {
    if (v.Is(Variant::Type::Integer)) return v.shortInteger();
    return static_cast<int16_t>(RoundToEven(ToDouble(v), -32768, 32767));
}

uint8_t ToByte(const Variant& v) {
    if (v.Is(Variant::Type::Byte)) return v.byte();
    // The Byte range is 0 to 255, so -1 fails as an overflow.
    return static_cast<uint8_t>(RoundToEven(ToDouble(v), 0, 255));
}

int64_t ToCurrency(const Variant& v) {
    if (v.Is(Variant::Type::Currency)) return v.currency();
    return CurrencyOf(ToDouble(v)).currency();
}

long double CurrencyUnits(const Variant& v) {
    return static_cast<long double>(v.currency()) / 10000;
}

Variant CurrencyOf(long double value) {
    // Exact in a long double's 64-bit mantissa, unlike a decimal literal.
    constexpr auto kHighest = static_cast<long double>(std::numeric_limits<int64_t>::max());
    constexpr auto kLowest = static_cast<long double>(std::numeric_limits<int64_t>::min());
    // The value is scaled and rounded to even. 1.23456 becomes 12345.6, then 12346.
    long double scaled = std::nearbyint(value * 10000);
    if (!(scaled >= kLowest && scaled <= kHighest)) Fail(kOverflow);
    return Variant::Currency(static_cast<int64_t>(scaled));
}

float ToSingle(const Variant& v) {
    double d = ToDouble(v);
    // A magnitude above the largest float is an overflow. Within range, digits beyond a float's
    // precision are lost.
    if (std::fabs(d) > std::numeric_limits<float>::max()) Fail(kOverflow);
    return static_cast<float>(d);
}

double ToDate(const Variant& v) {
    if (v.Is(Variant::Type::Date)) return v.date();
    if (v.IsString()) {
        // Date text is tried first. Other strings must read as numbers and go through
        // Variant::Date, like non-date values.
        if (std::optional<double> date = ReadDate(v.string(), CurrentLocale())) return *date;
        std::optional<double> number = ReadNumberText(v.string(), CurrentLocale());
        if (!number) Fail(kTypeMismatch);
        return Variant::Date(*number).date();
    }
    return Variant::Date(ToDouble(v)).date();
}

bool ToBoolean(const Variant& v) {
    switch (v.type()) {
    case Variant::Type::Boolean:
        return v.boolean();
    case Variant::Type::String:
        // "True" and "False" in any case, with blanks around them, are accepted. Other strings
        // must be numbers, so "0" is False and "abc" is a type mismatch.
        if (gamefile::EqualsIgnoreCase(Trimmed(v.string()), "true")) return true;
        if (gamefile::EqualsIgnoreCase(Trimmed(v.string()), "false")) return false;
        return ToDouble(v) != 0;
    case Variant::Type::Object:
        return ToBoolean(Defaulted(v));
    default:
        return ToDouble(v) != 0;
    }
}

std::string FormatDouble(double d, int digits, const Locale& locale) {
    char buffer[64];
    // General format with the given number of significant digits, so 1e20 as a Double is written
    // "1E+20". A failed conversion gives an empty text.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, digits);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text) {
        if (c == 'e') c = 'E';
        if (c == '.') c = locale.decimal;
    }
    return text;
}

std::string FormatCurrencyValue(int64_t scaled, const Locale& locale) {
    bool negative = scaled < 0;
    uint64_t magnitude =
        negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    std::string text = std::to_string(magnitude / 10000);
    // Adding 10000 and dropping the leading 1 pads the fraction to four digits. Trailing zeros are
    // then cut, so 15000 gives "1.5" and -12345 gives "-1.2345" with a '.' decimal sign.
    std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) text += locale.decimal + fraction;
    return negative ? "-" + text : text;
}

std::string ToText(const Variant& v) {
    const Locale& locale = CurrentLocale();
    switch (v.type()) {
    case Variant::Type::Empty:
        // Empty is the empty text, while Null and arrays fail.
        return {};
    case Variant::Type::Null:
        Fail(kInvalidUseOfNull);
    case Variant::Type::Boolean:
        return v.boolean() ? "True" : "False";
    case Variant::Type::Byte:
        return std::to_string(v.byte());
    case Variant::Type::Integer:
        return std::to_string(v.shortInteger());
    case Variant::Type::Long:
        return std::to_string(v.integer());
    case Variant::Type::Single:
        return FormatDouble(v.single(), kSingleDigits, locale);
    case Variant::Type::Double:
        return FormatDouble(v.real(), kDoubleDigits, locale);
    case Variant::Type::Currency:
        return FormatCurrencyValue(v.currency(), locale);
    case Variant::Type::Date:
        return FormatDate(v.date(), DateFormat::General, locale);
    case Variant::Type::String:
        return v.string();
    case Variant::Type::Object:
        return ToText(Defaulted(v));
    case Variant::Type::Error:
        return "Error " + std::to_string(v.error());
    case Variant::Type::Array:
        break;
    }
    Fail(kTypeMismatch);
}

std::string TypeName(const Variant& v) {
    static const char* const names[] = {"Empty",  "Null",     "Integer", "Long",     "Single",
                                        "Double", "Currency", "Date",    "String",   "Object",
                                        "Error",  "Boolean",  "Byte",    "Variant()"};
    // The name tables follow the Type order with Array last. The static_assert ties their size to
    // that order.
    static_assert(std::size(names) == static_cast<size_t>(Variant::Type::Array) + 1);
    // An object reports its class name, and an empty object reference reports "Nothing".
    if (v.IsObject()) return v.object() ? v.object()->ClassName() : "Nothing";
    return names[static_cast<size_t>(v.type())];
}

int32_t VarType(const Variant& v) {
    static const int32_t numbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 8192 + 12};
    static_assert(std::size(numbers) == static_cast<size_t>(Variant::Type::Array) + 1);
    if (v.IsObject() && v.object()) {
        // An object with a default property is of that property's type.
        try {
            Variant value = ValueOf(v);
            // Recurses on the default value. If that value is itself an object, or reading it
            // fails, the object's own number is used.
            if (!value.IsObject()) return VarType(value);
        } catch (const VbsError&) {
        }
    }
    return numbers[static_cast<size_t>(v.type())];
}

} // namespace orb::vbs
