/*
 * Tests the engine's flow of a game: starting and restarting, choosing actions, the counter
 * location after another game file opens, the timer interval read from ORB_DELAY, the text of
 * error reports, the recursion limit, variable storage when many names share one code sum,
 * closing, and stopping runaway code. Each test plays location specs through PlayTest and drives
 * the engine directly.
 */
#include "world/play_fixture.h"

#include <algorithm>
#include <cstdlib>

namespace orb {
namespace {

using testing_support::PlayTest;

class FlowTest : public PlayTest {};

TEST_F(FlowTest, ANewGameStartsAtTheStartLocation) {
    // The start location is found by its name even when it is not first, and <<...>> is replaced
    // in the description and in action names.
    Play({{"Другая", "", "p 'нет'"},
          {"Начало",
           "Привет, <<$ORBVER>>",
           "p 'визит'",
           {{"Идти", "goto 'Другая'"}, {"Взять <<2+2>>", ""}}}});
    EXPECT_EQ(Location(), "Начало");
    EXPECT_EQ(Main(), "Привет, 3.0.0");
    EXPECT_EQ(Extra(), "визит");
    EXPECT_EQ(Actions(), (std::vector<std::string>{"Идти", "Взять 4"}));
}

TEST_F(FlowTest, RestartForgetsTheRunningGame) {
    // Restarting resets the location, variables, objects and description, and turns saving back on
    // after nosave.
    Play({{"Начало", "Старт", "p n", {{"Дальше", "n = 5 & addobj 'x' & goto 'b' & nosave"}}},
          {"b", "Бэ", "act 'y': p 1"}});
    Act(1);
    EXPECT_EQ(Location(), "b");
    engine.StartNewGame();
    EXPECT_EQ(Location(), "Начало");
    EXPECT_EQ(Extra(), "0");
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(Main(), "Старт");
    EXPECT_TRUE(world().saveEnabled);
}

TEST_F(FlowTest, AGameWithoutStartLocation) {
    Play({{"Где-то", "", ""}});
    // With no start location, kErrNoLocation is reported, and the current location still bears the
    // start name.
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoLocation});
    EXPECT_EQ(Location(), "Начало");
}

TEST_F(FlowTest, ChoosingAnActionRunsItsCode) {
    Play({{"Начало", "", "", {{"a", "p 'A'"}, {"b", "p 'B'"}}}});
    // Actions count from 1: Act(2) prints 'B', then Act(1) prints 'A'; $selact keeps the name of
    // the last one chosen.
    Act(2);
    Act(1);
    Act(3); // no such action: nothing
    EXPECT_EQ(Extra(), "BA");
    EXPECT_EQ(Eval("$selact"), "s:a");
}

TEST_F(FlowTest, TheCounterLooksItsLocationUpAgainInANewGameFile) {
    // The counter keeps only a name. In the new file 'часы' is the third location, and the tick
    // runs its new code.
    Play({{"Начало", "", "$COUNTER = 'часы'"}, {"часы", "", "p 'старые'"}});
    Tick();
    gamefile::WriteGameFile(
        dir / "other.gam",
        testing_support::MakeGame(
            {{"Начало", "", "$COUNTER = 'часы'"}, {"x", "", ""}, {"часы", "", "p 'новые'"}}));
    ASSERT_TRUE(engine.OpenGameFile((dir / "other.gam").string()));
    Tick();
    EXPECT_EQ(Extra(), "новые");
}

TEST_F(FlowTest, TimerIntervalFromTheEnvironment) {
    struct Case {
        const char* value;
        int interval;
    };
    // Text that is not a number, zero and negative values fall back to 500 ms; blanks around a
    // number are accepted.
    const Case cases[] = {{"250", 250}, {"abc", 500}, {"0", 500}, {"-3", 500}, {" 40 ", 40}};
    for (const Case& c : cases) {
        setenv("ORB_DELAY", c.value, 1);
        EXPECT_EQ(TimerInterval(), c.interval) << c.value;
    }
    unsetenv("ORB_DELAY");
    EXPECT_EQ(TimerInterval(), 500);
}

TEST_F(FlowTest, ErrorsNameTheCurrentLocation) {
    Play({{"Начало", "", "goto 'Зал \"Эхо\"'"}, {"Зал \"Эхо\"", "", "x = 1/0"}});
    std::vector<std::string> reports = frontend.ErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    // Quotes inside the location name are doubled within the quoted name; the lines are joined by
    // CR LF and end with the error number.
    EXPECT_EQ(reports[0], "Деление на 0!\r\nЛокация: \"Зал \"\"Эхо\"\"\"\r\nНомер ошибки: 11");
}

TEST_F(FlowTest, RecursionEndsWithErrorTwentyEightAndTheGameGoesOn) {
    // Endless gosub stops with one stack overflow after more than 50 levels. Nesting is back to 0,
    // so the next action runs normally.
    Play({{"Начало", "", "", {{"Вглубь", "gosub 'self'"}, {"Дальше", "p 'живой'"}}},
          {"self", "", "depth = depth + 1\ngosub 'self'"}});
    Act(1);
    EXPECT_EQ(Errors(), std::vector<int>{kErrStackOverflow});
    EXPECT_GT(std::stoi(Eval("depth").substr(2)), 50);
    EXPECT_EQ(world().in.nesting, 0);
    Act(2);
    EXPECT_EQ(Extra(), "живой");
}

TEST_F(FlowTest, RecursiveDescriptionsEndWithErrorTwentyEight) {
    Play({{"Начало", "<<desc('Начало')>>", ""}});
    EXPECT_EQ(Errors(), std::vector<int>{kErrStackOverflow});
}

TEST_F(FlowTest, AFullWindowOfVariablesNeverStopsThePlayer) {
    // 51 other names with the code sum of COUNTER, ONGSAVE and USERCOM fill
    // their windows of slots; the player's own reads still work.
    Play({{"Начало", "", ""}});
    // Each word's letters are sorted, then permuted in order; every arrangement except the word
    // itself is stored, up to 60 per word, so 180 assignments in all.
    for (std::string word : {"COUNTER", "ONGSAVE", "USERCOM"}) {
        std::string name = word;
        std::sort(name.begin(), name.end());
        for (int stored = 0; stored < 60 && std::next_permutation(name.begin(), name.end());) {
            if (name != word) {
                Run("$" + name + " = 'x'");
                ++stored;
            }
        }
    }
    Errors();
    // Ticking, entering text and saving must still run without errors or messages once the slots
    // are full.
    Tick();
    Enter("text");
    engine.SaveGame(dir / "full.sav");
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(frontend.Messages().empty());
}

TEST_F(FlowTest, ClosingStopsRunningCode) {
    Play({{"Начало", "", "", {{"a", "p 1\np 2"}}}});
    engine.Close();
    Act(1);
    // After Close, the chosen action runs only its first line: "1" prints, "2" does not.
    EXPECT_EQ(Extra(), "1");
}

TEST_F(FlowTest, AStopRequestEndsRunawayCodeAndTheGameGoesOn) {
    Play({{"Начало",
           "",
           "",
           {{"Навсегда", ":a\nn = n + 1\ngosub 'sub'\njump 'a'"}, {"Дальше", "p 'живой'"}}},
          {"sub", "", "m = m + 1"}});
    int beats = 0;
    // The fourth heartbeat asks the engine to stop. The loop has run over 100 times by then, the
    // stop flag is cleared afterwards, and the next action runs.
    frontend.onHeartbeat = [&] {
        if (++beats == 4) engine.StopRunningCode();
    };
    Act(1);
    EXPECT_EQ(beats, 4);
    EXPECT_GT(std::stoi(Eval("n").substr(2)), 100);
    EXPECT_FALSE(world().stopRequested);
    Act(2);
    EXPECT_EQ(Extra(), "живой");
}

} // namespace
} // namespace orb
