// Built-in functions that convert values, tell their kind, and format
// numbers for reading.
#include "player/script/vbs_builtin_functions.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_dates.h"
#include "player/script/vbs_errors.h"

#include <cmath>

namespace orb::vbs::convert {
namespace {

using Type = Variant::Type;

template <class F>
Variant Converted(Args& a, F&& f) {
    if (a[0].IsNull()) Fail(kInvalidUseOfNull);
    return f(a[0]);
}

// Tristate arguments: -1 true, 0 false, -2 the locale's choice.
bool Tristate(const Args& a, size_t i, bool fallback) {
    int32_t v = IntegerArgument(a, i, -2);
    return v == -2 ? fallback : v != 0;
}

std::string Grouped(const std::string& digits, const Locale& locale) {
    std::string out;
    size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out = digits.substr(0, first);
    for (size_t i = first; i < digits.size(); i += 3)
        out += locale.grouping + digits.substr(i, 3);
    return out;
}

struct NumberStyle {
    int digits = 2;
    bool leadingZero = true;
    bool parentheses = false;
    bool grouping = true;
};

NumberStyle StyleOf(const Args& a, const Locale& locale, bool currency) {
    NumberStyle style;
    int32_t digits = IntegerArgument(a, 1, -1);
    if (digits < -1 || digits > 255) Fail(kInvalidCall);
    style.digits = digits == -1 ? 2 : digits;
    style.leadingZero = Tristate(a, 2, true);
    style.parentheses = Tristate(a, 3, currency && locale.negativeCurrencyInParentheses);
    style.grouping = Tristate(a, 4, true);
    return style;
}

// The magnitude of a number with its fixed digits; the sign is the caller's.
std::string Magnitude(double value, const NumberStyle& style, const Locale& locale) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", style.digits, std::fabs(value));
    std::string text = buffer;
    size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (style.grouping) whole = Grouped(whole, locale);
    if (whole == "0" && !style.leadingZero && !fraction.empty()) whole.clear();
    return fraction.empty() ? whole : whole + locale.decimal + fraction;
}

bool IsNegative(double value, const NumberStyle& style) {
    double scale = std::pow(10.0, style.digits);
    return value < 0 && std::round(std::fabs(value) * scale) != 0;
}

std::string Signed(const std::string& body, bool negative, const NumberStyle& style) {
    if (!negative) return body;
    return style.parentheses ? "(" + body + ")" : "-" + body;
}

double Number(const Variant& v) {
    if (v.IsNull()) Fail(kInvalidUseOfNull);
    return ToDouble(v);
}

} // namespace

Variant CBool(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::Boolean(ToBoolean(v)); });
}

Variant CByte(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::Byte(ToByte(v)); });
}

Variant CCur(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::Currency(ToCurrency(v)); });
}

Variant CDate(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::Date(ToDate(v)); });
}

Variant CDbl(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::Double(ToDouble(v)); });
}

Variant CInt(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::Integer(ToInteger(v)); });
}

Variant CLng(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::Long(ToLong(v)); });
}

Variant CSng(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::Single(ToSingle(v)); });
}

Variant CStr(Interpreter&, Args& a) {
    return Converted(a, [](const Variant& v) { return Variant::String(ToText(v)); });
}

Variant IsArray(Interpreter&, Args& a) {
    return Variant::Boolean(a[0].IsArray());
}

Variant IsDate(Interpreter&, Args& a) {
    if (a[0].Is(Type::Date)) return Variant::Boolean(true);
    if (!a[0].IsString()) return Variant::Boolean(false);
    return Variant::Boolean(ReadDate(a[0].string(), CurrentLocale()).has_value());
}

Variant IsEmpty(Interpreter&, Args& a) {
    return Variant::Boolean(a[0].IsEmpty());
}

Variant IsNull(Interpreter&, Args& a) {
    return Variant::Boolean(a[0].IsNull());
}

Variant IsNumeric(Interpreter&, Args& a) {
    const Variant& v = a[0];
    if (v.Is(Type::Date)) return Variant::Boolean(false);
    if (v.IsString()) return Variant::Boolean(ReadsAsNumber(v.string()));
    return Variant::Boolean(v.IsNumeric() || v.IsEmpty());
}

Variant IsObject(Interpreter&, Args& a) {
    return Variant::Boolean(a[0].IsObject());
}

Variant TypeName(Interpreter&, Args& a) {
    return Variant::String(vbs::TypeName(a[0]));
}

Variant VarType(Interpreter&, Args& a) {
    return Variant::Integer(static_cast<int16_t>(vbs::VarType(a[0])));
}

// FormatNumber(number[, digits[, leadingZero[, parentheses[, grouping]]]])
Variant FormatNumber(Interpreter&, Args& a) {
    const Locale& locale = CurrentLocale();
    double value = Number(a[0]);
    NumberStyle style = StyleOf(a, locale, false);
    return Variant::String(
        Signed(Magnitude(value, style, locale), IsNegative(value, style), style));
}

Variant FormatCurrency(Interpreter&, Args& a) {
    const Locale& locale = CurrentLocale();
    double value = Number(a[0]);
    NumberStyle style = StyleOf(a, locale, true);
    std::string body = Magnitude(value, style, locale);
    body = locale.currencyAfter ? body + locale.currency : locale.currency + body;
    return Variant::String(Signed(body, IsNegative(value, style), style));
}

Variant FormatPercent(Interpreter&, Args& a) {
    const Locale& locale = CurrentLocale();
    double value = Number(a[0]) * 100;
    NumberStyle style = StyleOf(a, locale, false);
    return Variant::String(
        Signed(Magnitude(value, style, locale) + "%", IsNegative(value, style), style));
}

} // namespace orb::vbs::convert
