/*
 * Drives orb-text against one game, in --json machine mode through commands on stdin and in
 * interactive mode through typed lines. The fixture writes a start location with a typed command
 * and four actions (input, menu, wait with rand, division by zero), plus two menu targets. Json
 * puts --json in front and the game path at the end of the options. Lines splits the output so
 * JSON events compare one per line.
 */
#include "support/game_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testing_support::MakeGame;
using testing_support::RunProgram;
using testing_support::TempDir;

// Splits on '\n' only, so a '\r' would stay at the end of a line; a last line without '\n' is
// kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class OrbTextPlay : public ::testing::Test {
protected:
    OrbTextPlay() {
        gamefile::GameFile game = MakeGame({
            {"Начало",
             "Старт",
             "cmd 'смотреть': pl 'вокруг'",
             {{"Спросить", "$имя = input('Имя?')\npl 'Привет, ' + $имя"},
              {"Меню", "$m[0] = 'Один:one' & $m[1] = 'Два:two' & menu 'm'"},
              {"Ждать", "wait 5 & pl rand(1, 100)"},
              {"Ошибка", "x = 1/0"}}},
            {"one", "", "pl 'один'"},
            {"two", "", "pl 'два'"},
        });
        gamefile::WriteGameFile(dir / "g.gam", game);
    }

    testing_support::ProgramRun Json(const std::string& commands,
                                     std::vector<std::string> options = {"--no-sleep"}) {
        options.insert(options.begin(), "--json");
        options.push_back((dir / "g.gam").string());
        return RunProgram(ORB_TEXT_PATH, options, commands);
    }

    TempDir dir;
};

TEST_F(OrbTextPlay, JsonModeAnswersDialogsAndReportsEvents) {
    auto run = Json("answer Маша\nact 1\nchoose 2\nact 2\nact 4\nenter смотреть\nstate\nquit\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Three events come before any command. The answer command only queues a reply, so the input
    // event follows its ok and comes with act 1. choose 2 picks Два, whose location prints два.
    // Division by zero gives script_error code 11, yet act still ends with ok.
    std::vector<std::string> expected = {
        R"({"type":"picture","file":""})",
        R"({"type":"sound","op":"close all","file":""})",
        R"({"type":"ready"})",
        R"({"type":"ok","command":"answer"})",
        R"({"type":"input","prompt":"Имя?","title":"ORB","default":"","answer":"Маша"})",
        R"({"type":"ok","command":"act"})",
        R"({"type":"ok","command":"choose"})",
        R"({"type":"menu","items":["Один","Два"],"chosen":2})",
        R"({"type":"ok","command":"act"})",
        R"({"type":"script_error","code":11,"text":"Деление на 0!\r\nЛокация: \"Начало\"\r\nНомер ошибки: 11"})",
        R"({"type":"ok","command":"act"})",
        R"({"type":"ok","command":"enter"})",
        R"({"type":"state","location":"Начало","main":"Старт","extra":"Привет, Маша\r\nдва\r\nвокруг\r\n","actions":["Спросить","Меню","Ждать","Ошибка"],"objects":[],"selected_object":0,"command_line":"","save_enabled":true})",
        R"({"type":"ok","command":"state"})",
        R"({"type":"ok","command":"quit"})",
    };
    EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(OrbTextPlay, ASeedMakesRunsRepeatable) {
    // The seed fixes rand, so both outputs match. The 5 ms wait is still reported as an event
    // under --no-sleep.
    auto first = Json("act 3\nstate\n", {"--no-sleep", "--seed", "42"});
    auto second = Json("act 3\nstate\n", {"--no-sleep", "--seed", "42"});
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out.find(R"({"type":"wait","ms":5})"), std::string::npos);
}

TEST_F(OrbTextPlay, UnreadableCommandsAreReported) {
    auto run = Json("act x\nfly away\ntick -1\nquit\n");
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3], R"({"type":"bad_command","text":"act x"})");
    EXPECT_EQ(lines[4], R"({"type":"bad_command","text":"fly away"})");
    EXPECT_EQ(lines[5], R"({"type":"bad_command","text":"tick -1"})");
}

TEST_F(OrbTextPlay, NumbersTheListsDoNotHaveAreErrors) {
    auto run = Json("act 99\nact 0\nselect 1\nselect 0\nquit\n");
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[3], R"({"type":"error","command":"act","text":"Нет действия с номером 99."})");
    EXPECT_EQ(lines[4], R"({"type":"error","command":"act","text":"Нет действия с номером 0."})");
    EXPECT_EQ(lines[5],
              R"({"type":"error","command":"select","text":"Нет предмета с номером 1."})");
    // The game has no objects, so select 1 fails, while select 0 is accepted.
    EXPECT_EQ(lines[6], R"({"type":"ok","command":"select"})");
}

TEST_F(OrbTextPlay, DialogsOfTheStartAreAnsweredInAdvance) {
    gamefile::WriteGameFile(
        dir / "start.gam",
        MakeGame({{"Начало",
                   "",
                   "$имя = input('Как вас зовут?')\n$m[0] = 'Север:n' & $m[1] = 'Юг:s'\n"
                   "menu 'm'\npl 'Привет, ' + $имя",
                   {}},
                  {"n", "", "pl 'на север'"},
                  {"s", "", "pl 'на юг'"}}));
    // --answer and --choose answer the dialogs of the start location's code before any command is
    // read.
    auto run = RunProgram(
        ORB_TEXT_PATH,
        {"--json", "--answer", "Маша", "--choose", "2", (dir / "start.gam").string()}, "state\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string out = run.out;
    EXPECT_NE(out.find(R"("prompt":"Как вас зовут?","title":"ORB","default":"","answer":"Маша")"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(R"({"type":"menu","items":["Север","Юг"],"chosen":2})"), std::string::npos);
    // The text of the chosen location comes before the greeting that the start code prints after
    // its menu.
    EXPECT_NE(out.find(R"("extra":"на юг\r\nПривет, Маша\r\n")"), std::string::npos) << out;
    // Outside the machine mode the terminal asks instead.
    EXPECT_EQ(RunProgram(ORB_TEXT_PATH, {"--answer", "x", (dir / "start.gam").string()}).exitCode,
              2);
}

TEST_F(OrbTextPlay, AGameThatCannotBeOpenedEndsTheRun) {
    std::string bad = dir.Write("bad.gam", "x").string();
    auto run = RunProgram(ORB_TEXT_PATH, {"--json", bad}, "state\n");
    // Only the error message event is written; ready never appears.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(Lines(run.out),
              std::vector<std::string>{
                  R"({"type":"message","title":"Ошибка","text":"Нельзя открыть файл \")" + bad +
                  R"(\"!","icon":"error"})"});
}

TEST_F(OrbTextPlay, InteractivePlayShowsPanesAndActions) {
    // Types action 1, the name its input asks for, a game command, and the quit command.
    auto run = RunProgram(ORB_TEXT_PATH, {(dir / "g.gam").string()}, "1\nЛена\nсмотреть\n/выход\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Старт"), std::string::npos);
    EXPECT_NE(run.out.find("  1. Спросить"), std::string::npos);
    // Game text is shown after "│ ", and actions as numbered lines.
    EXPECT_NE(run.out.find("│ Привет, Лена"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("│ вокруг"), std::string::npos);
}

} // namespace
