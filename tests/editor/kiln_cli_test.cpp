#include "gamefile/cp1251.h"
#include "gamefile/game_file.h"
#include "support/game_builder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::MakeGame;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::TempDir;

ProgramRun Kiln(const std::vector<std::string>& args) {
    return RunProgram(KILN_PATH, args);
}

class KilnCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = (dir / "игра.gam").string();
        ASSERT_TRUE(gamefile::WriteGameFile(
            game, MakeGame({{"Начало", "Две\nстроки", "", {{"Идти", "goto 'Сад'"}}},
                            {"Сад", "", "p 'сад'", {}}})));
        locked = (dir / "locked.gam").string();
        ASSERT_TRUE(gamefile::WriteGameFile(locked, MakeGame({{"Начало", "", "", {}}}, "ключ")));
    }

    TempDir dir;
    std::string game;
    std::string locked;
};

TEST_F(KilnCliTest, ExportsToExactlyTheGivenPathSilently) {
    for (const char* option : {"--export-text", "--export-scribe"}) {
        std::string out = (dir / (std::string(option) + "-out")).string();
        ProgramRun run = Kiln({option, game, out});
        EXPECT_EQ(run.exitCode, 0) << option << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(std::filesystem::exists(out)) << option;
    }
    std::string scribe = dir.Read("--export-scribe-out");
    EXPECT_TRUE(
        scribe.starts_with(gamefile::Cp1251FromUtf8("#Начало\r\n*PL 'Две'\r\n*P 'строки'\r\n")));
    std::string text = dir.Read("--export-text-out");
    EXPECT_TRUE(text.starts_with(gamefile::Cp1251FromUtf8("Название локации: Начало\r\n")));
}

TEST_F(KilnCliTest, ImportsAScribeTextIntoAGameWithoutPassword) {
    dir.Write("in.txt", gamefile::Cp1251FromUtf8("#Начало\r\n  p 1\r\n-\r\n#Сад\r\n-\r\n"));
    std::string out = (dir / "out.gam").string();
    ProgramRun run = Kiln({"--import-scribe", (dir / "in.txt").string(), out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    gamefile::GameFileResult read = gamefile::ReadGameFile(out);
    ASSERT_TRUE(read.game);
    EXPECT_EQ(read.game->Password(), "No");
    ASSERT_EQ(read.game->locations.size(), 2u);
    EXPECT_EQ(read.game->locations[0].visit, "p 1\r\n");
    EXPECT_EQ(read.game->locations[1].name, "\xD1\xE0\xE4"); // "Сад"
}

TEST_F(KilnCliTest, AnImportThatFailsWritesNothing) {
    for (const char* text : {"no blocks here\r\n", "#Open\r\np 1\r\n", "#A\r\n-\r\n#B\r\n"}) {
        dir.Write("in.txt", text);
        std::string out = (dir / "out.gam").string();
        ProgramRun run = Kiln({"--import-scribe", (dir / "in.txt").string(), out});
        EXPECT_EQ(run.exitCode, 1) << text;
        EXPECT_EQ(run.err, "Ошибка при конвертации файла!\n") << text;
        EXPECT_FALSE(std::filesystem::exists(out)) << text;
    }
}

TEST_F(KilnCliTest, PrintsTheStatistics) {
    ProgramRun run = Kiln({"--stats", game});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Квест содержит 2 локаци(ю/й/и).\n"
                       "Из них локаций, не содержащих текст описания: 1.\n"
                       "Локаций, не имеющих кода обработки события \"Посещение\": 1.\n"
                       "Среднее число базовых действий на 1 локацию: 1.\n"
                       "Базовых действий, не имеющих кода обработки события \"Выбор\": 0.\n"
                       "Максимальный размер локации: 25 байт(а).\n"
                       "Средний размер локации: 16 байт(а).\n"
                       "Все локации квеста занимают: 32 байт(а).\n");
}

TEST_F(KilnCliTest, AGameWithAPasswordNeedsTheRightOne) {
    ProgramRun missing = Kiln({"--stats", locked});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("--password"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");

    ProgramRun wrong = Kiln({"--stats", locked, "--password", "КЛЮЧ"});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("Неверный пароль"), std::string::npos) << wrong.err;

    ProgramRun right = Kiln({"--password", "ключ", "--stats", locked});
    EXPECT_EQ(right.exitCode, 0) << right.err;
    EXPECT_TRUE(right.out.starts_with("Квест содержит 1 локаци(ю/й/и).\n"));
}

TEST_F(KilnCliTest, FailuresPrintTheEditorsMessages) {
    dir.Write("bad.gam", "7\r\nIj\r\n");
    for (const std::string& path : {(dir / "bad.gam").string(), (dir / "none.gam").string()}) {
        ProgramRun run = Kiln({"--export-text", path, (dir / "out.txt").string()});
        EXPECT_EQ(run.exitCode, 1) << path;
        EXPECT_EQ(run.err, "Ошибка при загрузке квеста!\n") << path;
    }
    ProgramRun run = Kiln({"--export-scribe", game, (dir / "no" / "out.txt").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Ошибка при сохранении квеста!\n");
}

TEST_F(KilnCliTest, TheCheckFailsOnlyOnErrors) {
    std::string notes = (dir / "notes.gam").string();
    ASSERT_TRUE(gamefile::WriteGameFile(
        notes, MakeGame({{"Начало", "", "goto $куда", {}}, {"Сад", "", "", {}}})));
    ProgramRun clean = Kiln({"--check", notes});
    EXPECT_EQ(clean.exitCode, 0) << clean.err;
    EXPECT_EQ(clean.out, "Начало (посещение, строка 1): замечание: goto: имя локации вычисляется "
                         "(\"$куда\"), переименование локации его не исправит\n"
                         "Сад: замечание: сюда не ведёт ни один переход, пункт меню или счётчик\n");

    std::string faulty = (dir / "faulty.gam").string();
    ASSERT_TRUE(
        gamefile::WriteGameFile(faulty, MakeGame({{"Начало", "", "if a:\ngoto 'Лес'", {}}})));
    ProgramRun run = Kiln({"--check", faulty});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Начало (посещение, строка 1): ошибка: if: Многострочные формы операторов "
                       "должны завершаться словом [end]!\n"
                       "Начало (посещение, строка 2): ошибка: goto: локации \"Лес\" нет\n");

    EXPECT_EQ(Kiln({"--check", game}).exitCode, 0);
    EXPECT_EQ(Kiln({"--check", locked}).exitCode, 2);
}

TEST_F(KilnCliTest, APasswordComesFromTheEnvironmentOrStandardInput) {
    // Neither shows in the list of processes, as --password does.
    ProgramRun fromEnvironment =
        RunProgram("/usr/bin/env", {"KILN_PASSWORD=ключ", KILN_PATH, "--stats", locked});
    EXPECT_EQ(fromEnvironment.exitCode, 0) << fromEnvironment.err;
    EXPECT_TRUE(fromEnvironment.out.starts_with("Квест содержит 1 локаци(ю/й/и).\n"));

    ProgramRun fromInput =
        RunProgram(KILN_PATH, {"--password-stdin", "--stats", locked}, "ключ\r\n");
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;

    ProgramRun wrongInput = RunProgram(KILN_PATH, {"--password-stdin", "--stats", locked}, "клю\n");
    EXPECT_EQ(wrongInput.exitCode, 2);
    EXPECT_NE(wrongInput.err.find("Неверный пароль"), std::string::npos) << wrongInput.err;

    // The option given on the command line is taken before the environment.
    ProgramRun both = RunProgram(
        "/usr/bin/env", {"KILN_PASSWORD=нет", KILN_PATH, "--password", "ключ", "--stats", locked});
    EXPECT_EQ(both.exitCode, 0) << both.err;
}

TEST_F(KilnCliTest, AWrongCommandLineIsRefusedWithItsReason) {
    std::vector<std::vector<std::string>> calls = {
        {"--stats"},         {"--stats", game, game},         {"--stats", game, "--export-text"},
        {"--unknown", game}, {"--stats", game, "--password"}, {"--password", "x", game},
    };
#ifndef KILN_HAS_WINDOWS
    // With its windows, kiln opens them for no argument or one game.
    calls.push_back({});
    calls.push_back({game});
#endif
    for (const auto& args : calls) {
        ProgramRun run = Kiln(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.starts_with("kiln: ")) << run.err;
        EXPECT_TRUE(run.err.ends_with("\nПодробнее: kiln --help\n")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
