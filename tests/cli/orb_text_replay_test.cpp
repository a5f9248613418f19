// Walkthroughs replayed with orb-text as an author's CI runs them: real
// files in a folder, the program's output and exit status.
#include "support/game_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::MakeGame;
using testing_support::RunProgram;
using testing_support::TempDir;

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class OrbTextReplay : public ::testing::Test {
protected:
    // The start code asks for a name only while $имя is empty. Action 1 mixes rand with Coin from
    // the declarations, so a seed can be checked on both. Action 3 adds two objects, and action 4
    // asks a question.
    OrbTextReplay() {
        gamefile::GameFile game = MakeGame({
            {"Начало",
             "Старт",
             "if $имя = '': $имя = input('Имя?')\n"
             "pl 'Привет, ' + $имя\n"
             "cmd 'смотреть': pl 'вокруг'",
             {{"Бросить кубик", "pl 'Выпало ' + str(rand(1, 1000000)) + ', ' + $eval('Coin()')"},
              {"Меню", "$m[0] = 'Один:one' & $m[1] = 'Два:two' & menu 'm'"},
              {"Взять", "addobj 'Ключ' & addobj 'Фонарь'"},
              {"Спросить", "$ответ = input('Пароль?') & pl 'Ответ: [' + $ответ + ']'"}}},
            {"one", "", "pl 'один'"},
            {"two", "", "pl 'два'"},
        });
        // The script engine's numbers follow the seed too, even after a
        // Randomize that would read the clock.
        game.declarations = "Randomize\r\nFunction Coin()\r\n  Randomize\r\n"
                            "  Coin = CStr(Int(Rnd * 1000000))\r\nEnd Function";
        gamefile::WriteGameFile(dir / "g.gam", game);
    }

    testing_support::ProgramRun Replay(const std::string& walkthrough,
                                       std::vector<std::string> more = {}) {
        // Each call overwrites w.walk. The game path follows --replay and its file, then come the
        // extra options.
        dir.Write("w.walk", walkthrough);
        std::vector<std::string> args = {"--replay", (dir / "w.walk").string(),
                                         (dir / "g.gam").string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunProgram(ORB_TEXT_PATH, args);
    }

    TempDir dir;
};

// The header gives format version 1 and the game file. Lines indented by two spaces answer dialogs
// of the step above them, or of the start code before the first step. # lines and blank lines are
// skipped, and act #2 names the second action by number.
constexpr const char* kWalk = "# Маша бросает кубик и берёт ключ\n"
                              "orb-walkthrough 1 g.gam\n"
                              "seed 7\n"
                              "  answer Маша\n"
                              "act Бросить кубик\n"
                              "act #2\n"
                              "  choose 2\n"
                              "\n"
                              "enter смотреть\n"
                              "act Взять\n"
                              "select Фонарь\n"
                              "act Спросить\n"
                              "  cancel\n";

TEST_F(OrbTextReplay, ReplayWritesTheStepsAndWhatTheGameShowed) {
    auto run = Replay(kWalk);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string& out = run.out;
    // In the transcript, "> " lines are steps, "< " lines are dialogs and "│ " lines are game
    // text. The selected object is shown in brackets.
    EXPECT_TRUE(Has(out, R"(< input prompt="Имя?" title="ORB" default="" answer="Маша")")) << out;
    EXPECT_TRUE(Has(out, "│ Привет, Маша\n")) << out;
    EXPECT_TRUE(Has(out, "\n> act Бросить кубик\n│ Выпало ")) << out;
    EXPECT_TRUE(Has(out, "\n> act #2\n< menu items=[\"Один\",\"Два\"] chosen=2\n│ два\n")) << out;
    EXPECT_TRUE(Has(out, "\n> enter смотреть\n│ вокруг\n")) << out;
    EXPECT_TRUE(Has(out, "Предметы: 1) Ключ, [2) Фонарь]")) << out;
    // cancel gives answer=null, and the input returns empty text.
    EXPECT_TRUE(Has(out, R"(< input prompt="Пароль?" title="ORB" default="" answer=null)")) << out;
    EXPECT_TRUE(Has(out, "│ Ответ: []")) << out;
}

TEST_F(OrbTextReplay, TheSeedMakesTheRandomNumbersRepeat) {
    auto first = Replay(kWalk);
    auto second = Replay(kWalk);
    EXPECT_EQ(first.out, second.out);
    std::string other = kWalk;
    // Replacing 6 characters turns seed 7 into seed 8, and both random sources then give other
    // numbers.
    other.replace(other.find("seed 7"), 6, "seed 8");
    auto third = Replay(other);
    EXPECT_NE(first.out, third.out);
}

TEST_F(OrbTextReplay, ExpectingTheSameTranscriptSucceedsQuietly) {
    auto played = Replay(kWalk);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The transcript of one run becomes the expected file of the next, and a match prints nothing
    // at all.
    dir.Write("w.expected", played.out);
    auto run = Replay(kWalk, {"--expect", (dir / "w.expected").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST_F(OrbTextReplay, AnExpectedTranscriptWithWindowsLineEndsIsTheSame) {
    auto played = Replay(kWalk);
    std::string crlf;
    // Every \n becomes \r\n; the comparison treats them alike.
    for (char c : played.out)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    dir.Write("w.expected", crlf);
    auto run = Replay(kWalk, {"--expect", (dir / "w.expected").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(OrbTextReplay, TheFirstDifferenceIsShownWithItsLineAndStep) {
    auto played = Replay(kWalk);
    std::string expected = played.out;
    expected.replace(expected.find("│ вокруг"), std::string("│ вокруг").size(), "│ вокруг маяка");
    dir.Write("w.expected", expected);
    auto run = Replay(kWalk, {"--expect", (dir / "w.expected").string()});
    EXPECT_EQ(run.exitCode, 1);
    size_t line = 1;
    // The expected line number is 1 plus the count of \n before the changed text.
    for (size_t i = 0; i < expected.find("│ вокруг маяка"); ++i)
        line += expected[i] == '\n';
    EXPECT_TRUE(Has(run.err, "строка " + std::to_string(line) + ":\n")) << run.err;
    EXPECT_TRUE(Has(run.err, "  после шага: enter смотреть\n")) << run.err;
    EXPECT_TRUE(Has(run.err, "  ожидалось: │ вокруг маяка\n")) << run.err;
    EXPECT_TRUE(Has(run.err, "  получено:  │ вокруг\n")) << run.err;
}

TEST_F(OrbTextReplay, ATranscriptThatEndsTooEarlyIsADifference) {
    auto played = Replay(kWalk);
    // The expected text stops just before the act Взять step.
    std::string shorter = played.out.substr(0, played.out.find("> act Взять"));
    dir.Write("w.expected", shorter);
    auto run = Replay(kWalk, {"--expect", (dir / "w.expected").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "  ожидалось: (конец текста)\n  получено:  > act Взять\n")) << run.err;
}

TEST_F(OrbTextReplay, AStepTheGameDoesNotOfferIsShownAsRefused) {
    // Steps the game does not offer are written as refused, and the replay still exits 0.
    auto run = Replay("orb-walkthrough 1 g.gam\nseed 1\n  answer А\nact Улететь\nselect Меч\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "> act Улететь\n< refused text=\"Нет такого действия.\"\n"))
        << run.out;
    EXPECT_TRUE(Has(run.out, "> select Меч\n< refused text=\"Нет такого предмета.\"\n")) << run.out;
}

TEST_F(OrbTextReplay, AnswersAStepDidNotUseDoNotSpillIntoTheNext) {
    // answer лишний follows act Взять, which asks nothing, so it is dropped. The input of act
    // Спросить then gets no answer, and the text between the brackets stays empty.
    auto run = Replay("orb-walkthrough 1 g.gam\n  answer А\nact Взять\n  answer лишний\n"
                      "act Спросить\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "│ Ответ: []")) << run.out;
}

TEST_F(OrbTextReplay, UnreadableWalkthroughsAreRefusedWithTheirLine) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"act Взять\n", "w.walk:1: нет первой строки"},
        {"", "w.walk:0: нет первой строки"},
        {"orb-walkthrough 2 g.gam\n", "w.walk:1: прохождение записано в версии 2"},
        {"orb-walkthrough 1 g.gam\n# шаги\nact Взять\nprance\n",
         "w.walk:4: не читается шаг: prance"},
        {"orb-walkthrough 1 g.gam\nchoose один\n", "w.walk:2: не читается ответ"},
        {"orb-walkthrough 1 g.gam\ntick -1\n", "w.walk:2: не читается шаг"},
        {"orb-walkthrough 1 g.gam\nact\n", "w.walk:2: не читается шаг"},
        {"orb-walkthrough 1 g.gam\nact Взять\nseed 3\n", "w.walk:3: seed"},
        {"orb-walkthrough 1 g.gam\nseed -3\n", "w.walk:2: seed"},
    };
    // Each error starts with the full path of w.walk and a line number, 0 for an empty file. A
    // seed after a step is refused, and so is a negative one. The exit status is 2 with nothing on
    // stdout.
    for (const Case& c : cases) {
        auto run = Replay(c.text);
        EXPECT_EQ(run.exitCode, 2) << c.text;
        EXPECT_TRUE(Has(run.err, (dir / c.error).string())) << c.text << run.err;
        EXPECT_EQ(run.out, "") << c.text;
    }
}

TEST_F(OrbTextReplay, MissingFilesAreReported) {
    auto noWalk = RunProgram(ORB_TEXT_PATH,
                             {"--replay", (dir / "none.walk").string(), (dir / "g.gam").string()});
    EXPECT_EQ(noWalk.exitCode, 2);
    EXPECT_TRUE(Has(noWalk.err, "Нельзя прочитать файл")) << noWalk.err;
    // Replay writes w.walk, and the call below reuses that file to reach the missing game, so this
    // order matters.
    auto noExpected = Replay(kWalk, {"--expect", (dir / "none.expected").string()});
    EXPECT_EQ(noExpected.exitCode, 2);
    auto noGame = RunProgram(ORB_TEXT_PATH,
                             {"--replay", (dir / "w.walk").string(), (dir / "none.gam").string()});
    // A game that cannot be opened gives exit 1, not the usage status 2.
    EXPECT_EQ(noGame.exitCode, 1);
}

TEST_F(OrbTextReplay, TheMachineModeGivesEventsAndTheStateAfterEachStep) {
    auto run =
        Replay("orb-walkthrough 1 g.gam\nseed 1\n  answer Маша\nenter смотреть\n", {"--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "{\"type\":\"step\",\"line\":4,\"text\":\"enter смотреть\"}\n"
                             "{\"type\":\"state\",\"location\":\"Начало\",\"main\":\"Старт\","
                             "\"extra\":\"Привет, Маша\\r\\nвокруг\\r\\n\""))
        << run.out;
}

TEST_F(OrbTextReplay, ExpectWithoutReplayIsAUsageError) {
    // --expect alone is a usage error.
    auto run = RunProgram(ORB_TEXT_PATH, {"--expect", "x.expected", (dir / "g.gam").string()});
    EXPECT_EQ(run.exitCode, 2);
}

} // namespace
