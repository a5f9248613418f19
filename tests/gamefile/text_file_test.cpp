/*
 * Checks the text-file helpers. DetectTextEncoding tells UTF-8 bytes from Windows-1251 bytes, and
 * DecodeTextFile turns either into Windows-1251 text with CR LF breaks while counting the
 * characters it had to replace. EncodeTextFile writes such text back in a chosen encoding, and
 * EncodingNamed maps an encoding name to a TextEncoding.
 */
#include "gamefile/cp1251.h"
#include "gamefile/text_file.h"

#include <gtest/gtest.h>

namespace gamefile {
namespace {

struct EncodingCase {
    const char* name;
    std::string bytes;
    TextEncoding expected;
    // Lets gtest print a failing case by its name instead of its bytes.
    friend void PrintTo(const EncodingCase& file, std::ostream* out) { *out << file.name; }
};

class DetectEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(DetectEncodingTest, TellsTheEncodingOfAFile) {
    EXPECT_EQ(DetectTextEncoding(GetParam().bytes), GetParam().expected);
}

// Each case's name becomes the test's name, so names must stay unique identifiers; empty, pure
// ASCII and malformed UTF-8 bytes all report Cp1251.
INSTANTIATE_TEST_SUITE_P(
    Files, DetectEncodingTest,
    ::testing::Values(EncodingCase{"Utf8Cyrillic", "#Начало\n", TextEncoding::Utf8},
                      EncodingCase{"Utf8WithMark", "\xEF\xBB\xBF#Start\n", TextEncoding::Utf8},
                      EncodingCase{"Cp1251Cyrillic", Cp1251FromUtf8("#Начало\r\n"),
                                   TextEncoding::Cp1251},
                      EncodingCase{"AsciiOnly", "#Start\r\n", TextEncoding::Cp1251},
                      EncodingCase{"Empty", "", TextEncoding::Cp1251},
                      // Two bytes that would make "é" the long way round are not UTF-8.
                      EncodingCase{"OverlongForm", "\xC3\xA9\xC1\xA9", TextEncoding::Cp1251},
                      EncodingCase{"Surrogate", "\xED\xA0\x80", TextEncoding::Cp1251},
                      EncodingCase{"CutShort", "Нача\xD0", TextEncoding::Cp1251}),
    [](const auto& file) { return std::string(file.param.name); });

// The Windows copy, a UTF-8 copy with bare LF and a UTF-8 copy with a byte order mark all decode
// to the same Windows text: the mark is dropped and each LF becomes CR LF.
TEST(DecodeTextFileTest, UnicodeAndWindowsCopiesOfOneTextReadTheSame) {
    const std::string windows = Cp1251FromUtf8("#Начало\r\np 'Ёлка — «да»'\r\n-\r\n");
    for (const std::string& bytes :
         {windows, std::string("#Начало\np 'Ёлка — «да»'\n-\n"),
          std::string("\xEF\xBB\xBF#Начало\r\np 'Ёлка — «да»'\r\n-\r\n")}) {
        DecodedText decoded = DecodeTextFile(bytes);
        EXPECT_EQ(decoded.text, windows);
        EXPECT_EQ(decoded.replaced, 0u);
    }
}

TEST(DecodeTextFileTest, ALoneLineFeedBreaksLinesOnlyInAFileWithoutCrLf) {
    EXPECT_EQ(DecodeTextFile("a\nb\n").text, "a\r\nb\r\n");
    // A file of CR LF lines keeps a line feed inside a line, as the game
    // files' texts may hold one.
    EXPECT_EQ(DecodeTextFile("a\nb\r\nc").text, "a\nb\r\nc");
}

TEST(DecodeTextFileTest, CharactersWithoutAWindowsFormAreCounted) {
    // The two characters with no Windows-1251 form each become '?', and replaced counts them as 2.
    DecodedText decoded = DecodeTextFile("Ключ \xF0\x9F\x94\x91 и \xE2\x98\x85\n");
    EXPECT_EQ(decoded.encoding, TextEncoding::Utf8);
    EXPECT_EQ(decoded.text, Cp1251FromUtf8("Ключ ? и ?\r\n"));
    EXPECT_EQ(decoded.replaced, 2u);
}

TEST(EncodeTextFileTest, WritesEitherEncodingKeepingTheLineBreaks) {
    const std::string text = Cp1251FromUtf8("#Сад\r\n");
    EXPECT_EQ(EncodeTextFile(text, TextEncoding::Cp1251), text);
    EXPECT_EQ(EncodeTextFile(text, TextEncoding::Utf8), "#Сад\r\n");
}

// In these examples names match in either case and with or without the hyphen, while unknown and
// empty names give no encoding.
TEST(EncodingNamedTest, KnowsTheNamesAuthorsWrite) {
    EXPECT_EQ(EncodingNamed("utf-8"), TextEncoding::Utf8);
    EXPECT_EQ(EncodingNamed("UTF8"), TextEncoding::Utf8);
    EXPECT_EQ(EncodingNamed("windows-1251"), TextEncoding::Cp1251);
    EXPECT_EQ(EncodingNamed("cp1251"), TextEncoding::Cp1251);
    EXPECT_EQ(EncodingNamed("koi8-r"), std::nullopt);
    EXPECT_EQ(EncodingNamed(""), std::nullopt);
}

} // namespace
} // namespace gamefile
