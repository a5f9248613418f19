/*
 * Runs orb-text --dump on small games and checks stdout, stderr and the exit status. A readable
 * game gets its full text layout, a damaged file gets the open-file error, and a missing game path
 * gets the usage error.
 */
#include "support/game_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::MakeGame;
using testing_support::RunProgram;
using testing_support::TempDir;

TEST(OrbTextDump, PrintsTheDecodedLocationTable) {
    TempDir dir;
    gamefile::GameFile game = MakeGame({
        {"Начало", "Первая строка\nвторая", "x = 1", {{"Идти", "goto 'Дом'"}}},
        {"Дом", "", "", {}},
    });
    ASSERT_TRUE(gamefile::WriteGameFile(dir / "g.gam", game));

    auto run = RunProgram(ORB_TEXT_PATH, {"--dump", (dir / "g.gam").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Empty parts print as —, a location without actions has no action lines, and each location
    // ends with an empty line.
    EXPECT_EQ(run.out, "Файл: " + (dir / "g.gam").string() +
                           "\n"
                           "Локаций: 2\n"
                           "Пароль: нет\n"
                           "    Объявления: —\n"
                           "\n"
                           "Локация 1: Начало\n"
                           "    Описание:\n"
                           "        Первая строка\n"
                           "        вторая\n"
                           "    При посещении:\n"
                           "        x = 1\n"
                           "    Действие 1 «Идти»:\n"
                           "        goto 'Дом'\n"
                           "\n"
                           "Локация 2: Дом\n"
                           "    Описание: —\n"
                           "    При посещении: —\n"
                           "\n");
}

TEST(OrbTextDump, RefusesADamagedFileWithThePlayersMessage) {
    TempDir dir;
    // A short file that is not a valid game: nothing goes to stdout, and the error names the path.
    std::string path = dir.Write("bad.gam", "2\r\nIj\r\n").string();
    auto run = RunProgram(ORB_TEXT_PATH, {"--dump", path});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Нельзя открыть файл \"" + path + "\"!"), std::string::npos) << run.err;
}

TEST(OrbTextDump, WithoutAGameSaysSo) {
    auto run = RunProgram(ORB_TEXT_PATH, {"--dump"});
    // No game path is a usage error: exit 2 and a pointer to --help.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "orb-text: Не указан файл игры.\nПодробнее: orb-text --help\n");
}

} // namespace
