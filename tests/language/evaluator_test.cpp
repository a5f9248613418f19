/*
 * Checks the expression evaluator through the LanguageTest fixture. Each test sets variables with
 * Let or fills host fields, evaluates texts, and compares the described results ("i:14", "r:…",
 * "s:…", "empty") with the errors collected in host.errors. Tables go through ExpectTable, which
 * runs every row twice, so each text is checked when it first compiles and again when its kept
 * form is reused. Direct Eval calls are followed by TakeErrors so that each check sees only its
 * own errors. The last test reads the operator table itself.
 */
#include "language/language_fixture.h"
#include "player/language/operators.h"

namespace orb {
namespace {

using testing_support::LanguageTest;

class EvaluatorTest : public LanguageTest {};

// Division truncates toward zero: 7 / 2 and -7 / 2 give 3 and -3. "100 / 10 / 5" gives 2, so
// operators group from the left as (100 / 10) / 5, not 100 / (10 / 5) = 50.
TEST_F(EvaluatorTest, ArithmeticPrecedenceAndLeftAssociativity) {
    ExpectTable({
        {"2 + 3 * 4", "i:14"},
        {"(2 + 3) * 4", "i:20"},
        {"2 * 3 + 4 * 5", "i:26"},
        {"10 - 4 - 3", "i:3"},
        {"100 / 10 / 5", "i:2"},
        {"2 * 6 / 4", "i:3"},
        {"7 / 2", "i:3"},
        {"-7 / 2", "i:-3"},
        {"7 / -2", "i:-3"},
        {"1 / 0", "empty", kErrDivisionByZero},
        {"((((3))))", "i:3"},
    });
}

// "no" works as a bitwise not on the integer, so no 0 = -1 and no 1 = -2. It binds looser than "="
// and tighter than "and". With x = 2, "no x = 1" is no 0 = -1, and "no 0 and 2" is -1 and 2 = 2.
TEST_F(EvaluatorTest, PrefixOperators) {
    Let("x = 2");
    ExpectTable({
        {"-2 * 3", "i:-6"},
        {"2 * -3", "i:-6"},
        {"+5", "i:5"},
        {"- - 3", "i:3"},
        {"2 - -3", "i:5"},
        {"-(2 + 3)", "i:-5"},
        {"-x * 3", "i:-6"}, // unary minus binds tighter than "*"
        {"2 * -x", "i:-4"},
        {"-x + 10", "i:8"},
        {"no 0", "i:-1"},
        {"no -1", "i:0"},
        {"no 1", "i:-2"},
        {"no x = 1", "i:-1"}, // no (x = 1)
        {"no x = 2", "i:0"},
        {"no 0 and 2", "i:2"}, // (no 0) and 2
        {"no no 5", "i:5"},
    });
}

// obj matches a whole object name without regard to letter case, so 'МЕЧ' finds the stored name
// but 'Ме' does not. It binds tighter than "&" and looser than "=".
TEST_F(EvaluatorTest, ObjectTest) {
    host.objects = {gamefile::Cp1251FromUtf8("Меч"), "a", "ab"};
    ExpectTable({
        {"obj 'Меч'", "i:-1"},
        {"obj 'МЕЧ'", "i:-1"},
        {"obj 'Ме'", "i:0"},
        {"obj 'a' & 'b'", "s:-1b"}, // (obj 'a') & 'b'
        {"obj ('a' & 'b')", "i:-1"},
        {"obj 'x' = 0", "i:0"}, // obj ('x' = 0): "obj" binds looser than "="
        {"no obj 'a'", "i:0"},
    });
}

// The table expects three different outcomes. Addition that leaves the 32-bit range gives a real
// ("r:2147483648"). Subtraction, multiplication, negation and division that leave it report
// kErrOverflow. A real outside the range also fails as soon as it meets "*".
TEST_F(EvaluatorTest, IntegerOverflowAtBothEnds) {
    ExpectTable({
        {"2147483647", "i:2147483647"},
        {"2147483648", "empty", kErrOverflow},
        {"-2147483648", "empty", kErrOverflow}, // the literal itself is too large
        {"-2147483647 - 1", "i:-2147483648"},
        {"-2147483647 - 2", "empty", kErrOverflow},
        {"2147483647 + 1", "r:2147483648"},
        {"-2147483647 + -2", "r:-2147483649"},
        {"2147483647 * 2", "empty", kErrOverflow},
        {"65536 * 32768", "empty", kErrOverflow},
        {"-65536 * 32768", "i:-2147483648"},
        {"(-2147483647 - 1) / -1", "empty", kErrOverflow},
        {"-(-2147483647 - 1)", "empty", kErrOverflow},
        {"99999999999999999999", "empty", kErrOverflow},
        {"(2147483647 + 1) * 1", "empty", kErrOverflow},
    });
}

// A text that reads as a number combines with a number as a real, and two texts join. For "*", a
// numeric text is rounded half to even first: '2.5' becomes 2 (giving 4) and '3.5' becomes 4.
TEST_F(EvaluatorTest, AdditionOfMixedKinds) {
    ExpectTable({
        {"'ab' + 'cd'", "s:abcd"},
        {"'5' + 5", "r:10"},
        {"5 + ' 2.5 '", "r:7.5"},
        {"'5' + '5'", "s:55"},
        {"'a' + 1", "empty", kErrTypeMismatch},
        {"'a' * 1", "empty", kErrTypeMismatch},
        {"'2.5' * 2", "i:4"}, // the text is rounded to 2 first
        {"'3.5' * 1", "i:4"},
        {"'1e3' - 1", "i:999"},
    });
}

// "&" is the loosest operator: "x = 1 & 'a'" is (x = 1) & 'a', which is -1 joined with 'a'. A real
// joins as its digits without a fraction.
TEST_F(EvaluatorTest, JoinBindsLoosest) {
    Let("x = 1");
    ExpectTable({
        {"'Sum: ' & 1 + 2", "s:Sum: 3"},
        {"x = 1 & 'a'", "s:-1a"},
        {"x = 2 & 'a'", "s:0a"},
        {"'a' & 'b' = 'ab'", "s:a0"},
        {"1 & 2 & 3", "s:123"},
        {"1 + 2 & 3", "s:33"},
        {"(2147483647 + 1) & ''", "s:2147483648"},
    });
}

// True is -1 and false is 0. Texts compare case-sensitively, and any text ranks above any number.
// Cyrillic letters compare by Unicode code point: 'Ё' is U+0401 and 'А' is U+0410.
TEST_F(EvaluatorTest, ComparisonsOfNumbersAndTexts) {
    ExpectTable({
        {"1 + 1 = 2", "i:-1"},  {"1 <> 2", "i:-1"},    {"1 ! 1", "i:0"},
        {"2 <= 2", "i:-1"},     {"2 =< 1", "i:0"},     {"3 >= 4", "i:0"},
        {"4 => 4", "i:-1"},     {"1 < 2", "i:-1"},     {"1 > 2", "i:0"},
        {"'a' = 'A'", "i:0"},   {"'b' > 'a'", "i:-1"}, {"'ab' < 'abc'", "i:-1"},
        {"'B' < 'a'", "i:-1"},  {"5 = '5'", "i:0"},    {"5 < 'a'", "i:-1"},
        {"'' > 99", "i:-1"},   // any text is above any number
        {"'Ё' < 'А'", "i:-1"}, // by Unicode code, not by byte
        {"'ё' > 'я'", "i:-1"},  {"'–' > 'я'", "i:-1"}, {"2147483647 + 1 > 2147483647", "i:-1"},
        {"1 < 2 = -1", "i:-1"}, // left to right: (1 < 2) = -1
    });
}

// "and" and "or" combine the bits: 6 and 3 = 2, 4 or 1 = 5. A word operator needs a space or
// bracket on each side, so "(a)and(b)" parses but "1and 2" does not. With a = 0 and b = 1, "no a
// and b" is -1 and 1 = 1.
TEST_F(EvaluatorTest, LogicalOperatorsAreBitwise) {
    Let("a = 0");
    Let("b = 1");
    ExpectTable({
        {"2 and 1", "i:0"},
        {"2 or 1", "i:3"},
        {"6 AND 3", "i:2"},
        {"4 Or 1", "i:5"},
        {"1 or 2 and 0", "i:1"},  // and binds tighter
        {"-1 and 5 = 5", "i:-1"}, // comparison binds tighter
        {"(a)and(b)", "i:0"},
        {"(b)or(a)", "i:1"},
        {"no a and b", "i:1"},
        {"1and 2", "empty", kErrSyntax},
        {"1 and2", "empty", kErrSyntax},
        {"1 or-1", "empty", kErrSyntax},
    });
}

// Each malformed text reports exactly one error code. "1.5" is rejected, so a dot does not form a
// number literal, and double quotes do not delimit text.
TEST_F(EvaluatorTest, CompilerErrors) {
    ExpectTable({
        {"min(1)", "empty", kErrArgumentCount},
        {"min(1,2,3)", "empty", kErrArgumentCount},
        {"(1, 2)", "empty", kErrArgumentCount},
        {"1, 2", "empty", kErrArgumentCount},
        {"len 'abc'", "empty", kErrNoBrackets},
        {"(1 + 2", "empty", kErrBrackets},
        {"1 + 2)", "empty", kErrBrackets},
        {"1 +", "empty", kErrSyntax},
        {"1 2", "empty", kErrUnknownOperator},
        {"'abc", "empty", kErrOddQuotes},
        {"'it''s", "empty", kErrOddQuotes},
        {"1.5", "empty", kErrUnknownOperator},
        {"", "empty", kErrSyntax},
        {"   ", "empty", kErrSyntax},
        {")", "empty", kErrSyntax},
        {"()", "empty", kErrSyntax},
        {"\"a\"", "empty", kErrSyntax},
        {"x[1", "empty", kErrBrackets},
        {"1 ^ 2", "empty", kErrUnknownOperator},
    });
}

// Function names ignore letter case, may carry a leading "$", and may have a space before the
// bracket.
TEST_F(EvaluatorTest, FunctionNamesInEverySpelling) {
    ExpectTable({
        {"MIN(3, 1)", "i:1"},
        {"Min(3,1)", "i:1"},
        {"$min(3,1)", "i:1"},
        {"min (3, 1)", "i:1"},
        {"$MID('abc', 2, 1)", "s:b"},
        {"min(2, min(3, 1)) + max(1, 2)", "i:3"},
    });
}

// Doubled quotes stand for one quote. Text between << and >> inside a literal is evaluated and put
// in its place. An unclosed << reports kErrBrackets.
TEST_F(EvaluatorTest, StringLiterals) {
    Let("x = 2");
    ExpectTable({
        {"'it''s'", "s:it's"},
        {"''''", "s:'"},
        {"''", "s:"},
        {"'<<1+1>>'", "s:2"},
        {"'x is <<x>>!'", "s:x is 2!"},
        {"'a<<1'", "empty", kErrBrackets},
        {"'Привет, мир'", "s:Привет, мир"},
    });
}

// Unknown variables read as 0, or as empty text for "$" names. Names ignore case, so "X + x" is 10
// + 10. An index must be a number: a text index is kErrTypeMismatch and -1 is kErrIndex.
TEST_F(EvaluatorTest, VariablesAreReadWhileTheTextIsScanned) {
    Let("x[0] = 10");
    Let("x[2] = 30");
    Let("$s[1] = 'b'");
    Let("i = 1");
    ExpectTable({
        {"x", "i:10"},
        {"x[1+1]", "i:30"},
        {"x[i + 1]", "i:30"},
        {"x[x[0] - 8]", "i:30"},
        {"$s[i]", "s:b"},
        {"$s['1']", "empty", kErrTypeMismatch},
        {"x[-1]", "empty", kErrIndex},
        {"unknown + 1", "i:1"},
        {"$unknown", "s:"},
        {"X + x", "i:20"},
        {"x_y", "i:0"},
    });
}

// Trace: the first run reads x = 1 twice, then bump raises x to 11, giving 1 + 0 + 1 = 2. The next
// runs read 11 and 21, giving 22 and 42.
TEST_F(EvaluatorTest, EveryEvaluationReadsAllOperandsBeforeAnyOperatorRuns) {
    // The script changes x while the expression runs; both reads of x, the
    // one after eval too, see x as it was when the text was scanned. The
    // second and third evaluations run the text compiled by the first.
    Let("x = 1");
    host.scriptValues["bump"] = Value::Integer(0);
    host.onEvalScript = [this] { Let("x = x + 10"); };
    EXPECT_EQ(Eval("x + eval('bump') + x"), "i:2");
    EXPECT_EQ(Eval("x + eval('bump') + x"), "i:22");
    EXPECT_EQ(Eval("x + eval('bump') + x"), "i:42");
    EXPECT_TRUE(TakeErrors().empty());
}

// stateReads equals the round number, so a failed text is scanned again on every run rather than
// failing from a stored state.
TEST_F(EvaluatorTest, AFailedTextReadsAndFailsAgainAtTheSamePoint) {
    // rnd is read (refreshing the system values) before the missing bracket
    // is found, on every evaluation.
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(Eval("rnd + (1"), "empty");
        EXPECT_EQ(TakeErrors(), std::vector<int>{kErrBrackets});
        EXPECT_EQ(host.stateReads, round);
    }
    // A read that fails once is no failure of the text.
    Let("i = -1");
    // The same text then succeeds once i is valid. A failed read does not mark the compiled text
    // as broken.
    EXPECT_EQ(Eval("x[i] + 1"), "empty");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrIndex});
    Let("i = 0");
    EXPECT_EQ(Eval("x[i] + 1"), "i:1");
    EXPECT_TRUE(TakeErrors().empty());
}

// 1/0 reports its error once, the index falls back to cell 0, and the sum still runs: 7 + 1 = 8.
TEST_F(EvaluatorTest, AFailedIndexIsReportedOnceAndReadsCellZero) {
    Let("x[0] = 7");
    EXPECT_EQ(Eval("x[1/0] + 1"), "i:8");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrDivisionByZero});
}

// An empty script value acts as 0 in arithmetic, as equal to both 0 and '' in comparisons, and as
// '' in joins. The error code a script lookup reports (424) passes through unchanged.
TEST_F(EvaluatorTest, EmptyValuesFromTheScriptEngine) {
    host.scriptValues["nothing"] = Value();
    ExpectTable({
        {"eval('nothing') + 5", "i:5"},
        {"eval('nothing') = 0", "i:-1"},
        {"eval('nothing') = ''", "i:-1"},
        {"eval('nothing') & 'x'", "s:x"},
        {"eval('unknown')", "empty", 424},
    });
}

// The last Eval fails with a type mismatch, and TakeErrors drops that error so the fixture stays
// clean.
TEST_F(EvaluatorTest, TheKindOfTheLastResultIsKept) {
    Eval("'a'");
    EXPECT_TRUE(in.lastResultIsString);
    Eval("1");
    EXPECT_FALSE(in.lastResultIsString);
    Eval("'a' * 2");
    EXPECT_FALSE(in.lastResultIsString);
    TakeErrors();
}

TEST_F(EvaluatorTest, ProgramCapacity) {
    // Builds a text of n ones joined by "+": n operands and n - 1 operators make 2n - 1 program
    // entries. Running past the program's capacity reports kErrIndex.
    auto ones = [](int n) {
        std::string text = "1";
        for (int i = 1; i < n; ++i)
            text += "+1";
        return text;
    };
    EXPECT_EQ(Eval(ones(100)), "i:100"); // 199 entries
    EXPECT_EQ(Eval(ones(101)), "empty"); // 201 entries
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrIndex});
}

TEST_F(EvaluatorTest, OperatorStackCapacity) {
    // Each extra bracket takes one more slot on the operator stack. Depth 30 fails with kErrIndex,
    // not a crash.
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '(') + "1" +
               std::string(static_cast<size_t>(depth), ')');
    };
    EXPECT_EQ(Eval(nested(29)), "i:1"); // the bottom marker and 29 brackets
    EXPECT_EQ(Eval(nested(30)), "empty");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrIndex});
}

TEST_F(EvaluatorTest, DeepNestingIsErrorTwentyEightNotACrash) {
    // Wraps "x" in 5000 index brackets. The evaluation reports kErrStackOverflow once and still
    // yields i:0. in.nesting returns to 0, so the depth counter unwinds after the failure.
    std::string text = "x";
    for (int i = 0; i < 5000; ++i)
        text = "x[" + text + "]";
    EXPECT_EQ(Eval(text), "i:0");
    EXPECT_EQ(TakeErrors(), std::vector<int>{kErrStackOverflow});
    EXPECT_EQ(in.nesting, 0);
}

TEST_F(EvaluatorTest, SyntaxCheckWithoutRunning) {
    // CheckExpressionSyntax returns nullopt for valid text and an error code otherwise. It checks
    // text inside << >> too, but runs nothing: "1/0" passes and input shows no prompt.
    EXPECT_EQ(CheckExpressionSyntax("a + b * min(c, 'x<<y>>')"), std::nullopt);
    EXPECT_EQ(CheckExpressionSyntax("x[1 +]"), kErrSyntax);
    EXPECT_EQ(CheckExpressionSyntax("'<<1 2>>'"), kErrUnknownOperator);
    EXPECT_EQ(CheckExpressionSyntax("'<<1'"), kErrBrackets);
    EXPECT_EQ(CheckExpressionSyntax("1/0"), std::nullopt);
    EXPECT_EQ(CheckExpressionSyntax("input('?')"), std::nullopt);
    EXPECT_TRUE(host.prompts.empty());
    std::string deep = "x";
    for (int i = 0; i < 5000; ++i)
        deep = "x[" + deep + "]";
    EXPECT_EQ(CheckExpressionSyntax(deep), kErrStackOverflow);
}

TEST(OperatorTable, RowsAndAlternatives) {
    // Each row carries a name, an alternative spelling, a priority and an argument count. The end
    // row's name is a single NUL character.
    const OperatorTable& table = BuildOperatorTable();
    EXPECT_EQ(table[kOpNotEqual].name, "!");
    EXPECT_EQ(table[kOpNotEqual].alternative, "<>");
    EXPECT_EQ(table[kOpAdd].alternative, "+");
    EXPECT_EQ(table[kOpMid].alternative, "$mid");
    EXPECT_EQ(table[kOpRand].alternative, "rand");
    EXPECT_EQ(table[kOpEnd].name, std::string_view("\0", 1));
    EXPECT_EQ(table[kOpNegate].priority, 18);
    EXPECT_EQ(table[kOpIif].arguments, 3);
}

} // namespace
} // namespace orb
