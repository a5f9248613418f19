/*
 * Checks the built-in functions as the evaluator calls them, plus the wildcard matcher and the
 * random source on their own. Host fields such as answers, descriptions, playing and state supply
 * the outside values the functions read. host.prompts and host.stateReads record what the
 * functions asked for. Tables run twice through ExpectTable, so every input the host supplies is
 * consumed once per pass.
 */
#include "language/language_fixture.h"
#include "player/language/builtins.h"
#include "player/language/pattern.h"

#include <set>

namespace orb {
namespace {

using testing_support::LanguageTest;

class FunctionsTest : public LanguageTest {};

// min and max return the chosen operand with its own kind. Texts rank above numbers and compare
// case-sensitively, so max(5, 'a') is 'a' and max('a', 'B') is 'a'.
TEST_F(FunctionsTest, MinMaxKeepTheKindOfTheChosenValue) {
    ExpectTable({
        {"min(3, 1)", "i:1"},
        {"max(3, 1)", "i:3"},
        {"max('a', 'B')", "s:a"},
        {"min(5, 'a')", "i:5"},
        {"max(5, 'a')", "s:a"},
        {"min(2147483647 + 1, 3)", "i:3"},
        {"max(2147483647 + 1, 3)", "r:2147483648"},
    });
}

// Bounds in either order give the same six values. The span from -2147483648 to 2147483647 reports
// kErrOverflow.
TEST_F(FunctionsTest, RandStaysWithinItsBoundsAndReachesBoth) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(Eval("rand(1, 6)"));
    EXPECT_EQ(seen, (std::set<std::string>{"i:1", "i:2", "i:3", "i:4", "i:5", "i:6"}));
    seen.clear();
    for (int i = 0; i < 500; ++i)
        seen.insert(Eval("rand(6, 1)"));
    EXPECT_EQ(seen.size(), 6u);
    ExpectTable({
        {"rand(5, 5)", "i:5"},
        {"rand(-2147483647 - 1, 2147483647)", "empty", kErrOverflow},
        {"rand('a', 2)", "empty", kErrTypeMismatch},
    });
}

// Fifty draws made back to back must give more than 45 distinct values out of a million.
TEST_F(FunctionsTest, TwoDrawsInTheSameClockTickDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(Eval("rand(1, 1000000)"));
    EXPECT_GT(seen.size(), 45u);
}

// Both branches are evaluated whatever the condition, so 1/0 fails even when the true branch is
// chosen. The condition '' is a type mismatch, while '2' counts as true.
TEST_F(FunctionsTest, IifEvaluatesBothBranches) {
    Let("x = 5");
    ExpectTable({
        {"iif(x > 0, 'plus', 'minus')", "s:plus"},
        {"iif(x < 0, 'plus', 'minus')", "s:minus"},
        {"iif('', 1, 2)", "empty", kErrTypeMismatch},
        {"iif(1, 1, 1/0)", "empty", kErrDivisionByZero},
        {"$iif('2', 'a', 1)", "s:a"},
    });
}

// The result is red + green * 256 + blue * 65536, so rgb(1, 2, 3) = 1 + 512 + 196608 = 197121.
// Each part is capped at 255, 32768 overflows, and a negative part is kErrInvalidCall.
TEST_F(FunctionsTest, Rgb) {
    ExpectTable({
        {"rgb(255, 0, 0)", "i:255"},
        {"rgb(0, 0, 255)", "i:16711680"},
        {"rgb(1, 2, 3)", "i:197121"},
        {"rgb(300, 0, 0)", "i:255"},
        {"rgb(32767, 32767, 32767)", "i:16777215"},
        {"rgb(0, 0, 32768)", "empty", kErrOverflow},
        {"rgb(-1, 0, 0)", "empty", kErrInvalidCall},
    });
}

TEST_F(FunctionsTest, TextFunctions) {
    // Answers for both passes of the table.
    host.answers = {gamefile::Cp1251FromUtf8("Маша"), std::nullopt,
                    gamefile::Cp1251FromUtf8("Маша"), std::nullopt};
    ExpectTable({
        {"len('')", "i:0"},
        {"len(-12)", "i:3"},
        {"len('абв')", "i:3"},
        {"lcase('ЁЛКА Abc')", "s:ёлка abc"},
        {"$ucase('ёлка abc')", "s:ЁЛКА ABC"},
        {"str(5)", "s:5"},
        {"str(2147483647 + 1)", "s:2147483648"},
        {"trim('  a b \t')", "s:a b"},
        {"input('Имя?')", "s:Маша"},
        {"input('Ещё?')", "s:"},
    });
    ASSERT_EQ(host.prompts.size(), 4u);
    EXPECT_EQ(host.prompts[0], gamefile::Cp1251FromUtf8("Имя?"));
}

// isnum accepts only a whole numeric text: sign, bare dot fraction, exponent and surrounding
// spaces are fine, a comma or trailing letter is not. val reads the leading number, skips spaces
// between digits (' 1 2' is 12) and rounds half to even, so '.5' becomes 0 and '3.5' becomes 4.
TEST_F(FunctionsTest, IsNumAndValReadNumbers) {
    ExpectTable({
        {"isnum('12')", "i:-1"},
        {"isnum(' 12 ')", "i:-1"},
        {"isnum('-3')", "i:-1"},
        {"isnum('+3')", "i:-1"},
        {"isnum('.5')", "i:-1"},
        {"isnum('5.')", "i:-1"},
        {"isnum('1e5')", "i:-1"},
        {"isnum(7)", "i:-1"},
        {"isnum('12a')", "i:0"},
        {"isnum('')", "i:0"},
        {"isnum('1e400')", "i:0"},
        {"isnum('--1')", "i:0"},
        {"isnum('1 2')", "i:0"},
        {"isnum('.')", "i:0"},
        {"isnum('1,5')", "i:0"},
        {"val('12abc')", "i:12"},
        {"val('abc')", "i:0"},
        {"val('2.5')", "i:2"},
        {"val('3.5')", "i:4"},
        {"val(' 1 2')", "i:12"},
        {"val('-7x')", "i:-7"},
        {"val('1e3')", "i:1000"},
        {"val('.5')", "i:0"},
        {"val('')", "i:0"},
        {"val('1e400')", "empty", kErrOverflow},
        {"val('3000000000')", "empty", kErrOverflow},
    });
}

// mid counts from 1 and clips the length; a start past the end gives empty text. instr starts at
// the given position, is case-sensitive, returns 0 when nothing is found, and returns the start
// position for an empty search text.
TEST_F(FunctionsTest, MidAndInstr) {
    ExpectTable({
        {"mid('abcdef', 2, 3)", "s:bcd"},
        {"mid('abc', 5, 1)", "s:"},
        {"mid('abc', 2, 100)", "s:bc"},
        {"mid('abc', 1, 0)", "s:"},
        {"mid('abc', 0, 1)", "empty", kErrInvalidCall},
        {"mid('abc', 1, -1)", "empty", kErrInvalidCall},
        {"instr(1, 'abcabc', 'c')", "i:3"},
        {"instr(4, 'abcabc', 'c')", "i:6"},
        {"instr(1, 'abc', 'C')", "i:0"},
        {"instr(5, 'abc', 'a')", "i:0"},
        {"instr(2, 'abc', '')", "i:2"},
        {"instr(0, 'abc', 'a')", "empty", kErrInvalidCall},
    });
}

// Descriptions are stored under lower-case names, and desc finds them despite different case and
// surrounding spaces. It then substitutes << >> parts using current variables: gold = 5.
TEST_F(FunctionsTest, DescSubstitutesTheDescription) {
    Let("gold = 5");
    host.descriptions[gamefile::Cp1251FromUtf8("начало")] =
        gamefile::Cp1251FromUtf8("У вас <<gold>> монет.");
    ExpectTable({
        {"desc('Начало')", "s:У вас 5 монет."},
        {"$desc(' НАЧАЛО ')", "s:У вас 5 монет."},
        {"desc('no such place')", "empty", kErrNoLocation},
    });
}

// arrpos(start, name, value) returns the first index at or after start that holds an equal value,
// or -1. A text array is found only under its "$" name. The value's kind must match and texts
// compare case-sensitively. A negative start reports kErrIndex.
TEST_F(FunctionsTest, ArrposAndIsplay) {
    Let("$list[0] = 'a'");
    Let("$list[1] = 'b'");
    Let("n[2] = 7");
    host.playing = {"song.mid"};
    ExpectTable({
        {"arrpos(0, '$list', 'b')", "i:1"},
        {"arrpos(2, '$list', 'b')", "i:-1"},
        {"arrpos(0, 'list', 'b')", "i:-1"},
        {"arrpos(0, 'n', 7)", "i:2"},
        {"arrpos(0, 'n', '7')", "i:-1"},
        {"arrpos(0, '$list', 'B')", "i:-1"},
        {"arrpos(0, 'nothing', 0)", "i:-1"},
        {"arrpos(-1, 'inv', 1)", "empty", kErrIndex},
        {"isplay('song.mid')", "i:-1"},
        {"isplay('other.mid')", "i:0"},
    });
}

// "*" matches any run, "?" exactly one character, "#" one digit, and [..] one character from a set
// with ranges and "!" negation. Brackets make *, # and - literal. An unclosed "[" and a reversed
// range match nothing, and letters ignore case.
TEST(Pattern, Wildcards) {
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"Hello", "h*o", true},
        {"abc", "a?", false},
        {"a1", "a#", true},
        {"ab", "a#", false},
        {"x", "[a", false},
        {"b", "[a-c]", true},
        {"d", "[a-c]", false},
        {"d", "[!a-c]", true},
        {"b", "[!a-c]", false},
        {"*", "[*]", true},
        {"a*b", "a[*]b", true},
        {"axb", "a[*]b", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"abc", "*c", true},
        {"abc", "*b", false},
        {"abcbc", "*bc", true},
        {"x", "[c-a]", false},
        {"a-", "a[-]", true},
        {"#", "[#]", true},
        {"aXbXc", "a*b*c", true},
        {"mississippi", "m*iss*ppi", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.matches) << c.text << " ~ " << c.pattern;
    }
}

// Ё and ё fold to each other as case pairs, but Ё is not treated as Е.
TEST(Pattern, IgnoresLetterCaseUnderRussianRules) {
    using namespace gamefile::literals;
    EXPECT_TRUE(MatchesPattern("Ёж"_cp, "ёЖ"_cp));
    EXPECT_TRUE(MatchesPattern("Б"_cp, "[а-я]"_cp));
    EXPECT_TRUE(MatchesPattern("ДОМ"_cp, "д?м"_cp));
    EXPECT_FALSE(MatchesPattern("Ёж"_cp, "еж"_cp));
}

TEST_F(FunctionsTest, StrcompThroughTheEvaluator) {
    // A number is turned into its text before matching, so 12 fits '##'.
    ExpectTable({
        {"strcomp('Hello', 'h*o')", "i:-1"},
        {"strcomp('abc', 'a?')", "i:0"},
        {"strcomp(12, '##')", "i:-1"},
    });
}

TEST_F(FunctionsTest, SystemValuesRefreshOnlyForTheirExactSpellings) {
    host.state.currentLocation = gamefile::Cp1251FromUtf8("Кухня");
    host.state.commandLine = "look";
    host.state.selectedObject = "key";
    host.state.selectedAction = "go";
    host.state.objectCount = 3;
    host.state.tickCount = 12345;
    ExpectTable({
        {"$curloc", "s:Кухня"},
        {"curloc", "i:0"},
        {"$user_text", "s:look"},
        {"$USRTXT", "s:look"},
        {"$selobj", "s:key"},
        {"$selact", "s:go"},
        {"countobj", "i:3"},
        {"msecscount", "i:12345"},
    });
    // Refreshes depend on the spelling, not the letter case. stateReads grows only for "$usrtxt",
    // not for the numeric "user_text" or "$rnd".
    host.state.commandLine = "changed";
    int reads = host.stateReads;
    EXPECT_EQ(Eval("user_text"), "i:0"); // the numeric view: no refresh
    EXPECT_EQ(Eval("$rnd"), "s:");       // the text view of RND: no refresh
    EXPECT_EQ(host.stateReads, reads);
    EXPECT_EQ(Eval("$usrtxt"), "s:changed");
    EXPECT_EQ(host.stateReads, reads + 1);
}

// Each read of rnd is an integer from 1 to 1000, and 100 reads must give more than 50 distinct
// values.
TEST_F(FunctionsTest, RndIsFreshOnEveryRead) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        Value v = Evaluate(in, "rnd");
        ASSERT_EQ(v.kind(), Value::Kind::Integer);
        EXPECT_GE(v.integer(), 1);
        EXPECT_LE(v.integer(), 1000);
        seen.insert(testing_support::Describe(v));
    }
    EXPECT_GT(seen.size(), 50u);
}

TEST_F(FunctionsTest, ASeededSourceRepeatsItsSequence) {
    // Each call builds its own host and state seeded with the given value. Equal seeds must repeat
    // the ten draws exactly, and different seeds must not.
    auto draws = [](uint64_t seed) {
        testing_support::TestLanguageHost seededHost;
        LanguageState seeded(seededHost);
        seeded.random = RandomSource(seed);
        std::string out;
        for (int i = 0; i < 10; ++i)
            out += ToText(Evaluate(seeded, "rand(1, 100)")) + ",";
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

} // namespace
} // namespace orb
