/*
 * Tests how the engine works with a script engine, using FakeScriptEngine in place of a real one.
 * The fake records the objects handed to it and keeps the one named ORB as its host. It throws on
 * declarations that hold "syntax error", answers "Twice(21)" itself and passes other expressions
 * back to the host. "call" statements run the lines registered for them through host->ExecStat,
 * and unknown ones raise 438. ScriptHostTest gives the engine this fake and opens games built from
 * locations, plus declaration code.
 */
#include "world/play_fixture.h"

#include <map>

namespace orb {
namespace {

// A script engine for tests: "call X" runs the statements registered for X
// (in UTF-8) through the ORB object, as a game's declarations would.
class FakeScriptEngine : public ScriptEngine {
public:
    // Reset forgets the host pointer and the objects, and counts how many times a new game asked
    // for it.
    void Reset() override {
        host = nullptr;
        objects.clear();
        ++resets;
    }
    // Only the object named ORB becomes the host through which Eval and ExecuteStatement reach the
    // language.
    void AddObject(const std::string& name, ScriptHostObject* object) override {
        objects.push_back(name);
        if (name == "ORB") host = object;
    }
    void AddCode(const std::string& code) override {
        if (code.find("syntax error") != std::string::npos) {
            // The error text is given in CP1251, the encoding in which the engine shows it.
            throw ScriptEngineFailure{gamefile::Cp1251FromUtf8("Ожидается оператор")};
        }
    }
    Value Eval(const std::string& expression) override {
        if (expression == "Twice(21)") return Value::Integer(42);
        // Any other expression goes back to the game's language through the host, so eval('2+3')
        // gives 5.
        return host->Eval(expression);
    }
    void ExecuteStatement(const std::string& statement) override {
        auto it = procedures.find(statement);
        // A statement with no registered lines raises 438, which the engine reports as a script
        // error with that number.
        if (it == procedures.end()) Raise(438);
        for (const std::string& line : it->second)
            host->ExecStat(gamefile::Cp1251FromUtf8(line));
    }

    // Keyed by the whole statement text the engine passes in, such as "call Hello(1)".
    std::map<std::string, std::vector<std::string>> procedures;
    ScriptHostObject* host = nullptr;
    std::vector<std::string> objects;
    int resets = 0;
};

class ScriptHostTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves into the Engine, so tests can inspect the
    // fake for as long as engine lives.
    ScriptHostTest() {
        auto scripts = std::make_unique<FakeScriptEngine>();
        engine_ = scripts.get();
        engine = std::make_unique<Engine>(frontend, std::move(scripts));
        frontend.Attach(*engine);
    }

    void Play(std::initializer_list<testing_support::LocationSpec> locations,
              const std::string& declarations = "") {
        gamefile::GameFile game = testing_support::MakeGame(locations);
        // The declarations are the game's script code; the "syntax error" text makes the fake
        // throw on them.
        game.declarations = declarations;
        ASSERT_TRUE(gamefile::WriteGameFile(dir / "g.gam", game));
        ASSERT_TRUE(engine->OpenGameFile((dir / "g.gam").string()));
    }
    std::string Extra() { return testing_support::Lf(engine->world().extraPane.Text()); }

    testing_support::TempDir dir;
    testing_support::RecordingFrontend frontend;
    FakeScriptEngine* engine_ = nullptr;
    std::unique_ptr<Engine> engine;
};

TEST_F(ScriptHostTest, ANewGameGivesTheEngineItsObjects) {
    Play({{"Начало", "", ""}});
    EXPECT_EQ(engine_->resets, 1);
    // The objects are expected in this exact order, with ORB first.
    EXPECT_EQ(engine_->objects, (std::vector<std::string>{"ORB", "Screen", "MainForm", "TxtMain",
                                                          "TxtUser", "Objects", "Actions",
                                                          "UsrText", "BtnOK", "ImgForm", "Image"}));
    EXPECT_NE(engine_->host, nullptr);
}

TEST_F(ScriptHostTest, ADeclarationErrorIsShownAndTheGameStarts) {
    Play({{"Начало", "", "p 'началось'"}}, "syntax error here");
    auto messages = frontend.Messages();
    ASSERT_EQ(messages.size(), 1u);
    // The failure text is quoted inside the message, and the location's code still runs
    // afterwards.
    EXPECT_EQ(messages[0].text, "Ошибка в VBScript: \"Ожидается оператор\"");
    EXPECT_EQ(messages[0].title, "Ошибка");
    EXPECT_EQ(Extra(), "началось");
}

TEST_F(ScriptHostTest, ExecStatAndEvalReachTheLanguage) {
    engine_->procedures["call Hello(1)"] = {"pl 'из VBScript'"};
    Play({{"Начало", "", "$имя = 'Вася'\ncall 'Hello(1)'\np eval('2+3') & p eval('$имя')"}});
    EXPECT_EQ(Extra(), "из VBScript\n5Вася");
    EXPECT_EQ(testing_support::Describe(engine->world().Eval("2+3")), "i:5");
    // Division by zero gives an empty value and reports its error number.
    EXPECT_EQ(testing_support::Describe(engine->world().Eval("1/0")), "empty");
    EXPECT_EQ(frontend.TakeErrors(), std::vector<int>{kErrDivisionByZero});
}

// exit inside a procedure ends only the line run by ExecStat, so the calling code carries on with
// no error recorded.
TEST_F(ScriptHostTest, ExitInsideExecStatDoesNotEndTheCallingCode) {
    engine_->procedures["call Stop"] = {"exit", "jump 'nowhere'"};
    Play({{"Начало", "", "call 'Stop'\np 'дальше'"}});
    EXPECT_EQ(Extra(), "дальше");
    EXPECT_TRUE(frontend.TakeErrors().empty());
}

// A goto run through ExecStat moves to Дом and ends the calling code, so 'не должно' is never
// printed.
TEST_F(ScriptHostTest, GotoInsideExecStatStopsTheCallingCode) {
    engine_->procedures["call Go"] = {"goto 'Дом'"};
    Play({{"Начало", "", "call 'Go'\np 'не должно'"}, {"Дом", "Дом", "p 'дома'"}});
    EXPECT_EQ(Extra(), "дома");
    EXPECT_EQ(gamefile::Utf8FromCp1251(engine->world().curLocName), "Дом");
}

TEST_F(ScriptHostTest, EngineErrorsAreScriptErrorsWithTheirNumber) {
    // The missing procedure reports 438 and the code goes on, while Twice(21) is answered by the
    // fake engine itself.
    Play({{"Начало", "", "call 'Missing'\np eval('Twice(21)')"}});
    EXPECT_EQ(frontend.TakeErrors(), std::vector<int>{438});
    EXPECT_EQ(Extra(), "42");
}

} // namespace
} // namespace orb
