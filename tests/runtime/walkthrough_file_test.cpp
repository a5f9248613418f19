// The walkthrough file as the recorder writes it and the replay reads it:
// real files in a fresh folder.
#include "gamefile/cp1251.h"
#include "player/runtime/walkthrough.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

using testing_support::TempDir;

std::vector<std::string> Cp(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* text : utf8)
        out.push_back(gamefile::Cp1251FromUtf8(text));
    return out;
}

TEST(WalkthroughFile, EveryStepIsInTheFileAsSoonAsItIsTaken) {
    TempDir dir;
    auto recorder = WalkthroughRecorder::Create(dir / "w.walk", "игра.gam", 42);
    ASSERT_TRUE(recorder);
    recorder->AnsweredText(gamefile::Cp1251FromUtf8("Маша"));
    recorder->ChoseAction(Cp({"Войти", "Взять"}), 1);
    recorder->AnsweredYesNo(false);
    EXPECT_EQ(dir.Read("w.walk"),
              "orb-walkthrough 1 игра.gam\nseed 42\n  answer Маша\nact Взять\n  no\n");
}

TEST(WalkthroughFile, WhatTheRecorderWritesReadsBackAsTheSameSteps) {
    TempDir dir;
    {
        auto recorder = WalkthroughRecorder::Create(dir / "w.walk", "игра.gam", 7);
        ASSERT_TRUE(recorder);
        recorder->Restarted(); // the recording's own start is no step
        std::vector<std::string> actions = Cp({"Ждать", "Ждать", "#тег", " пробел", "Идти"});
        recorder->ChoseAction(actions, 0);
        recorder->ChoseAction(actions, 1);
        recorder->ChoseAction(actions, 2);
        recorder->ChoseAction(actions, 3);
        recorder->ChoseAction(actions, 4);
        recorder->Ticked();
        recorder->Ticked();
        recorder->AnsweredText(std::nullopt); // a dialog of the second tick
        recorder->Ticked();
        recorder->Entered(gamefile::Cp1251FromUtf8("открыть дверь"));
        recorder->AnsweredText(gamefile::Cp1251FromUtf8("две\r\nстроки"));
        recorder->AnsweredYesNo(true);
        recorder->ChoseMenuItem(3);
        recorder->SelectedObject(Cp({"Ключ"}), 0);
        recorder->SelectedObject(Cp({"Ключ"}), -1);
        recorder->Restarted();
        recorder->Ticked(); // written when the recording ends
    }
    std::string text = dir.Read("w.walk");
    auto read = ReadWalkthrough(text);
    ASSERT_TRUE(std::holds_alternative<Walkthrough>(read)) << text;
    const Walkthrough& walk = std::get<Walkthrough>(read);
    EXPECT_EQ(walk.game, "игра.gam");
    EXPECT_EQ(walk.seed, 7u);
    std::vector<std::string> sources;
    for (const WalkthroughStep& step : walk.steps)
        sources.push_back(step.source);
    EXPECT_EQ(sources,
              (std::vector<std::string>{"act Ждать", "act #2", "act #3", "act #4", "act Идти",
                                        "tick 2", "tick 1", "enter открыть дверь", "select Ключ",
                                        "select", "restart", "tick 1"}));
    ASSERT_EQ(walk.steps[5].answers.size(), 1u);
    EXPECT_EQ(walk.steps[5].answers[0].text, std::nullopt);
    const auto& answers = walk.steps[7].answers;
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].text, "две  строки");
    EXPECT_EQ(answers[1].kind, DialogAnswer::Kind::YesNo);
    EXPECT_TRUE(answers[1].yes);
    EXPECT_EQ(answers[2].kind, DialogAnswer::Kind::Menu);
    EXPECT_EQ(answers[2].item, 3);
    EXPECT_EQ(walk.steps[1].number, 2);
    EXPECT_EQ(walk.steps[0].caption, "Ждать");
}

TEST(WalkthroughFile, AFolderThatCannotBeWrittenGivesNoRecorder) {
    TempDir dir;
    EXPECT_FALSE(WalkthroughRecorder::Create(dir / "нет" / "w.walk", "игра.gam", 1));
}

TEST(WalkthroughFile, HandWrittenFilesMayHaveAByteOrderMarkCrLfAndIndents) {
    auto read = ReadWalkthrough("\xEF\xBB\xBF# комментарий\r\norb-walkthrough 1 a b.gam\r\n"
                                "\t  act Идти\r\n    yes\r\n");
    ASSERT_TRUE(std::holds_alternative<Walkthrough>(read));
    const Walkthrough& walk = std::get<Walkthrough>(read);
    EXPECT_EQ(walk.game, "a b.gam");
    EXPECT_FALSE(walk.seed);
    ASSERT_EQ(walk.steps.size(), 1u);
    EXPECT_EQ(walk.steps[0].caption, "Идти");
    ASSERT_EQ(walk.steps[0].answers.size(), 1u);
    EXPECT_TRUE(walk.steps[0].answers[0].yes);
}

} // namespace
} // namespace orb
