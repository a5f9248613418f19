/*
 * Tests single statements of the game language through the PlayTest fixture. They cover appending
 * to a text in place, goto, xgoto and gosub, a missing script engine, exec in safe mode, sounds
 * and the play list, and pictures. They also check that file names stay inside the game's folder
 * and that DISABLESCROLL holds the caret. Each test plays a small game, runs statements with Run
 * and reads back panes, lists, values and recorded errors.
 */
#include "world/play_fixture.h"

namespace orb {
namespace {

using testing_support::PlayTest;

class StatementsTest : public PlayTest {};

// Run again and again, "$s = $s + x" appends in place; the results and the
// errors must be those of evaluating and assigning.
TEST_F(StatementsTest, GrowingATextGivesWhatEvaluatingAndAssigningGives) {
    Play({{"Начало", "", "$s = 'ab' & $t = 'xyz'"}});
    struct Step {
        const char* statement;
        const char* result;
        std::vector<int> errors;
    };
    const Step steps[] = {
        {"$s = $s + 'c'", "s:abc", {}},
        {"$s = $s + 'c'", "s:abcc", {}},
        {"$s = $s + mid($t, 2, 1)", "s:abccy", {}},
        {"$s = $s + $s", "s:abccyabccy", {}},
        {"$s = ($s & 5)", "s:abccyabccy5", {}},
        {"$s = $s + 5", "s:abccyabccy5", {kErrTypeMismatch, kErrTypeMismatch}},
        {"$s = $s + 5", "s:abccyabccy5", {kErrTypeMismatch, kErrTypeMismatch}},
        {"$s = $s + mid($t, 0, 1)", "s:abccyabccy5", {kErrInvalidCall, kErrTypeMismatch}},
        {"$n = $n + 'a'", "s:a", {}}, // a cell not yet written
        {"$n = $n + 'a'", "s:aa", {}},
        {"$N = $n + 'b'", "s:aab", {}},
        {"$n = $n + 'a'", "s:aaba", {}},
        {"$N = $n + 'b'", "s:aabab", {}}, // stored under the latest spelling
    };
    for (const Step& step : steps) {
        Run(step.statement);
        // The first two characters of each statement name its variable ("$s", "$n" or "$N"), so
        // Eval reads back the value just assigned.
        EXPECT_EQ(Eval(std::string(step.statement).substr(0, 2)), step.result) << step.statement;
        EXPECT_EQ(Errors(), step.errors) << step.statement;
    }
    // Variable names ignore case, and the stored name takes the spelling of the latest assignment.
    EXPECT_EQ(world().in.variables.Find("n")->name, "N");
}

TEST_F(StatementsTest, GrowingATextAsksForInputOncePerStep) {
    Play({{"Начало", "", ""}});
    for (const char* answer : {"a", "b", "c"}) {
        frontend.QueueAnswer(answer);
        Run("$s = $s + input('?')");
    }
    EXPECT_EQ(Eval("$s"), "s:abc");
    // The front end records one input request for each of the three runs.
    EXPECT_EQ(frontend.Describe("input").size(), 3u);
}

TEST_F(StatementsTest, GotoAndXgoto) {
    Play({{"Начало", "Старт", ""},
          {"Дом", "Дом <<1+1>>", "*p '!'", {{"Спать", "p 'z'"}, {"", ""}, {"Скрыто", ""}}}});
    // The name with blanks and other case still finds Дом, while curLocName keeps the text exactly
    // as given.
    Run("goto ' дом '");
    EXPECT_EQ(Location(), " дом "); // kept as given
    // "Дом 2!" is the description with <<1+1>> filled in, followed by the '!' that *p adds to the
    // main pane.
    EXPECT_EQ(Main(), "Дом 2!");
    EXPECT_EQ(Actions(), std::vector<std::string>{"Спать"});
    Run("goto 'Начало' & xgt 'Дом'"); // the chain stops after the move
    EXPECT_EQ(Main(), "Старт");
    // xgt keeps the main pane and runs the code, so '!' is added after "Старт".
    Run("xgt 'Дом'");
    EXPECT_EQ(Main(), "Старт!");
    // An unknown location reports an error and clears the actions. The main pane stays as it was,
    // yet the current name still becomes "Нигде".
    Run("gt 'Нигде'");
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoLocation});
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(Main(), "Старт!");
    EXPECT_EQ(Location(), "Нигде");
    Run("goto 5");
    EXPECT_EQ(Errors(), std::vector<int>{kErrNeedString});
}

// Going to the current location runs its code again, so n prints 1 and then 2. The main pane is
// rebuilt rather than added to.
TEST_F(StatementsTest, GotoTheCurrentLocationEntersItAgain) {
    Play({{"Начало", "Текст", "n = n + 1\np n", {{"Снова", "goto 'Начало'"}}}});
    Act(1);
    EXPECT_EQ(Extra(), "12");
    EXPECT_EQ(Main(), "Текст");
    EXPECT_EQ(Actions(), std::vector<std::string>{"Снова"});
}

// gosub runs a location's code without moving or showing its description. exit ends only the
// called code, and a missing location reports kErrNoLocation.
TEST_F(StatementsTest, Gosub) {
    Play({{"Начало", "", "gosub 'sub' & p 'после'\ngs 'exits'\np '.'\ngosub 'нет'"},
          {"sub", "не показывается", "p 'в подпрограмме'"},
          {"exits", "", "exit\np 'x'"}});
    EXPECT_EQ(Extra(), "в подпрограммепосле.");
    EXPECT_EQ(Location(), "Начало");
    EXPECT_EQ(Main(), "");
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoLocation});
}

// Without a script engine, call and eval each report kNoEngineError, and the code goes on.
TEST_F(StatementsTest, TheScriptEngineIsMissing) {
    Play({{"Начало", "", "call 'Hello(1)'\np eval('1+1')\np 'дальше'"}});
    EXPECT_EQ(Errors(),
              (std::vector<int>{NoScriptEngine::kNoEngineError, NoScriptEngine::kNoEngineError}));
    EXPECT_EQ(Extra(), "дальше");
}

// After Play, exec does nothing, so not even 1/0 is evaluated. Once safeMode is off, the name is
// resolved without regard to case.
TEST_F(StatementsTest, ExecIsIgnoredInSafeMode) {
    Play({{"Начало", "", "exec 1/0\nexec 'readme.txt'"}});
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(frontend.Describe("exec").empty());
    world().options.safeMode = false;
    dir.Write("readme.txt", "x");
    Run("exec 'README.TXT'");
    EXPECT_EQ(frontend.Describe("exec"), std::vector<std::string>{"file=readme.txt"});
}

// play finds the file whatever its case, but the play list keeps one entry with the spelling as
// written. isplay answers -1 for true and 0 for false.
TEST_F(StatementsTest, SoundsAndThePlayList) {
    dir.Write("music/Song.mid", "x");
    Play({{"Начало", "", "play 'MUSIC\\song.mid'\nplay 'music\\song.mid'"}});
    EXPECT_EQ(world().playList, "music\\song.mid|");
    EXPECT_EQ(frontend.Describe("sound").back(), "op=play; file=music/Song.mid");
    EXPECT_EQ(Eval("isplay('Music\\Song.MID')"), "i:-1");
    Run("close 'music\\song.mid'");
    EXPECT_EQ(world().playList, "");
    EXPECT_EQ(Eval("isplay('music\\song.mid')"), "i:0");
    Run("play 'missing.wav'");
    EXPECT_EQ(Errors(), std::vector<int>{kErrFileNotFound});
    EXPECT_EQ(world().playList, "missing.wav|"); // recorded all the same
    Run("close all");
    EXPECT_EQ(world().playList, "");
    Run("play 'x.wav' & close  all"); // two blanks: a file named "all"... as an expression
    EXPECT_EQ(Errors(), (std::vector<int>{kErrFileNotFound, kErrNeedString}));
}

// With noSound set, play records its entry without any error, and SaveGame and LoadGame keep the
// list without going through a dialog.
TEST_F(StatementsTest, SoundOffStillRecordsThePlayList) {
    Play({{"Начало", "", ""}});
    world().options.noSound = true;
    Run("play 'nothing.wav'");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(world().playList, "nothing.wav|");
    // ... and a saved game keeps it.
    engine.SaveGame(dir / "off.sav");
    EXPECT_EQ(world().playList, "nothing.wav|");
    Run("close all");
    ASSERT_TRUE(engine.LoadGame(dir / "off.sav"));
    EXPECT_EQ(world().playList, "nothing.wav|");
}

TEST_F(StatementsTest, Pictures) {
    dir.Write("pics/a.png", "x");
    Play({{"Начало", "", "view 'PICS\\A.PNG'\nview ''\nview 'none.png'"}});
    // An empty view and a missing file both reach the front end; only the missing file reports
    // kErrFileNotFound.
    EXPECT_EQ(frontend.Describe("picture"),
              (std::vector<std::string>{"file=", "file=pics/a.png", "file=", "file=none.png"}));
    EXPECT_EQ(Errors(), std::vector<int>{kErrFileNotFound});
}

// Each statement names a file outside the game's folder and reports kErrFileNotFound instead of
// reaching it.
TEST_F(StatementsTest, GameFilesStayInsideTheGamesFolder) {
    Play({{"Начало", "", ""}});
    for (const char* line : {"play '..\\x.wav'", "view 'C:\\x.png'", "savegame '/tmp/x.sav'",
                             "opengame '..\\..\\x.sav'", "openqst '\\x.gam'"}) {
        Run(line);
        EXPECT_EQ(Errors(), std::vector<int>{kErrFileNotFound}) << line;
    }
}

// With DISABLESCROLL set to 1, new text is still appended but the caret is no longer moved to the
// end.
TEST_F(StatementsTest, DisableScrollKeepsTheCaretAtTheStart) {
    Play({{"Начало", "", "p 'a'"}});
    EXPECT_TRUE(world().extraPane.CaretAtEnd());
    Run("DISABLESCROLL = 1 & p 'b'");
    EXPECT_FALSE(world().extraPane.CaretAtEnd());
    EXPECT_EQ(Extra(), "ab");
}

} // namespace
} // namespace orb
