// Windows-1251, the single-byte code page of game files and of every text the
// engine holds: conversions to and from UTF-8, letter case under Russian rules
// and the order of texts by their Unicode code points.
#pragma once

#include <string>
#include <string_view>

namespace gamefile {

// The Unicode code point of one Windows-1251 byte. The one unassigned byte
// (0x98) maps to U+0098 so that every byte survives a round trip.
char32_t CodePointOf(unsigned char byte);

// Every byte becomes its character in UTF-8.
std::string Utf8FromCp1251(std::string_view text);

// Every character without a Windows-1251 byte, and every byte of malformed
// UTF-8, becomes "?".
std::string Cp1251FromUtf8(std::string_view text);

// The same, telling how many characters (and bytes of malformed UTF-8)
// became "?".
struct Cp1251Conversion {
    std::string text;
    size_t replaced = 0;
};
Cp1251Conversion ConvertUtf8ToCp1251(std::string_view text);

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// Letter case under Russian rules: Latin, Cyrillic (Ё/ё included) and the
// other Cyrillic letters of the code page fold; everything else stays.
char UpperChar(char c);
char LowerChar(char c);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Compares two texts character by character by Unicode code point; a text that
// is a prefix of the other is the smaller. Returns <0, 0 or >0.
int CompareCodePoints(std::string_view a, std::string_view b);

namespace literals {
// "Текст"_cp: a UTF-8 literal of the sources as a Windows-1251 text.
inline std::string operator""_cp(const char* text, size_t length) {
    return Cp1251FromUtf8(std::string_view(text, length));
}
} // namespace literals

} // namespace gamefile
