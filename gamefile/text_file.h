// Authors' plain-text files (SCRIBE texts, declarations) in either encoding:
// Windows-1251 as the old tools wrote them, or UTF-8 as today's editors do.
// Inside, texts are Windows-1251 with CR LF line breaks, as game files hold
// them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gamefile {

enum class TextEncoding { Cp1251, Utf8 };

// Text with a UTF-8 byte-order mark, and valid UTF-8 that holds at least one
// character beyond ASCII, is UTF-8; anything else is Windows-1251 (text of
// ASCII alone reads the same either way).
TextEncoding DetectTextEncoding(std::string_view bytes);

struct DecodedText {
    std::string text; // Windows-1251, CR LF
    TextEncoding encoding = TextEncoding::Cp1251;
    // UTF-8 characters that have no Windows-1251 form and became "?".
    size_t replaced = 0;
};

// A text file's bytes as the engine holds texts. A UTF-8 byte-order mark is
// dropped. A file without any CR LF has its lines ended by LF alone (as
// editors on Linux write them): those become CR LF. In a file with CR LF a
// lone LF stays part of its line.
DecodedText DecodeTextFile(std::string_view bytes);

// A Windows-1251 text as the bytes of a file in `encoding` (UTF-8 without a
// byte-order mark); line breaks are kept as they are.
std::string EncodeTextFile(std::string_view cp1251, TextEncoding encoding);

// "utf-8" or "windows-1251" (letter case and the hyphen do not matter;
// "cp1251" too).
std::optional<TextEncoding> EncodingNamed(std::string_view name);

} // namespace gamefile
