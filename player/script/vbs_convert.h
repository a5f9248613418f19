// Conversions between the subtypes, as the conversion functions and the
// operators make them: numbers round half to even, texts are read and
// written in the current locale, objects give their default value. Error 13
// when a value has no such conversion, 6 when it does not fit, 94 for Null.
#pragma once

#include "player/script/vbs_locale.h"
#include "player/script/vbs_value.h"

#include <optional>
#include <string>
#include <string_view>

namespace orb::vbs {

double ToDouble(const Variant& v);
int32_t ToLong(const Variant& v);
int16_t ToInteger(const Variant& v);
uint8_t ToByte(const Variant& v);
int64_t ToCurrency(const Variant& v); // in units of 1/10000
// A currency as a number of whole units, exact: a double would lose its last
// digits.
long double CurrencyUnits(const Variant& v);
// A number of units as a currency, rounded to its four places; overflow when
// out of its range.
Variant CurrencyOf(long double value);
float ToSingle(const Variant& v);
double ToDate(const Variant& v);
bool ToBoolean(const Variant& v);
std::string ToText(const Variant& v);

// The number a text reads as: blanks around it, a sign, digits with the
// locale's decimal separator (or "."), digit grouping, an exponent, or &H
// and &O numbers. nullopt when it reads as none.
std::optional<double> ReadNumberText(std::string_view text, const Locale& locale);
inline bool ReadsAsNumber(const std::string& text) {
    return ReadNumberText(text, CurrentLocale()).has_value();
}

// Numbers as texts: up to 15 significant digits for Double, 7 for Single,
// exponent form beyond that, the locale's decimal separator.
std::string FormatDouble(double d, int digits, const Locale& locale);
std::string FormatCurrencyValue(int64_t scaled, const Locale& locale);

// Rounding to even, error 6 outside [low, high]; the bounds lie inside
// int32_t, so the result always converts.
int64_t RoundToEven(double d, double low, double high);

// TypeName and VarType.
std::string TypeName(const Variant& v);
int32_t VarType(const Variant& v);

} // namespace orb::vbs
