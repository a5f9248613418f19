/*
 * Checks the helpers that read numbers from text and write reals as text, and the Value
 * conversions that use them. Failures of range or kind surface as ScriptError.
 */
#include "player/language/number_text.h"
#include "player/language/script_error.h"
#include "player/language/value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orb {
namespace {

// ReadNumber takes the whole text or nothing. Spaces and tabs around it are allowed, but a leading
// 0xA0 byte is not. An underflowing exponent reads as 0, while one that overflows fails.
TEST(NumberText, ReadsWholeTextsAsNumbers) {
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"12", 12},
        {" 12 ", 12},
        {"\t-3", -3},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"2.5", 2.5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"-1.5e+1", -15},
        {"1e", {}},
        {"", {}},
        {" ", {}},
        {"--1", {}},
        {"1 2", {}},
        {"1e400", {}},
        {"1,5", {}},
        {"0x10", {}},
        {".", {}},
        {"-", {}},
        {"12a", {}},
        {"1e-400", 0},
        {"\xA0"
         "1",
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNumber(c.text), c.number) << c.text;
}

// Reads the longest leading number, skipping spaces between digits and ignoring a dangling "e".
// Text with no number at its start gives 0.
TEST(NumberText, ValReadsTheLeadingNumber) {
    EXPECT_EQ(ReadNumberPrefix("12abc"), 12);
    EXPECT_EQ(ReadNumberPrefix(" 1 2"), 12);
    EXPECT_EQ(ReadNumberPrefix("abc"), 0);
    EXPECT_EQ(ReadNumberPrefix("-1.5e1x"), -15);
    EXPECT_EQ(ReadNumberPrefix("1e"), 1);
    EXPECT_EQ(ReadNumberPrefix("--1"), 0);
}

// Up to 15 significant digits are kept, so 0.1 + 0.2 prints as 0.3. Magnitudes from 1e16 up, and
// those below 0.0001, use an exponent with a sign and at least two digits.
TEST(NumberText, WritesRealsWithFifteenDigits) {
    EXPECT_EQ(FormatReal(2147483648.0), "2147483648");
    EXPECT_EQ(FormatReal(-2147483649.0), "-2147483649");
    EXPECT_EQ(FormatReal(7.5), "7.5");
    EXPECT_EQ(FormatReal(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatReal(1e16), "1E+16");
    EXPECT_EQ(FormatReal(123456789012345678.0), "1.23456789012346E+17");
    EXPECT_EQ(FormatReal(0.00001), "1E-05");
    EXPECT_EQ(FormatReal(0.0001), "0.0001");
    EXPECT_EQ(FormatReal(10), "10");
}

// Halves round to the even neighbour. Values that round outside the 32-bit range, and NaN, throw
// ScriptError. An empty Value converts to 0 or "" and counts as false.
TEST(Conversions, RoundTiesToEvenAndCheckTheRange) {
    EXPECT_EQ(RoundToInt32(2.5), 2);
    EXPECT_EQ(RoundToInt32(3.5), 4);
    EXPECT_EQ(RoundToInt32(-2.5), -2);
    EXPECT_EQ(RoundToInt32(-2147483648.4), -2147483647 - 1);
    EXPECT_THROW(RoundToInt32(2147483647.5), ScriptError);
    EXPECT_THROW(RoundToInt32(std::nan("")), ScriptError);
    EXPECT_EQ(ToInteger(Value()), 0);
    EXPECT_EQ(ToInteger(Value::String(" 7 ")), 7);
    EXPECT_THROW(ToInteger(Value::String("x")), ScriptError);
    EXPECT_EQ(ToText(Value::Integer(-5)), "-5");
    EXPECT_EQ(ToText(Value()), "");
    EXPECT_TRUE(IsTrue(Value::String("0.5")));
    EXPECT_FALSE(IsTrue(Value()));
}

} // namespace
} // namespace orb
