// Playing small games in tests: a game is written from a few locations (texts
// in UTF-8, "\n" for line breaks), opened in an engine with a recording front
// end, and its panes, lists and reports read back in UTF-8.
#pragma once

#include "gamefile/cp1251.h"
#include "player/language/evaluator.h"
#include "player/runtime/engine.h"
#include "player/world/statements.h"
#include "support/describe_value.h"
#include "support/game_builder.h"
#include "support/recording_frontend.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace testing_support {

// "\r\n" of the engine's texts as "\n".
inline std::string Lf(std::string_view cp1251) {
    std::string out;
    for (char c : gamefile::Utf8FromCp1251(cp1251)) {
        if (c != '\r') out += c;
    }
    return out;
}

class PlayTest : public ::testing::Test {
protected:
    PlayTest() : engine(frontend) {
        frontend.Attach(engine);
        engine.world().in.random = orb::RandomSource(1);
    }

    // Writes the game and opens it; the first location should be "Начало".
    void Play(std::initializer_list<LocationSpec> locations) {
        gamePath = dir / "game.gam";
        ASSERT_TRUE(gamefile::WriteGameFile(gamePath, MakeGame(locations)));
        ASSERT_TRUE(engine.OpenGameFile(gamePath.string()));
    }

    orb::World& world() { return engine.world(); }
    std::string Main() { return Lf(world().mainPane.Text()); }
    std::string Extra() { return Lf(world().extraPane.Text()); }
    std::string Location() { return gamefile::Utf8FromCp1251(world().curLocName); }
    std::vector<std::string> Actions() { return Utf8(world().actions.captions); }
    std::vector<std::string> Objects() { return Utf8(world().objects.items); }
    std::vector<int> Errors() { return frontend.TakeErrors(); }

    void Act(int number) { engine.ChooseAction(number - 1); }
    void Enter(std::string_view utf8) {
        engine.SetCommandLine(gamefile::Cp1251FromUtf8(utf8));
        engine.SubmitCommandLine();
    }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            engine.TimerTick();
    }
    // Runs one statement line as the command mode "#" does.
    void Run(std::string_view utf8) {
        orb::Flow flow;
        orb::RunStatement(world(), gamefile::Cp1251FromUtf8(utf8), flow);
    }
    // The value of an expression, described as in the language tests.
    std::string Eval(std::string_view utf8) {
        return Describe(orb::Evaluate(world().in, gamefile::Cp1251FromUtf8(utf8)));
    }

    static std::vector<std::string> Utf8(const std::vector<std::string>& cp1251) {
        std::vector<std::string> out;
        for (const std::string& s : cp1251)
            out.push_back(gamefile::Utf8FromCp1251(s));
        return out;
    }

    TempDir dir;
    std::filesystem::path gamePath;
    RecordingFrontend frontend;
    orb::Engine engine;
};

} // namespace testing_support
