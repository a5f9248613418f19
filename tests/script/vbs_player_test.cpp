/*
 * Plays small games whose declarations are script code, checking how the game's statements and the
 * scripts call each other. The fixture builds a game from location specs and stores the
 * declarations in CP1251 with CRLF line ends. It writes the game to a temporary folder and opens
 * it through an Engine backed by the script engine, and opening already runs the first location's
 * code. Each test then reads the main and extra panes and the recording frontend's messages,
 * dialogs and error numbers.
 */
#include "player/script/vbs_engine.h"
#include "player/script/vbs_errors.h"
#include "world/play_fixture.h"

namespace orb {
namespace {

// A game with declarations, played with the script engine.
class VbsPlayTest : public ::testing::Test {
protected:
    VbsPlayTest() : engine(frontend, std::make_unique<vbs::VbsEngine>()) {
        frontend.Attach(engine);
    }

    void Play(std::initializer_list<testing_support::LocationSpec> locations,
              std::string_view declarations) {
        gamefile::GameFile game = testing_support::MakeGame(locations);
        std::string crlf;
        // The text is converted to CP1251 first, then a CR goes before each LF, so "a\nb" is
        // stored as "a\r\nb".
        for (char c : gamefile::Cp1251FromUtf8(declarations)) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        game.declarations = crlf;
        ASSERT_TRUE(gamefile::WriteGameFile(dir / "g.gam", game));
        ASSERT_TRUE(engine.OpenGameFile((dir / "g.gam").string()));
    }
    std::string Main() { return testing_support::Lf(engine.world().mainPane.Text()); }
    std::string Extra() { return testing_support::Lf(engine.world().extraPane.Text()); }
    // Tests number actions from 1, while the engine's choices start at 0.
    void Act(int n) { engine.ChooseAction(n - 1); }

    testing_support::TempDir dir;
    testing_support::RecordingFrontend frontend;
    Engine engine;
};

TEST_F(VbsPlayTest, CallAndEvalReachTheDeclarations) {
    Play({{"Начало", "", "call 'Hello(2)'\npl eval('Twice(21)')\npl eval('\"текст\"')"}},
         "Sub Hello(n)\n"
         "  ORB.ExecStat \"pl ('привет ' & \" & n & \")\"\n"
         "End Sub\n"
         "Function Twice(x)\n  Twice = x * 2\nEnd Function\n");
    EXPECT_EQ(Extra(), "привет 2\n42\nтекст\n");
    EXPECT_TRUE(frontend.TakeErrors().empty());
}

TEST_F(VbsPlayTest, TheGamesLanguageIsReachableFromScripts) {
    Play({{"Начало", "", "$имя = 'Вася'\nx = 5\ncall 'Show'"}, {"Дом", "Дома", ""}},
         "Sub Show\n"
         "  ORB.ExecStat \"p '\" & ORB.Eval(\"$имя\") & ORB.Eval(\"x + 1\") & \"'\"\n"
         "  ORB.ExecStat \"exit\"\n"
         "  ORB.ExecStat \"p '!'\"\n"
         "End Sub\n"
         "Sub GoHome\n  ORB.ExecStat \"goto 'Дом'\"\nEnd Sub\n");
    EXPECT_EQ(Extra(), "Вася6!"); // exit ends only its own statement line
    // A goto inside a Sub called from a line ends that line, so the p after & never prints and the
    // extra pane keeps "Вася6!".
    engine.world().ExecStat("call 'GoHome' & p 'не должно'");
    EXPECT_EQ(Main(), "Дома");
    EXPECT_EQ(Extra(), "Вася6!");
}

TEST_F(VbsPlayTest, ThePlayersObjects) {
    Play({{"Начало", "Описание", "addobj 'меч'\naddobj 'щит'\ncall 'Look'"}},
         "Sub Look\n"
         "  TxtUser.Text = \"было: \" & TxtMain.Text & \"; предметов: \" & Objects.ListCount & _\n"
         "    \", второй: \" & Objects.List(1)\n"
         "  Objects.AddItem \"ключ\"\n"
         "  UsrText.Text = \"команда\"\n"
         "End Sub\n");
    // Objects.List counts from 0, so List(1) is the second item. AddItem adds a third object to
    // the world, and UsrText sets the command line.
    EXPECT_EQ(Extra(), "было: Описание; предметов: 2, второй: щит");
    EXPECT_EQ(engine.world().objects.Count(), 3);
    EXPECT_EQ(gamefile::Utf8FromCp1251(engine.world().commandLine), "команда");
}

TEST_F(VbsPlayTest, DialogsOfScripts) {
    frontend.QueueAnswer(gamefile::Cp1251FromUtf8("ответ"));
    Play({{"Начало", "", "call 'Ask'"}}, "Sub Ask\n"
                                         "  a = InputBox(\"Вопрос?\", \"Заголовок\")\n"
                                         "  MsgBox \"Вы сказали: \" & a, vbInformation, \"Игра\"\n"
                                         "End Sub\n");
    auto messages = frontend.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Вы сказали: ответ");
    EXPECT_EQ(messages[0].title, "Игра");
    EXPECT_EQ(frontend.Describe("input"),
              std::vector<std::string>{"prompt=Вопрос?; title=Заголовок; default=; answer=ответ"});
}

TEST_F(VbsPlayTest, DeclarationsWithClassesAndDictionariesKeepTheirStateBetweenCalls) {
    Play({{"Начало", "",
           "call 'Inventory.Take(\"меч\")'\ncall 'Inventory.Take(\"щит\")'\n"
           "pl eval('Inventory.Count')\npl eval('Inventory.List')"}},
         "Class Bag\n"
         "  Private items\n"
         "  Private Sub Class_Initialize\n"
         "    Set items = CreateObject(\"Scripting.Dictionary\")\n"
         "  End Sub\n"
         "  Public Sub Take(name)\n"
         "    items(name) = items.Count + 1\n"
         "  End Sub\n"
         "  Public Property Get Count\n    Count = items.Count\n  End Property\n"
         "  Public Function List()\n    List = Join(items.Keys, \", \")\n  End Function\n"
         "End Class\n"
         "Dim Inventory\nSet Inventory = New Bag\n");
    EXPECT_TRUE(frontend.TakeErrors().empty());
    EXPECT_EQ(Extra(), "2\nмеч, щит\n");
}

TEST_F(VbsPlayTest, ErrorsInDeclarationsAreShownAndTheGameStarts) {
    Play({{"Начало", "", "p 'играем'"}}, "Sub A\n  x = 1\n\nSub B\nEnd Sub\n");
    auto messages = frontend.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Ошибка в VBScript: \"Ожидается оператор (строка 4)\"");
    EXPECT_EQ(Extra(), "играем");
}

TEST_F(VbsPlayTest, RuntimeErrorsAreScriptErrorsWithTheirNumbers) {
    Play({{"Начало", "", "call 'Divide'\np eval('Missing(1)')\np 'дальше'"}},
         "Sub Divide\n  x = 1 / 0\nEnd Sub\n");
    // The division by zero and the call of an unknown function each report their number, and the
    // lines after them still run.
    EXPECT_EQ(frontend.TakeErrors(), (std::vector<int>{11, 13}));
    EXPECT_EQ(Extra(), "дальше");
}

TEST_F(VbsPlayTest, ANewGameForgetsThePreviousCode) {
    Play({{"Начало", "", "call 'A'"}},
         "g = 1\nSub A\n  g = g + 1\n  ORB.ExecStat \"p \" & g\nEnd Sub\n");
    // Starting again reruns the declarations' global code, so g is 1 again and the start code
    // prints 2, not 3.
    engine.StartNewGame();
    EXPECT_EQ(Extra(), "2"); // the declarations' global code ran again
}

TEST_F(VbsPlayTest, ScriptsAndGameCodeNestWithoutEnd) {
    // Each calls the other: the nesting ends with an error, not a crash.
    Play({{"Начало", "", "", {{"Вглубь", "call 'Deeper'"}, {"Дальше", "p 'живой'"}}},
          {"again", "", "call 'Deeper'"}},
         "Sub Deeper\n  ORB.ExecStat \"gosub 'again'\"\nEnd Sub\n");
    Act(1);
    std::vector<int> errors = frontend.TakeErrors();
    ASSERT_FALSE(errors.empty());
    // Either side's depth limit may be reached first, so either number is accepted.
    EXPECT_TRUE(errors.front() == kErrStackOverflow || errors.front() == vbs::kOutOfStack);
    // The second action still works after the failed nesting.
    Act(2);
    EXPECT_EQ(Extra(), "живой");
}

} // namespace
} // namespace orb
