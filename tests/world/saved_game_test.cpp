/*
 * Tests saving and loading a running game: a full round trip, the file's line layout, the save and
 * load hooks, refused or damaged files, the extension the dialog adds, the savegame and opengame
 * statements, and the sound play list. SavedGameTest drives the engine's dialogs by queuing a file
 * path in the recording front end before each call. Some tests build files directly with
 * CaptureState and SerializeSavedGame, then alter the bytes to reach the loader's failure paths.
 */
#include "gamefile/coding.h"
#include "gamefile/text_lines.h"
#include "player/runtime/saved_game.h"
#include "world/play_fixture.h"

namespace orb {
namespace {

using testing_support::PlayTest;

class SavedGameTest : public PlayTest {
protected:
    // The path must be queued before the engine asks for it, because the recording front end
    // answers the save dialog from its queue.
    void Save(const std::string& name) {
        frontend.QueueFilePath(dir / name);
        engine.SaveGameWithDialog();
    }
    bool Load(const std::string& name) {
        frontend.QueueFilePath(dir / name);
        return engine.LoadGameWithDialog();
    }
    // Splitting on CR LF leaves an empty last element after the final CR LF, which
    // TheLayoutLineByLine counts as a line.
    std::vector<std::string> SavedLines(const std::string& name) {
        std::string bytes = dir.Read(name);
        std::vector<std::string> lines;
        for (std::string_view line : gamefile::SplitCrLf(bytes))
            lines.emplace_back(line);
        return lines;
    }
};

constexpr const char* kGame = "Начало";

TEST_F(SavedGameTest, RoundTripOfTheWholeState) {
    Play({{kGame,
           "Две\nстроки",
           "",
           {{"Играть", "pl 'много'\nnl\naddobj 'ключ' & addobj 'меч'\n"
                       "act 'Своё': p 'своё'\nx[2] = 7\n$s[1] = input('?')\ngoto 'Зал'"}}},
          {"Зал", "Зал <<x[2]>>", "cmd 'x': p 1\nact 'Назад': goto 'Начало'"}});
    // The answer for input('?') holds a CR LF, so the round trip also shows that a line break
    // inside a stored string survives.
    frontend.QueueAnswer(gamefile::Cp1251FromUtf8("раз\r\ndva"));
    Act(1);
    engine.SelectObject(1);
    engine.SetCommandLine("typed");
    Run("$COUNTER = 'Зал' & nosave & save");
    Save("one.sav");

    // The state is captured before StartNewGame wipes the world, so the loaded state can be
    // compared with it field by field.
    SavedState before = CaptureState(world());
    engine.StartNewGame();
    ASSERT_TRUE(Load("one.sav"));
    SavedState after = CaptureState(world());
    EXPECT_EQ(after.mainText, before.mainText);
    EXPECT_EQ(after.extraText, before.extraText);
    EXPECT_EQ(after.location, before.location);
    EXPECT_EQ(after.captions, before.captions);
    EXPECT_EQ(after.codes, before.codes);
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.selectedObject, 1);
    EXPECT_EQ(after.commandLine, "typed");
    ASSERT_EQ(after.variables.size(), before.variables.size());
    for (size_t i = 0; i < after.variables.size(); ++i) {
        EXPECT_EQ(after.variables[i].first, before.variables[i].first);
        EXPECT_EQ(after.variables[i].second.name, before.variables[i].second.name);
        EXPECT_EQ(after.variables[i].second.numbers, before.variables[i].second.numbers);
        EXPECT_EQ(after.variables[i].second.strings, before.variables[i].second.strings);
    }
    EXPECT_EQ(Location(), "Зал");
    // The restored main pane still shows Зал's description with x[2] = 7 filled in.
    EXPECT_EQ(Main(), "Зал 7");
    EXPECT_EQ(Eval("$s[1]"), "s:раз\r\ndva");
    EXPECT_TRUE(Errors().empty());
}

// Reads a saved file back line by line to pin down where each part of the state sits.
TEST_F(SavedGameTest, TheLayoutLineByLine) {
    Play({{kGame, "", "", {{"a", "p 1"}}}});
    Run("act 'b': p 2");
    Run("act 'c': p 3");
    Run("v[2] = 5 & $v[1] = 'x' & addobj 'o'");
    engine.SetCommandLine(gamefile::Cp1251FromUtf8("команда"));
    Save("layout.sav");
    std::vector<std::string> lines = SavedLines("layout.sav");
    EXPECT_EQ(lines[0], "ORBSAVEDGAME");
    EXPECT_EQ(lines[2], "-1");
    EXPECT_EQ(lines[3], gamefile::Cp1251FromUtf8("команда")); // not coded
    EXPECT_EQ(lines[6], gamefile::EncodeText(gamefile::Cp1251FromUtf8("Начало")));
    EXPECT_EQ(lines[7], "-1");
    EXPECT_EQ(lines[8], gamefile::EncodeText("a"));
    EXPECT_EQ(lines[9], gamefile::EncodeText("p 1"));
    EXPECT_EQ(lines[12], gamefile::EncodeText("c"));
    EXPECT_EQ(lines[14], ""); // seventeen empty pairs follow the three actions
    EXPECT_EQ(lines[47], "");
    EXPECT_EQ(lines[48], "2"); // v and ORBVER, in the order of their slots
    // v: slot, name, count 3, then the number and the text of each cell.
    EXPECT_EQ(lines[49], std::to_string('V'));
    EXPECT_EQ(lines[50], gamefile::EncodeText("v"));
    EXPECT_EQ(lines[51], "3");
    // Each cell writes its number and then its text; cell 0 holds the number 0 and no text.
    EXPECT_EQ(lines[52], gamefile::EncodeText("0"));
    EXPECT_EQ(lines[53], "");
    EXPECT_EQ(lines[54], gamefile::EncodeText("0"));
    EXPECT_EQ(lines[55], gamefile::EncodeText("x"));
    EXPECT_EQ(lines[56], gamefile::EncodeText("5"));
    EXPECT_EQ(lines[57], "");
    // The slot of ORBVER is checked as the sum of its upper-case letter codes: 79+82+66+86+69+82 =
    // 464.
    EXPECT_EQ(lines[58], std::to_string('O' + 'R' + 'B' + 'V' + 'E' + 'R'));
    EXPECT_EQ(lines[62], gamefile::EncodeText("3.0.0"));
    EXPECT_EQ(lines[63], gamefile::EncodeText("o")); // the inventory
    EXPECT_EQ(lines[64], "");                        // after the final CR LF
    EXPECT_EQ(lines.size(), 65u);
}

// ONGSAVE and ONGLOAD name locations that run as hooks around a save and a load.
TEST_F(SavedGameTest, HooksRunAroundSavingAndLoading) {
    Play({{kGame, "", "$ONGSAVE = 'onsave'\n$ONGLOAD = 'onload'"},
          {"onsave", "", "addobj 'из хука'"},
          {"onload", "", "p 'загружено'"}});
    Save("hooks.sav");
    // The save hook runs before the state is written, so the object it adds is also in the file
    // and returns after the load.
    EXPECT_EQ(Objects(), std::vector<std::string>{"из хука"});
    engine.StartNewGame();
    ASSERT_TRUE(Load("hooks.sav"));
    EXPECT_EQ(Objects(), std::vector<std::string>{"из хука"});
    // The load hook runs after the state is restored, so its text remains in the extra pane.
    EXPECT_EQ(Extra(), "загружено");
    Run("$ONGLOAD = 'нет такой'");
    Save("hooks.sav");
    ASSERT_TRUE(Load("hooks.sav"));
    EXPECT_TRUE(Errors().empty()); // an unknown hook is skipped silently
}

TEST_F(SavedGameTest, TheLocationsOwnCodeDoesNotRunOnLoad) {
    Play({{kGame, "Описание", "n = n + 1"}});
    Save("a.sav");
    ASSERT_TRUE(Load("a.sav"));
    // Loading restores n = 1 and the saved main pane without running "n = n + 1" again.
    EXPECT_EQ(Eval("n"), "i:1");
    EXPECT_EQ(Main(), "Описание");
}

// Four bad sources are tried: a missing file, a bad number, a refused slot and a cut-off file.
// After each failure the running game must be untouched.
TEST_F(SavedGameTest, AFailedLoadKeepsTheRunningGame) {
    Play({{kGame, "", "x = 42\naddobj 'a'\np 'живой'"}});
    dir.Write("damaged.sav", "ORBSAVEDGAME\r\n\r\nnot a number\r\n");
    std::string good = SerializeSavedGame(CaptureState(world()));
    std::string badSlot = good;
    // The first line holding a lone "1" is taken as a variable slot and replaced by 20000, which
    // the loader must refuse.
    badSlot.replace(badSlot.find("\r\n1\r\n") + 2, 1, "20000"); // V's first slot
    dir.Write("badslot.sav", badSlot);
    // Cutting the file in half makes it end in the middle of its fields.
    dir.Write("short.sav", good.substr(0, good.size() / 2));
    for (const char* name : {"missing.sav", "damaged.sav", "badslot.sav", "short.sav"}) {
        EXPECT_FALSE(Load(name)) << name;
        EXPECT_EQ(Eval("x"), "i:42") << name;
        EXPECT_EQ(Objects(), std::vector<std::string>{"a"}) << name;
        EXPECT_EQ(Extra(), "живой") << name;
    }
    auto messages = frontend.Messages();
    // Each failed load shows its own error message, giving four in all.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].text, "Нельзя загрузить игру!");
    EXPECT_EQ(messages[0].title, "Ошибка");
    EXPECT_EQ(messages[0].icon, MessageIcon::Error);
}

TEST_F(SavedGameTest, ACellCountTheFileHasNoRoomForIsRefused) {
    Play({{kGame, "", "$v[2] = 'c'"}});
    std::string good = SerializeSavedGame(CaptureState(world()));
    // The first lone "3" line is v's cell count; the +2 skips the CR LF before it to reach the
    // digit.
    size_t count = good.find("\r\n3\r\n") + 2; // v's element count
    auto withCount = [&](const std::string& number) {
        std::string bytes = good;
        bytes.replace(count, 1, number);
        return bytes;
    };
    // Three cells take at least 3 * 5 bytes: a digit and two CR LF each.
    struct Case {
        std::string bytes;
        bool loads;
    };
    // The file loads without its final CR LF, so the room check does not count a closing line
    // break.
    std::string exact = good.substr(0, good.size() - 2); // no final CR LF
    for (const Case& c : {Case{withCount("4"), false}, Case{withCount("1048576"), false},
                          Case{withCount("1048577"), false}, Case{withCount("-1"), false},
                          Case{exact, true}, Case{good, true}}) {
        // The byte count in the failure message tells the cases apart.
        EXPECT_EQ(ParseSavedGame(c.bytes).has_value(), c.loads) << c.bytes.size();
    }
}

// A path inside a folder that does not exist makes the save fail, and the earlier file must stay
// byte for byte the same.
TEST_F(SavedGameTest, AFailedSaveKeepsTheOldFile) {
    Play({{kGame, "", ""}});
    Save("keep.sav");
    std::string before = dir.Read("keep.sav");
    frontend.QueueFilePath(dir / "no-such-folder" / "x.sav");
    engine.SaveGameWithDialog();
    auto messages = frontend.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Нельзя сохранить игру!");
    EXPECT_EQ(dir.Read("keep.sav"), before);
}

// ".sav" is added unless the name already ends in ".sav" in lower case, so "upper.SAV" gets the
// extension a second time.
TEST_F(SavedGameTest, TheDialogAddsTheExtension) {
    Play({{kGame, "", ""}});
    Save("plain");
    Save("upper.SAV");
    Save("done.sav");
    EXPECT_TRUE(std::filesystem::exists(dir / "plain.sav"));
    EXPECT_TRUE(std::filesystem::exists(dir / "upper.SAV.sav"));
    EXPECT_TRUE(std::filesystem::exists(dir / "done.sav"));
    EXPECT_FALSE(std::filesystem::exists(dir / "done.sav.sav"));
    // An empty path stands for a cancelled dialog, which saves nothing and shows no message.
    frontend.QueueFilePath({}); // cancelled
    engine.SaveGameWithDialog();
    EXPECT_TRUE(frontend.Messages().empty());
}

// savegame and opengame resolve their names inside the game's folder, so 'SLOT1.SAV' finds the
// file saved as "slot1.sav".
TEST_F(SavedGameTest, StatementsSaveAndLoadInsideTheGamesFolder) {
    Play({{kGame,
           "",
           "",
           {{"save", "savegame 'slot1.sav'"}, {"load", "opengame 'SLOT1.SAV' & p 'нет'"}}}});
    Act(1);
    EXPECT_TRUE(std::filesystem::exists(dir / "slot1.sav"));
    Run("x = 1");
    Act(2); // the load ends the action's code
    // The load brings back x = 0 from before "x = 1". The empty extra pane shows that p 'нет'
    // never ran.
    EXPECT_EQ(Eval("x"), "i:0");
    EXPECT_EQ(Extra(), "");
    Run("opengame 'none.sav' & p 'дальше'");
    // opengame with a missing file does not end the code, so the next statement still prints.
    EXPECT_EQ(Extra(), "дальше");
}

TEST_F(SavedGameTest, OnlySoundsStillPlayingAreSaved) {
    dir.Write("a.wav", "x");
    dir.Write("b.wav", "x");
    Play({{kGame, "", "play 'a.wav' & play 'b.wav'"}});
    // Marking b.wav as finished leaves only a.wav to be written into the play list.
    frontend.SetPlaying(dir / "b.wav", false);
    Save("sounds.sav");
    EXPECT_EQ(world().playList, "a.wav|");
    frontend.Clear();
    ASSERT_TRUE(Load("sounds.sav"));
    // The load first closes every sound and then plays each entry of the restored list again.
    EXPECT_EQ(frontend.Describe("sound"),
              (std::vector<std::string>{"op=close all; file=", "op=play; file=a.wav"}));
}

TEST_F(SavedGameTest, PlayListsWrittenOnWindowsFindTheirFiles) {
    dir.Write("music/Theme.mid", "x");
    Play({{kGame, "", ""}});
    SavedState state = CaptureState(world());
    // Absolute Windows entries are matched to files inside the game's folder through the tail of
    // their path.
    state.playList = "c:\\games\\quest\\music\\theme.mid|c:\\gone.wav|";
    dir.Write("windows.sav", SerializeSavedGame(state));
    ASSERT_TRUE(Load("windows.sav"));
    // The last sound operation is the play of the found file, so the entry for c:\gone.wav is not
    // played after it.
    EXPECT_EQ(frontend.Describe("sound").back(), "op=play; file=music/Theme.mid");
}

TEST_F(SavedGameTest, ControlCodesInTextsNeverBreakTheLines) {
    // The codes 18 and 15 would be coded as CR LF.
    Play({{kGame, "", ""}});
    world().commandLine.clear();
    world().extraPane.Replace("a\x12\x0F"
                              "b");
    Run("$s = 'x' & n = 7");
    Save("codes.sav");
    ASSERT_TRUE(Load("codes.sav"));
    // After the round trip the code 18 is gone while 15 is kept.
    EXPECT_EQ(world().extraPane.Text(), "a\x0F"
                                        "b");
    EXPECT_EQ(Eval("n"), "i:7");
}

TEST_F(SavedGameTest, TheSignatureIsNotChecked) {
    Play({{kGame, "", "x = 3"}});
    std::string bytes = SerializeSavedGame(CaptureState(world()));
    // The twelve bytes "ORBSAVEDGAME" are replaced by a nine-letter word, and the file still
    // loads.
    bytes.replace(0, 12, "SOMETHING");
    dir.Write("other.sav", bytes);
    Run("x = 0");
    ASSERT_TRUE(Load("other.sav"));
    EXPECT_EQ(Eval("x"), "i:3");
}

} // namespace
} // namespace orb
