#include "player/language/number_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orb {
namespace {

constexpr int kRealDigits = 15;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Length of the number at the start of `text` (sign, digits, fraction,
// exponent), or 0 when none stands there.
size_t NumberLength(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    size_t digits = 0;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos, ++digits;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos, ++digits;
    }
    if (digits == 0) return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        size_t exponentDigits = exponent;
        while (exponentDigits < text.size() && IsDigit(text[exponentDigits]))
            ++exponentDigits;
        if (exponentDigits > exponent) pos = exponentDigits;
    }
    return pos;
}

// Converts a number already checked by NumberLength, independently of the
// program's locale; nullopt when it is too large for a real.
std::optional<double> Convert(std::string_view number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string text(number);
    double value = strtod_l(text.c_str(), nullptr, cLocale);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ReadNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    size_t length = NumberLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    return Convert(text);
}

double ReadNumberPrefix(std::string_view text) {
    std::string compact;
    for (char c : text) {
        if (!IsBlank(c) && c != '\r' && c != '\n') compact += c;
    }
    size_t length = NumberLength(compact);
    if (length == 0) return 0;
    std::optional<double> value = Convert(std::string_view(compact).substr(0, length));
    return value ? *value : HUGE_VAL;
}

std::string FormatReal(double d) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, kRealDigits);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

} // namespace orb
