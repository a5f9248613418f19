#include "world/play_fixture.h"

namespace orb {
namespace {

using testing_support::PlayTest;

class StatementsTest : public PlayTest {};

TEST_F(StatementsTest, OutputToBothPanes) {
    Play({{"Начало", "Описание", "p 'a'\npl 'b'\nnl\np 1+1\n*p 'c'\n*pl 'd'\n*nl\n*p 'e'"}});
    EXPECT_EQ(Extra(), "ab\n\n2");
    EXPECT_EQ(Main(), "Описаниеcd\n\ne");
}

TEST_F(StatementsTest, ClearingPanesAndTheScreen) {
    Play({{"Начало", "Описание", "p 'x'\nclear\np 'y'\n*clr\n*p 'z'\nact 'a': p 1"}});
    EXPECT_EQ(Extra(), "y");
    EXPECT_EQ(Main(), "z");
    world().commandLine = "typed";
    Run("addobj 'key' & cls");
    EXPECT_EQ(Extra(), "");
    EXPECT_EQ(Main(), "");
    EXPECT_EQ(world().commandLine, "");
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(Objects(), std::vector<std::string>{"key"}); // the inventory stays
    world().commandLine = "typed";
    Run("cmdclr");
    EXPECT_EQ(world().commandLine, "");
}

TEST_F(StatementsTest, BareExpressionsAndAssignments) {
    Play({{"Начало", "", "2*3\n'Привет'\nx = 5\nx\na<=b\n$s = 'q'"}});
    EXPECT_EQ(Main(), "6\nПривет\n5\n");
    // "a<=b" holds an "=": an assignment to "a<", which is no name.
    EXPECT_EQ(Errors(), std::vector<int>{kErrBadName});
    EXPECT_EQ(Eval("$s"), "s:q");
}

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
        EXPECT_EQ(Eval(std::string(step.statement).substr(0, 2)), step.result) << step.statement;
        EXPECT_EQ(Errors(), step.errors) << step.statement;
    }
    EXPECT_EQ(world().in.variables.Find("n")->name, "N");
}

TEST_F(StatementsTest, GrowingATextAsksForInputOncePerStep) {
    Play({{"Начало", "", ""}});
    for (const char* answer : {"a", "b", "c"}) {
        frontend.QueueAnswer(answer);
        Run("$s = $s + input('?')");
    }
    EXPECT_EQ(Eval("$s"), "s:abc");
    EXPECT_EQ(frontend.Describe("input").size(), 3u);
}

TEST_F(StatementsTest, CommentsAndChains) {
    struct Case {
        const char* line;
        const char* printed;
    };
    const Case cases[] = {
        {"! p 'x' & p 'y'", ""},
        {"p 'x' & ! p 'y'", "x"},
        {"p 'x&y'", "x&y"},
        {"p 'a' & 'b'", "a"}, // 'b' is a statement of its own: printed in the main pane
        {"p ('a' & 'b')", "ab"},
        {"& p 'after an empty part'", "after an empty part"},
        {"p 'a' & jump 'x' & p 'b'", "a"},
        {"p 'a' & exit & p 'b'", "a"},
    };
    for (const Case& c : cases) {
        Play({{"Начало", "", c.line}});
        EXPECT_EQ(Extra(), c.printed) << c.line;
    }
    Errors();
    Play({{"Начало", "", "p 'a' & 'b'"}});
    EXPECT_EQ(Main(), "b\n");
}

TEST_F(StatementsTest, AChainStopsWhenTheGameMoves) {
    Play({{"Начало", "", "p 'a' & goto 'room' & p 'b'"}, {"room", "", ""}});
    EXPECT_EQ(Extra(), "a");
    EXPECT_EQ(Location(), "room");
}

TEST_F(StatementsTest, ActionsAddedAndDeleted) {
    Play({{"Начало", "",
           "act 'Осмотреться': p 1\nact 'осмотреться': p 2\nact 'Взять': addobj 'меч' & p 'взят'\n"
           "act 'Третье': p 3"}});
    EXPECT_EQ(Actions(), (std::vector<std::string>{"Осмотреться", "Взять", "Третье"}));
    Act(1);
    EXPECT_EQ(Extra(), "1");
    Act(2);
    EXPECT_EQ(Objects(), std::vector<std::string>{"меч"});
    EXPECT_EQ(Extra(), "1взят");
    Run("del act 'ОСМОТРЕТЬСЯ'");
    EXPECT_EQ(Actions(), (std::vector<std::string>{"Взять", "Третье"}));
    Act(2);
    EXPECT_EQ(Extra(), "1взят3");
    Run("delact 'нет такого'");
    Run("cla");
    EXPECT_TRUE(Actions().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(StatementsTest, CaptionsAreBuiltWhenAddedAndCodeReadWhenChosen) {
    Play({{"Начало", "", "$x = 'ключ'\nact 'Взять ' + $x: addobj $x\n$x = 'нож'"}});
    EXPECT_EQ(Actions(), std::vector<std::string>{"Взять ключ"});
    Act(1);
    EXPECT_EQ(Objects(), std::vector<std::string>{"нож"});
}

TEST_F(StatementsTest, AtMostTwentyActions) {
    Play({{"Начало", "", ":a\ni = i + 1\nact 'a' & i: p i\nif i < 20: jump 'a'"}});
    EXPECT_EQ(Actions().size(), 20u);
    Run("act 'a1': p 'again'");
    EXPECT_TRUE(Errors().empty());
    Run("act 'новое': p 0");
    EXPECT_EQ(Errors(), std::vector<int>{kErrCannotAddAction});
    EXPECT_EQ(Actions().size(), 20u);
}

TEST_F(StatementsTest, ActionErrors) {
    Play({{"Начало", "", ""}});
    Run("act 'x' p 1");
    Run("act 5: p 1");
    Run("delact 5");
    EXPECT_EQ(Errors(), (std::vector<int>{kErrNoColon, kErrNeedString, kErrNeedString}));
    EXPECT_TRUE(Actions().empty());
}

TEST_F(StatementsTest, Inventory) {
    Play({{"Начало", "", "addobj 'Меч'\nadd obj 'Меч'\naddobj 'б'\naddobj 'а'\naddobj ''"}});
    EXPECT_EQ(Objects(), (std::vector<std::string>{"Меч", "Меч", "б", "а", ""}));
    EXPECT_EQ(Eval("countobj"), "i:5");
    EXPECT_EQ(Eval("obj('МЕЧ')"), "i:-1");
    EXPECT_EQ(Eval("obj('Ме')"), "i:0");
    Run("delobj 'меч'");
    EXPECT_EQ(Objects(), (std::vector<std::string>{"Меч", "б", "а", ""}));
    engine.SelectObject(1);
    EXPECT_EQ(Eval("$selobj"), "s:б");
    Run("unselect");
    EXPECT_EQ(Eval("$selobj"), "s:");
    Run("del obj 'нет'");
    Run("addobj 1");
    EXPECT_EQ(Errors(), std::vector<int>{kErrNeedString});
    Run("killobj");
    EXPECT_TRUE(Objects().empty());
}

TEST_F(StatementsTest, KillVarAndKillAll) {
    Play({{"Начало", "", "x = 1\naddobj 'a'\nkillvar"}});
    EXPECT_EQ(Eval("x"), "i:0");
    EXPECT_EQ(Eval("$orbver"), "s:3.0.0");
    EXPECT_EQ(Objects(), std::vector<std::string>{"a"});
    Run("x = 2 & killall");
    EXPECT_EQ(Eval("x"), "i:0");
    EXPECT_TRUE(Objects().empty());
}

TEST_F(StatementsTest, SetLetAndCopyarr) {
    Play({{"Начало", "", "set a = 1\nLET $b[2] = 'x'\ncopyarr 'c:b'"}});
    EXPECT_EQ(Eval("a"), "i:1");
    EXPECT_EQ(Eval("$c[2]"), "s:x");
    Run("set 1");
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoEquals});
}

TEST_F(StatementsTest, GotoAndXgoto) {
    Play({{"Начало", "Старт", ""},
          {"Дом", "Дом <<1+1>>", "*p '!'", {{"Спать", "p 'z'"}, {"", ""}, {"Скрыто", ""}}}});
    Run("goto ' дом '");
    EXPECT_EQ(Location(), " дом "); // kept as given
    EXPECT_EQ(Main(), "Дом 2!");
    EXPECT_EQ(Actions(), std::vector<std::string>{"Спать"});
    Run("goto 'Начало' & xgt 'Дом'"); // the chain stops after the move
    EXPECT_EQ(Main(), "Старт");
    Run("xgt 'Дом'");
    EXPECT_EQ(Main(), "Старт!");
    Run("gt 'Нигде'");
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoLocation});
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(Main(), "Старт!");
    EXPECT_EQ(Location(), "Нигде");
    Run("goto 5");
    EXPECT_EQ(Errors(), std::vector<int>{kErrNeedString});
}

TEST_F(StatementsTest, GotoTheCurrentLocationEntersItAgain) {
    Play({{"Начало", "Текст", "n = n + 1\np n", {{"Снова", "goto 'Начало'"}}}});
    Act(1);
    EXPECT_EQ(Extra(), "12");
    EXPECT_EQ(Main(), "Текст");
    EXPECT_EQ(Actions(), std::vector<std::string>{"Снова"});
}

TEST_F(StatementsTest, Gosub) {
    Play({{"Начало", "", "gosub 'sub' & p 'после'\ngs 'exits'\np '.'\ngosub 'нет'"},
          {"sub", "не показывается", "p 'в подпрограмме'"},
          {"exits", "", "exit\np 'x'"}});
    EXPECT_EQ(Extra(), "в подпрограммепосле.");
    EXPECT_EQ(Location(), "Начало");
    EXPECT_EQ(Main(), "");
    EXPECT_EQ(Errors(), std::vector<int>{kErrNoLocation});
}

TEST_F(StatementsTest, MessageBox) {
    Play({{"Начало", "", "msg 'Привет' & msg 5"}});
    auto messages = frontend.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Привет");
    EXPECT_EQ(messages[0].title, "Info");
    EXPECT_EQ(messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages[1].text, "5");
}

TEST_F(StatementsTest, MenuRunsTheChosenLocationInsideTheStatement) {
    frontend.QueueMenuChoice(2);
    Play({{"Начало", "", "$m[0] = 'Взять:take'\n$m[1] = 'Уйти:leave'\nmenu 'm'\np '|после'"},
          {"take", "", "p 'взял'"},
          {"leave", "", "p 'ушёл'"}});
    EXPECT_EQ(Extra(), "ушёл|после");
    EXPECT_EQ(frontend.Describe("menu"), std::vector<std::string>{"items=[Взять|Уйти]; chosen=2"});
    EXPECT_EQ(Location(), "Начало");
}

TEST_F(StatementsTest, MenuSpellingsStopsAndErrors) {
    Play({{"Начало", "", "$m[0] = 'a:x'\n$m[1] = ''\n$m[2] = 'c:x'"}, {"x", "", "p 'x'"}});
    frontend.QueueMenuChoice(1);
    Run("menu '$m'");
    EXPECT_EQ(Extra(), "x");
    EXPECT_EQ(frontend.Describe("menu"), std::vector<std::string>{"items=[a]; chosen=1"});
    Run("menu 'm'"); // dismissed: nothing runs
    EXPECT_EQ(Extra(), "x");
    Run("$bad[0] = 'no colon' & menu 'bad'");
    Run("$lost[0] = 'a:nowhere'");
    frontend.QueueMenuChoice(1);
    Run("menu 'lost'");
    Run("menu 5");
    EXPECT_EQ(Errors(), (std::vector<int>{kErrNoColon, kErrNoLocation, kErrNeedString}));
}

TEST_F(StatementsTest, InputBox) {
    frontend.QueueAnswer(gamefile::Cp1251FromUtf8("Маша"));
    Play({{"Начало", "", "$name = input('Как вас зовут?')\np $name\np input('Ещё?')"}});
    EXPECT_EQ(Extra(), "Маша");
    EXPECT_EQ(frontend.Describe("input"),
              (std::vector<std::string>{"prompt=Как вас зовут?; title=ORB; default=; answer=Маша",
                                        "prompt=Ещё?; title=ORB; default=; answer=null"}));
}

TEST_F(StatementsTest, WaitTakesANumber) {
    Play({{"Начало", "", "wait 10\nwait '20'\nwait 'abc'\nwait 0\nwait -5"}});
    EXPECT_EQ(frontend.Describe("wait"), (std::vector<std::string>{"ms=10", "ms=0", "ms=0"}));
    EXPECT_EQ(Errors(), (std::vector<int>{kErrNeedNumber, kErrTypeMismatch}));
}

TEST_F(StatementsTest, SavingCanBeSwitchedOffAndOn) {
    Play({{"Начало", "", "", {{"Запретить", "nosave"}}}});
    Act(1);
    EXPECT_FALSE(world().saveEnabled);
    Run("save");
    EXPECT_TRUE(world().saveEnabled);
    Run("nosave");
    engine.StartNewGame();
    EXPECT_TRUE(world().saveEnabled);
}

TEST_F(StatementsTest, Fighting) {
    Play({{"Начало", "",
           "$HNAME = 'Герой'\nHHEALTH = 10\nHHIT = 3\nHDEFENSE = 2\n"
           "$ENAME = 'Волк'\nEHEALTH = 0\nEHIT = 1\nEDEFENSE = 10\nfighting\np 'после'"}});
    EXPECT_EQ(Extra(), "после");
    EXPECT_EQ(Eval("EHEALTH"), "i:0");
    EXPECT_EQ(frontend.Describe("fight").size(), 1u);
    EXPECT_EQ(Eval("HHIT"), "i:3"); // attack and defence stay
}

TEST_F(StatementsTest, TheScriptEngineIsMissing) {
    Play({{"Начало", "", "call 'Hello(1)'\np eval('1+1')\np 'дальше'"}});
    EXPECT_EQ(Errors(),
              (std::vector<int>{NoScriptEngine::kNoEngineError, NoScriptEngine::kNoEngineError}));
    EXPECT_EQ(Extra(), "дальше");
}

TEST_F(StatementsTest, ExecIsIgnoredInSafeMode) {
    Play({{"Начало", "", "exec 1/0\nexec 'readme.txt'"}});
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(frontend.Describe("exec").empty());
    world().options.safeMode = false;
    dir.Write("readme.txt", "x");
    Run("exec 'README.TXT'");
    EXPECT_EQ(frontend.Describe("exec"), std::vector<std::string>{"file=readme.txt"});
}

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
    EXPECT_EQ(frontend.Describe("picture"),
              (std::vector<std::string>{"file=", "file=pics/a.png", "file=", "file=none.png"}));
    EXPECT_EQ(Errors(), std::vector<int>{kErrFileNotFound});
}

TEST_F(StatementsTest, GameFilesStayInsideTheGamesFolder) {
    Play({{"Начало", "", ""}});
    for (const char* line : {"play '..\\x.wav'", "view 'C:\\x.png'", "savegame '/tmp/x.sav'",
                             "opengame '..\\..\\x.sav'", "openqst '\\x.gam'"}) {
        Run(line);
        EXPECT_EQ(Errors(), std::vector<int>{kErrFileNotFound}) << line;
    }
}

TEST_F(StatementsTest, Refint) {
    Play({{"Начало", "", "$FNAME = 'Arial'\nFSIZE = 14\nFCOLOR = rgb(255, 0, 0)\nrefint"}});
    EXPECT_EQ(frontend.Describe("styling"),
              std::vector<std::string>{"font=Arial; size=14; fore_color=255; back_color=0"});
}

TEST_F(StatementsTest, DisableScrollKeepsTheCaretAtTheStart) {
    Play({{"Начало", "", "p 'a'"}});
    EXPECT_TRUE(world().extraPane.CaretAtEnd());
    Run("DISABLESCROLL = 1 & p 'b'");
    EXPECT_FALSE(world().extraPane.CaretAtEnd());
    EXPECT_EQ(Extra(), "ab");
}

} // namespace
} // namespace orb
