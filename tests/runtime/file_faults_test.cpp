// The player's files when the disk fails: every system call of saving a
// game, loading one and opening a game file is made to fail in turn. A save
// leaves the old or the new file, never a mix; a failure is reported once;
// the running game goes on as it was; no temporary file stays.
#include "support/failure_points.h"
#include "world/play_fixture.h"

namespace orb {
namespace {

using testing_support::FailurePoint;
using testing_support::FailurePointsOf;
using testing_support::PlayTest;
using testing_support::RunWithFault;
using testing_support::TemporaryFilesIn;

class PlayerFileFaults : public PlayTest {
protected:
    void SetUp() override {
        Play({{"Начало",
               "",
               "x = 1\n$big = '" + std::string(20000, 'z') + "'",
               {{"Ещё", "x = x + 1\npl 'ход ' & x"}, {"Другая", "goto 'Зал'"}}},
              {"Зал", "", "p 'зал'"}});
    }

    std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const auto& message : frontend.Messages())
            texts.push_back(message.text);
        return texts;
    }
};

TEST_F(PlayerFileFaults, EveryFailingCallOfASaveKeepsTheOldSaveAndIsReportedOnce) {
    std::filesystem::path file = dir / "x.sav";
    engine.WriteSavedGame(file);
    const std::string before = dir.Read("x.sav");
    Act(1);
    engine.WriteSavedGame(file);
    const std::string after = dir.Read("x.sav");
    std::vector<FailurePoint> points = FailurePointsOf([&] { engine.WriteSavedGame(file); });
    ASSERT_GE(points.size(), 15u);

    for (const FailurePoint& point : points) {
        SCOPED_TRACE(point.Describe());
        dir.Write("x.sav", before);
        frontend.Clear();
        bool saved = false;
        RunWithFault(point, [&] { saved = engine.WriteSavedGame(file); });
        EXPECT_TRUE(saved || !point.ShortTransfer());
        EXPECT_EQ(dir.Read("x.sav"), saved ? after : before);
        EXPECT_EQ(MessageTexts(), saved ? std::vector<std::string>{}
                                        : std::vector<std::string>{"Нельзя сохранить игру!"});
        EXPECT_EQ(TemporaryFilesIn(dir.path()), std::vector<std::string>{});
    }
    // The game went on through all of it.
    Act(1);
    EXPECT_EQ(Eval("x"), "i:3");
    EXPECT_TRUE(engine.WriteSavedGame(file));
}

TEST_F(PlayerFileFaults, EveryFailingReadOfALoadKeepsTheRunningGameAndIsReportedOnce) {
    std::filesystem::path file = dir / "x.sav";
    Act(1);
    ASSERT_TRUE(engine.WriteSavedGame(file));
    Act(1);
    std::vector<FailurePoint> points = FailurePointsOf([&] { engine.LoadGame(file); });
    ASSERT_FALSE(points.empty());

    for (const FailurePoint& point : points) {
        SCOPED_TRACE(point.Describe());
        Run("x = 7");
        frontend.Clear();
        bool loaded = false;
        RunWithFault(point, [&] { loaded = engine.LoadGame(file); });
        EXPECT_TRUE(loaded || !point.ShortTransfer());
        EXPECT_EQ(Eval("x"), loaded ? "i:2" : "i:7");
        EXPECT_EQ(MessageTexts(), loaded ? std::vector<std::string>{}
                                         : std::vector<std::string>{"Нельзя загрузить игру!"});
    }
}

TEST_F(PlayerFileFaults, EveryFailingReadOfAGameFileKeepsTheRunningGameAndIsReportedOnce) {
    Act(2);
    std::vector<FailurePoint> points =
        FailurePointsOf([&] { engine.LoadGameTable(gamePath.string()); });
    ASSERT_FALSE(points.empty());
    for (const FailurePoint& point : points) {
        SCOPED_TRACE(point.Describe());
        Act(2);
        frontend.Clear();
        bool opened = false;
        RunWithFault(point, [&] { opened = engine.OpenGameFile(gamePath.string()); });
        EXPECT_TRUE(opened || !point.ShortTransfer());
        EXPECT_EQ(Location(), opened ? "Начало" : "Зал");
        EXPECT_EQ(MessageTexts().size(), opened ? 0u : 1u);
    }
}

} // namespace
} // namespace orb
