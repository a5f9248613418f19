#include "gamefile/cp1251.h"

#include <gtest/gtest.h>

namespace gamefile {
namespace {

using namespace literals;

TEST(Cp1251, EveryByteSurvivesARoundTripThroughUtf8) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(Cp1251FromUtf8(Utf8FromCp1251(all)), all);
}

TEST(Cp1251, ConvertsRussianTextAndTypography) {
    struct Case {
        std::string cp1251;
        std::string utf8;
    };
    const Case cases[] = {
        {"\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {"\xA8\xB8", "Ёё"},
        {"\x96\x97\x85\xAB\xBB\xB9", "–—…«»№"},
        {"\x88", "€"},
        {"\xA0", "\u00A0"},
        {"plain ASCII\r\n", "plain ASCII\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8FromCp1251(c.cp1251), c.utf8) << c.utf8;
        EXPECT_EQ(Cp1251FromUtf8(c.utf8), c.cp1251) << c.utf8;
    }
}

TEST(Cp1251, CharactersWithoutACodeBecomeQuestionMarks) {
    EXPECT_EQ(Cp1251FromUtf8("a漢b"), "a?b");
    EXPECT_EQ(Cp1251FromUtf8("😀"), "?");
    EXPECT_EQ(Cp1251FromUtf8("é"), "?");
}

TEST(Cp1251, MalformedUtf8BecomesQuestionMarks) {
    EXPECT_EQ(Cp1251FromUtf8("a\xC3"), "a?");         // cut sequence
    EXPECT_EQ(Cp1251FromUtf8("\xC0\xAF"), "??");      // overlong form
    EXPECT_EQ(Cp1251FromUtf8("\xED\xA0\x80"), "???"); // surrogate
    EXPECT_EQ(Cp1251FromUtf8("\xFF"
                             "b"),
              "?b");
}

TEST(Cp1251, CaseFoldsLatinAndAllCyrillicLetters) {
    EXPECT_EQ(UpperCase("abc xyz"_cp), "ABC XYZ"_cp);
    EXPECT_EQ(UpperCase("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_cp),
              "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp);
    EXPECT_EQ(LowerCase("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp),
              "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_cp);
    EXPECT_EQ(UpperCase("ђѓљњќћџўјґєїіѕ"_cp), "ЂЃЉЊЌЋЏЎЈҐЄЇІЅ"_cp);
    EXPECT_EQ(LowerCase("ЂЃЉЊЌЋЏЎЈҐЄЇІЅ"_cp), "ђѓљњќћџўјґєїіѕ"_cp);
}

TEST(Cp1251, CaseLeavesEverythingElseAlone) {
    std::string others = "0123456789 _$[]'\"«»№µ§\xA0"_cp;
    EXPECT_EQ(UpperCase(others), others);
    EXPECT_EQ(LowerCase(others), others);
}

TEST(Cp1251, EqualsIgnoreCase) {
    EXPECT_TRUE(EqualsIgnoreCase("Начало"_cp, "НАЧАЛО"_cp));
    EXPECT_TRUE(EqualsIgnoreCase("ёлка"_cp, "ЁЛКА"_cp));
    EXPECT_FALSE(EqualsIgnoreCase("елка"_cp, "ёлка"_cp));
    EXPECT_FALSE(EqualsIgnoreCase("abc", "abcd"));
}

TEST(Cp1251, OrdersTextsByCodePointNotByByte) {
    // Ё is U+0401 (below А, U+0410) but byte 0xA8 (below 0xC0 as well);
    // ё is U+0451 (above я, U+044F) while its byte 0xB8 is below а (0xE0).
    EXPECT_GT(CompareCodePoints("ё"_cp, "а"_cp), 0);
    EXPECT_GT(CompareCodePoints("ё"_cp, "я"_cp), 0);
    EXPECT_LT(CompareCodePoints("Ё"_cp, "А"_cp), 0);
    // The dash (U+2013, byte 0x96) sorts after every Cyrillic letter.
    EXPECT_GT(CompareCodePoints("–"_cp, "я"_cp), 0);
    // The no-break space (U+00A0, byte 0xA0) sorts before Ђ (U+0402, byte 0x80).
    EXPECT_LT(CompareCodePoints("\xA0", "\x80"), 0);
    EXPECT_LT(CompareCodePoints("ab", "abc"), 0);
    EXPECT_EQ(CompareCodePoints("abc", "abc"), 0);
    EXPECT_LT(CompareCodePoints("B", "a"), 0);
}

} // namespace
} // namespace gamefile
