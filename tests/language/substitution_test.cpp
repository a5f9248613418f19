#include "language/language_fixture.h"

namespace orb {
namespace {

using testing_support::LanguageTest;

class SubstitutionTest : public LanguageTest {
protected:
    std::string Substitute(std::string_view utf8) {
        std::string result = Reporting(in, std::string("<failed>"), [&] {
            return SubstituteExpressions(in, gamefile::Cp1251FromUtf8(utf8));
        });
        return gamefile::Utf8FromCp1251(result);
    }
};

TEST_F(SubstitutionTest, ReplacesEveryExpression) {
    Let("gold = 5");
    Let("$name = 'Вася'");
    EXPECT_EQ(Substitute("Gold: <<gold>>."), "Gold: 5.");
    EXPECT_EQ(Substitute("<<$name>> has <<gold * 2>> coins"), "Вася has 10 coins");
    EXPECT_EQ(Substitute("<<'a>>b'>>"), "a>>b");
    EXPECT_EQ(Substitute("<<min(1, (2))>>"), "1");
    EXPECT_EQ(Substitute("no marks"), "no marks");
    EXPECT_EQ(Substitute(""), "");
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(SubstitutionTest, QuotesAndBracketsInTheOuterTextHideMarks) {
    Let("x = 1");
    EXPECT_EQ(Substitute("[<<x>>] (<<x>>) <<x>>"), "[<<x>>] (<<x>>) 1");
    EXPECT_EQ(Substitute("It's <<x>>"), "It's <<x>>");
    EXPECT_EQ(Substitute("'<<x>>' <<x>>"), "'<<x>>' 1");
}

TEST_F(SubstitutionTest, AnUnclosedMarkIsErrorFourThousandNine) {
    EXPECT_EQ(Substitute("a<<1+1"), "<failed>");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrBrackets});
}

TEST_F(SubstitutionTest, ErrorsOfTheExpressionAreReportedByIt) {
    EXPECT_EQ(Substitute("a <<1/0>> b <<2>>"), "a  b 2");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrDivisionByZero});
}

TEST_F(SubstitutionTest, CanBeSwitchedOff) {
    Let("DISABLESUBEX = 1");
    EXPECT_EQ(Substitute("a<<1+1>>"), "a<<1+1>>");
    EXPECT_EQ(Eval("'<<1+1>>'"), "s:<<1+1>>");
    Let("disablesubex = 0");
    EXPECT_EQ(Substitute("a<<1+1>>"), "a2");
}

TEST_F(SubstitutionTest, NestsInsideLiterals) {
    Let("x = 3");
    EXPECT_EQ(Eval("'a<<''b<<x>>''>>c'"), "s:ab3c");
}

} // namespace
} // namespace orb
