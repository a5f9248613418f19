/*
 * Tests how the executor runs a location's code: multi-line and single-line if and else blocks,
 * labels and jump, continuation lines, exit, goto and gosub stopping the calling code, and the
 * error codes for malformed blocks and bad conditions. Each test plays a game of location specs
 * through PlayTest, then reads the extra pane, the error codes, the current location or a
 * variable.
 */
#include "player/world/executor.h"
#include "world/play_fixture.h"

namespace orb {
namespace {

using testing_support::PlayTest;

class ExecutorTest : public PlayTest {};

TEST_F(ExecutorTest, MultiLineIfWithElse) {
    // p prints without a line break, so the branch text and the '.' run together: "один" then "."
    // gives "один.".
    Play({{"Начало", "", "a = 1\nif a=1:\np 'один'\nelse\np 'другое'\nend\np '.'"}});
    EXPECT_EQ(Extra(), "один.");
    Play({{"Начало", "", "a = 2\nif a=1:\np 'один'\nelse\np 'другое'\nend\np '.'"}});
    EXPECT_EQ(Extra(), "другое.");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ExecutorTest, MultiLineIfWithoutElse) {
    Play({{"Начало", "", "if 0:\np 'нет'\nend\np 'после'\nif 1:\np 'да'\nend"}});
    // The if 0 body is skipped, then "после" and the if 1 body print: "последа".
    EXPECT_EQ(Extra(), "последа");
}

TEST_F(ExecutorTest, NestedBlocksFindTheirOwnElseAndEnd) {
    Play({{"Начало", "",
           "a = 1\nb = 0\n"
           "if a:\n  if b:\n    p 'ab'\n  else\n    p 'a-not-b'\n  end\n  p '!'\n"
           "else\n  p 'not-a'\nend"}});
    // a is true and b false, so the inner else prints 'a-not-b' and the outer body goes on with
    // '!'; the outer else is skipped.
    EXPECT_EQ(Extra(), "a-not-b!");
}

TEST_F(ExecutorTest, JumpGoesBackToALabel) {
    // i starts at 0. Passes give i = 1 and i = 2, each jumping back; at i = 3 the if fails and 3
    // is printed.
    Play({{"Начало", "", ":x\ni = i + 1\nif i < 3: jump 'x'\np i"}});
    EXPECT_EQ(Extra(), "3");
}

TEST_F(ExecutorTest, LabelsIgnoreCaseAndBlanksAndTheFirstWins) {
    // The jump target trimmed and in lower case matches the first label. The rest of that label
    // line, "& p 'a'", runs; the second ":далее" does nothing; then 'b'. 'пропуск' is jumped over.
    Play({{"Начало", "", "jump '  ДАЛЕЕ '\np 'пропуск'\n:  далее  & p 'a'\n:далее\np 'b'"}});
    EXPECT_EQ(Extra(), "ab");
}

TEST_F(ExecutorTest, AMissingLabelIsReportedOnceByTheOutermostCode) {
    Play({{"Начало", "", "if 1:\n  jump 'nowhere'\nelse\n  p 'x'\nend\np 'не выполнено'"}});
    // The jump fails inside the if body, yet the error is reported once, and no line after it
    // runs.
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoLabel});
    EXPECT_EQ(Extra(), "");
}

TEST_F(ExecutorTest, AJumpFromANestedBodyFindsALabelOutsideIt) {
    Play({{"Начало", "",
           "n = 0\n:loop\nn = n + 1\n"
           "if n < 3:\n  p n\n  jump 'loop'\nelse\n  p 'конец'\nend"}});
    EXPECT_EQ(Extra(), "12конец");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ExecutorTest, ContinuationLinesAreJoined) {
    // " _" at a line's end joins the next line to it, so 'Привет' + ', мир' is one statement, and
    // the three-line expression prints abc.
    Play({{"Начало", "", "pl 'Привет' _\n+ ', мир'\np ('a' _\n  & 'b' _\n  & 'c')"}});
    EXPECT_EQ(Extra(), "Привет, мир\nabc");
    // A mark on the last line has nothing to join and is dropped.
    Play({{"Начало", "", "p 'x' _"}});
    EXPECT_EQ(Extra(), "x");
}

TEST_F(ExecutorTest, AHeaderWithoutEndStopsTheCode) {
    Play({{"Начало", "", "p 'a'\nif 1: \np 'b'"}});
    // The trailing space after the colon still makes a block header. With no end, kErrNoEnd is
    // reported, and only the 'a' before the header prints.
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoEnd});
    EXPECT_EQ(Extra(), "a");
}

TEST_F(ExecutorTest, ExitInANestedBodyEndsTheWholeCode) {
    Play({{"Начало", "", "if 1:\n  p 'a'\n  exit\nelse\nend\np 'b'"}});
    EXPECT_EQ(Extra(), "a");
}

TEST_F(ExecutorTest, GotoStopsTheRestOfTheCode) {
    Play({{"Начало", "", "p 'a'\ngoto 'Дом'\np 'b'"}, {"Дом", "", "p 'дом'"}});
    EXPECT_EQ(Extra(), "aдом");
    EXPECT_EQ(Location(), "Дом");
}

TEST_F(ExecutorTest, GosubToCodeThatMovesTheGameStopsTheCaller) {
    // xgoto in the gosub moves the game, so the caller's 'после' never prints.
    Play({{"Начало", "", "gosub 'sub'\np 'после'"}, {"sub", "", "xgoto 'Дом'"}, {"Дом", "", ""}});
    EXPECT_EQ(Extra(), "");
    EXPECT_EQ(Location(), "Дом");
}

TEST_F(ExecutorTest, CodeThatComesBackToItsLocationGoesOn) {
    // The stop rule compares names: the calling code went elsewhere and came
    // back to where it started, so it runs on after the gosub.
    Play({{"Начало", "", "if n = 0: n = 1 & gosub 'sub'\np 'после'"},
          {"sub", "", "goto 'Дом'\np 'нет'"},
          {"Дом", "", "goto 'Начало'"}});
    EXPECT_EQ(Extra(), "послепосле");
    EXPECT_EQ(Location(), "Начало");
}

TEST_F(ExecutorTest, AnActionAddedAgainRunsItsNewCode) {
    // Each cla & act replaces action a, and Act(1) runs its current code: 1, 2, 1. The form
    // without a space after the colon also counts.
    Play({{"Начало", "", "act 'a': p 1"}});
    Act(1);
    Run("cla & act 'a': p 2");
    Act(1);
    Run("cla & act 'a':p 1");
    Act(1);
    EXPECT_EQ(Extra(), "121");
}

TEST_F(ExecutorTest, LinesEndingWithAColonAreNotRun) {
    // The line ends with a colon, so it is not run; x stays 0 and p prints 0.
    Play({{"Начало", "", "x = 1 :\np x"}});
    EXPECT_EQ(Extra(), "0");
}

TEST_F(ExecutorTest, StatementsOnTheElseLine) {
    // When the condition is true the else line is skipped; when false it runs
    // as an else statement, whose "&" parts do run.
    Play({{"Начало", "", "if 1:\np 'a'\nelse p 'x' & p 'y'\np 'b'\nend"}});
    // True: 'a' prints, and the else line and what follows are skipped. False: 'x' does not print,
    // but 'y' and then 'b' do: "yb".
    EXPECT_EQ(Extra(), "a");
    Play({{"Начало", "", "if 0:\np 'a'\nelse p 'x' & p 'y'\np 'b'\nend"}});
    EXPECT_EQ(Extra(), "yb");
}

TEST_F(ExecutorTest, AnIfWithoutColonIsSkipped) {
    Play({{"Начало", "", "if 1 p 'x'\np 'next'"}});
    // The if without a colon is reported and skipped; the next line still runs.
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoColon});
    EXPECT_EQ(Extra(), "next");
}

TEST_F(ExecutorTest, AConditionThatIsNotANumberRunsNeitherBranch) {
    Play({{"Начало", "", "if 'abc':\np 'a'\nelse\np 'b'\nend\np 'c'\nif 'x': p 1 else p 2"}});
    // A string condition is a type mismatch in both the block and the single-line form; neither
    // branch runs, and only 'c' prints.
    EXPECT_EQ(Errors(), (std::vector<int>{kErrTypeMismatch, kErrTypeMismatch}));
    EXPECT_EQ(Extra(), "c");
}

TEST_F(ExecutorTest, AFailedConditionIsFalse) {
    Play({{"Начало", "", "if 1/0:\np 'a'\nelse\np 'b'\nend"}});
    // The division error makes the condition false, so the else branch prints 'b'.
    EXPECT_EQ(Errors(), std::vector<int>{kErrDivisionByZero});
    EXPECT_EQ(Extra(), "b");
}

TEST_F(ExecutorTest, MultiLineActTakesItsBody) {
    Play({{"Начало", "", "act 'a':\n  p 1\n  p 2\nend\np 'готово'"}});
    EXPECT_EQ(Actions(), std::vector<std::string>{"a"});
    // The statement is trimmed, so the code loses its last line break.
    EXPECT_EQ(world().actions.codes[0], "p 1\r\np 2");
    Act(1);
    // The block prints "готово" when it is defined; the action prints 12 only when chosen later.
    EXPECT_EQ(Extra(), "готово12");
}

TEST_F(ExecutorTest, SingleLineIfBranches) {
    struct Case {
        const char* code;
        const char* printed;
    };
    const Case cases[] = {
        {"x = 1\nif x=1: p 'a' & p 'b' else p 'c'", "ab"},
        {"x = 2\nif x=1: p 'a' & p 'b' else p 'c'", "c"},
        {"if 0: p 'a' & p 'b'", ""},
        {"if 1: if 0: p 'x' else p 'y'", ""}, // the first else belongs to the outer if
        {"if 0: if 0: p 'x' else p 'y'", "y"},
        {"if 1: p 'else'", "else"},
        {"if 1: p 'a' ELSE p 'b'", "a"}, // "else" is looked for in lower case
        {"if 1:", ""},
    };
    for (const Case& c : cases) {
        Play({{"Начало", "", c.code}});
        EXPECT_EQ(Extra(), c.printed) << c.code;
    }
    // The errors the cases raise are read and not checked; only the printed text is compared.
    Errors();
}

TEST_F(ExecutorTest, JumpAndExitInsideSingleLineIfActOnTheCode) {
    // The jump inside a single-line if loops until n is 5, and exit inside one ends the code
    // before p n.
    Play({{"Начало", "", "n = 0\n:a\nn = n + 1\nif n < 5: jump 'a'\nif 1: exit\np n"}});
    EXPECT_EQ(Extra(), "");
    EXPECT_EQ(Eval("n"), "i:5");
}

TEST_F(ExecutorTest, BlankCodeDoesNothing) {
    // Lines of blanks and tabs give no error and no output.
    Play({{"Начало", "", " \n\t\n"}});
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(Extra(), "");
}

} // namespace
} // namespace orb
