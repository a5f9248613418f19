// orb-text on a terminal, typed at as a player types: the line can be
// edited, what was entered comes back with the Up arrow, the game's timer
// output does not eat the line being typed, and numbers the lists do not
// have are answered plainly.
#include "support/game_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/terminal_run.h"

#include <gtest/gtest.h>

namespace {

using testing_support::MakeGame;
using testing_support::TempDir;
using testing_support::TerminalRun;

const std::string kUp = "\x1b[A";
const std::string kLeft = "\x1b[D";

class OrbTextTerminal : public ::testing::Test {
protected:
    OrbTextTerminal() {
        gamefile::WriteGameFile(
            dir / "g.gam", MakeGame({{"Начало",
                                      "Старт",
                                      "$USERCOM = 'эхо'\n$COUNTER = 'часы'",
                                      {{"Сказать", "pl 'сказано'"}}},
                                     {"эхо", "", "pl 'набрано: ' + $USRTXT"},
                                     {"часы", "", "if тик = 1: pl 'тик-так'\nтик = тик + 1"}}));
    }

    std::unique_ptr<TerminalRun> Play(const std::string& delay = "100000") {
        auto run = std::make_unique<TerminalRun>(
            ORB_TEXT_PATH, std::vector<std::string>{(dir / "g.gam").string()},
            std::vector<std::string>{"TERM=xterm", "LANG=C.UTF-8", "ORB_DELAY=" + delay});
        EXPECT_TRUE(run->WaitFor("> ")) << run->Output();
        return run;
    }

    TempDir dir;
};

TEST_F(OrbTextTerminal, TheLineCanBeEditedAndTheHistoryComesBack) {
    auto run = Play();
    run->Type("смотрть" + kLeft + kLeft + "е\r");
    EXPECT_TRUE(run->WaitFor("набрано: смотреть")) << run->Output();
    run->Type("1\r");
    EXPECT_TRUE(run->WaitFor("сказано")) << run->Output();
    run->Type(kUp + kUp + "\r"); // two back: the command before the action
    EXPECT_TRUE(run->WaitFor("набрано: смотреть")) << run->Output();
    run->Type("/выход\r");
    EXPECT_EQ(run->Finish(), 0) << run->Output();
}

TEST_F(OrbTextTerminal, TheTimersOutputLeavesTheLineBeingTyped) {
    auto run = Play("150");
    run->Type("сло");
    EXPECT_TRUE(run->WaitFor("тик-так")) << run->Output();
    run->Type("во\r");
    EXPECT_TRUE(run->WaitFor("набрано: слово")) << run->Output();
    run->Type("/выход\r");
    EXPECT_EQ(run->Finish(), 0) << run->Output();
}

TEST_F(OrbTextTerminal, ANumberTheListsDoNotHaveIsAnswered) {
    auto run = Play();
    run->Type("7\r");
    EXPECT_TRUE(run->WaitFor("Нет действия с номером 7.")) << run->Output();
    run->Type("/выбрать 3\r");
    EXPECT_TRUE(run->WaitFor("Нет предмета с номером 3.")) << run->Output();
    run->Type("/выход\r");
    EXPECT_EQ(run->Finish(), 0) << run->Output();
}

TEST_F(OrbTextTerminal, WithoutATerminalLinesAreReadAsTheyCome) {
    auto played = testing_support::RunProgram(ORB_TEXT_PATH, {(dir / "g.gam").string()},
                                              "0\n" + kUp + "\n/выход\n");
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("Нет действия с номером 0."), std::string::npos) << played.out;
    // A pipe has no arrow keys: what came is the command line's text.
    EXPECT_NE(played.out.find("набрано: " + kUp), std::string::npos) << played.out;
}

} // namespace
