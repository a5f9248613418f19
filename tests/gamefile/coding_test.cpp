#include "gamefile/coding.h"

#include <gtest/gtest.h>

namespace gamefile {
namespace {

TEST(Coding, ShiftsEveryByteByFive) {
    EXPECT_EQ(EncodeText("No"), "Ij");
    EXPECT_EQ(DecodeText("Ij"), "No");
    EXPECT_EQ(EncodeText("\r\n"), "\x08\x05");
}

TEST(Coding, KeepsMultiLineTextsOnOnePhysicalLine) {
    std::string coded = EncodeText("one\r\ntwo\r\nthree");
    EXPECT_EQ(coded.find('\r'), std::string::npos);
    EXPECT_EQ(coded.find('\n'), std::string::npos);
    EXPECT_EQ(DecodeText(coded), "one\r\ntwo\r\nthree");
}

TEST(Coding, RoundTripsEveryByteFromFiveUp) {
    std::string all;
    for (int i = 5; i < 256; ++i)
        all += static_cast<char>(i);
    EXPECT_EQ(EncodeText(all).size(), all.size());
    EXPECT_EQ(DecodeText(EncodeText(all)), all);
}

TEST(Coding, DropsBytesThatHaveNoShiftedForm) {
    EXPECT_EQ(EncodeText(std::string("a\x00\x01\x04"
                                     "b",
                                     5)),
              "\x5C\x5D");
    EXPECT_EQ(DecodeText("\x5C\xFB\xFF\x5D"), "ab");
    EXPECT_EQ(DecodeText("\xFA"), "\xFF");
    EXPECT_EQ(EncodeText(""), "");
}

} // namespace
} // namespace gamefile
