#include "gamefile/cp1251.h"
#include "player/runtime/engine.h"
#include "support/game_builder.h"
#include "support/recording_frontend.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

using testing_support::MakeGame;
using testing_support::RecordingFrontend;
using testing_support::TempDir;
using namespace gamefile::literals;

class EngineLoadTest : public ::testing::Test {
protected:
    TempDir dir;
    RecordingFrontend frontend;
    Engine engine{frontend};
};

TEST_F(EngineLoadTest, LoadsTheLocationTableAndTheGlobals) {
    gamefile::GameFile game = MakeGame({{"Начало", "Текст", "", {}}, {"Дом", "", "", {}}}, "pw");
    game.declarations = "Sub X\r\nEnd Sub";
    ASSERT_TRUE(gamefile::WriteGameFile(dir / "игра.gam", game));

    std::string path = (dir / "игра.gam").string();
    ASSERT_TRUE(engine.LoadGameTable(path));
    EXPECT_TRUE(engine.HasGame());
    EXPECT_EQ(engine.Game().locations, game.locations);
    EXPECT_EQ(engine.Game().declarations, game.declarations);
    EXPECT_EQ(engine.Game().codedPassword, game.codedPassword);
    EXPECT_EQ(engine.Game().filePath, path);
    EXPECT_EQ(engine.Game().folder, dir.path());
    EXPECT_TRUE(frontend.Messages().empty());
}

TEST_F(EngineLoadTest, StripsTheQuotesOfACommandLinePath) {
    ASSERT_TRUE(gamefile::WriteGameFile(dir / "a b.gam", MakeGame({{"Начало", "", "", {}}})));
    EXPECT_TRUE(engine.LoadGameTable("\"" + (dir / "a b.gam").string() + "\""));
    EXPECT_EQ(engine.Game().filePath, (dir / "a b.gam").string());
}

TEST_F(EngineLoadTest, AFailedOpenIsReportedAndChangesNothing) {
    ASSERT_TRUE(gamefile::WriteGameFile(dir / "good.gam", MakeGame({{"Начало", "x", "", {}}})));
    ASSERT_TRUE(engine.LoadGameTable((dir / "good.gam").string()));
    dir.Write("bad.gam", "3\r\nIj\r\n");

    std::string bad = (dir / "bad.gam").string();
    EXPECT_FALSE(engine.LoadGameTable(bad));
    auto messages = frontend.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Нельзя открыть файл \"" + bad + "\"!");
    EXPECT_EQ(messages[0].title, "Ошибка");
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(engine.Game().filePath, (dir / "good.gam").string());
    EXPECT_EQ(engine.Game().locations.at(0).description, "x");
}

TEST_F(EngineLoadTest, AMissingFileIsReportedLikeADamagedOne) {
    EXPECT_FALSE(engine.LoadGameTable((dir / "none.gam").string()));
    EXPECT_FALSE(engine.HasGame());
    ASSERT_EQ(frontend.Messages().size(), 1u);
    EXPECT_EQ(frontend.Messages()[0].title, "Ошибка");
}

TEST_F(EngineLoadTest, OnlyThePlayersMovesSinceTheLastSaveOrLoadAreProgressAtRisk) {
    ASSERT_TRUE(gamefile::WriteGameFile(
        dir / "игра.gam", MakeGame({{"Начало", "", "$COUNTER = 'тик'", {{"Шаг", "n = n + 1"}}},
                                    {"тик", "", "t = t + 1", {}}})));
    ASSERT_TRUE(engine.OpenGameFile((dir / "игра.gam").string()));
    engine.TimerTick();
    EXPECT_FALSE(engine.HasUnsavedProgress());
    engine.ChooseAction(0);
    EXPECT_TRUE(engine.HasUnsavedProgress());
    ASSERT_TRUE(engine.WriteSavedGame(dir / "запись.sav"));
    EXPECT_FALSE(engine.HasUnsavedProgress());
    engine.SetCommandLine("что-то");
    engine.SubmitCommandLine();
    EXPECT_TRUE(engine.HasUnsavedProgress());
    ASSERT_TRUE(engine.LoadGame(dir / "запись.sav"));
    EXPECT_FALSE(engine.HasUnsavedProgress());
    engine.ChooseAction(0);
    engine.StartNewGame();
    EXPECT_FALSE(engine.HasUnsavedProgress());
}

TEST_F(EngineLoadTest, AGameStartedFromADamagedSaveStartsFromItsStartLocation) {
    ASSERT_TRUE(gamefile::WriteGameFile(dir / "игра.gam",
                                        MakeGame({{"Начало", "Вход.", "", {{"Шаг", "n = 1"}}}})));
    ASSERT_TRUE(engine.LoadGameTable((dir / "игра.gam").string()));
    dir.Write("плохая.sav", "ORBSAVEDGAME\r\n");
    EXPECT_FALSE(engine.StartFromSavedGame(dir / "плохая.sav"));
    EXPECT_EQ(frontend.Messages().at(0).text, "Нельзя загрузить игру!");
    EXPECT_EQ(engine.world().mainPane.Text(), "Вход."_cp);
    EXPECT_EQ(engine.world().actions.Count(), 1);
}

} // namespace
} // namespace orb
