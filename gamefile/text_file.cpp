#include "gamefile/text_file.h"

#include "gamefile/cp1251.h"

#include <algorithm>

namespace gamefile {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Lines ended by LF alone become lines ended by CR LF.
std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string Lowered(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != '-' && c != '_') out += LowerChar(c);
    }
    return out;
}

} // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8;
    return !IsAscii(bytes) && IsValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp1251;
}

DecodedText DecodeTextFile(std::string_view bytes) {
    DecodedText decoded;
    decoded.encoding = DetectTextEncoding(bytes);
    if (decoded.encoding == TextEncoding::Utf8) {
        if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
        Cp1251Conversion converted = ConvertUtf8ToCp1251(bytes);
        decoded.text = std::move(converted.text);
        decoded.replaced = converted.replaced;
    } else {
        decoded.text = std::string(bytes);
    }
    if (decoded.text.find("\r\n") == std::string::npos) decoded.text = WithCrLf(decoded.text);
    return decoded;
}

std::string EncodeTextFile(std::string_view cp1251, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? Utf8FromCp1251(cp1251) : std::string(cp1251);
}

std::optional<TextEncoding> EncodingNamed(std::string_view name) {
    std::string plain = Lowered(name);
    if (plain == "utf8") return TextEncoding::Utf8;
    if (plain == "windows1251" || plain == "cp1251") return TextEncoding::Cp1251;
    return std::nullopt;
}

} // namespace gamefile
