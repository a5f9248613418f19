// Recording a walkthrough in the player: the player clicks and types, the
// steps go to a file as they are taken, and orb-text plays the file back to
// the same game the window shows.
#include "gamefile/cp1251.h"
#include "player/text/json.h"
#include "player/ui/action_list.h"
#include "player/ui/game_list.h"
#include "player/ui/main_window.h"
#include "support/run_program.h"
#include "window_test_base.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <sstream>

namespace orb::ui::testing {

// The tests drive the real menu bar, action list, object list and command line with mouse and
// keys, so the recording sees the same events a player's clicks produce.
class WalkthroughTest : public WindowTestBase {
    Q_OBJECT

private:
    template <class T>
    T* Child(const char* name) {
        return window_->findChild<T*>(QLatin1String(name));
    }
    void ClickRow(QListWidget* list, int row) {
        // The pointer moves onto the row before the click, as a real pointer arrives there first.
        QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseMove(list->viewport(), rect.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void ClickAction(int row) { ClickRow(Child<ActionList>("lstActions"), row); }
    // Opens the menu in the menu bar and clicks its item.
    void ClickMenuItem(const char* menuName, const char* itemName) {
        auto* menu = Child<QMenu>(menuName);
        QMenuBar* bar = window_->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        // The item is clicked only once the menu popup is visible.
        QVERIFY(WaitUntil([menu] { return menu->isVisible(); }));
        QAction* item = Child<QAction>(itemName);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
    // Clicks into the command line and types key by key (keyClicks knows
    // only ASCII), then Enter.
    void Type(const QString& text) {
        auto* line = Child<QComboBox>("cmbAction");
        KeyboardTarget(); // the window has the keyboard again after the dialogs
        QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
        QVERIFY(line->hasFocus());
        for (QChar c : text)
            PressKey(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
        // Return submits the typed command.
        PressKey(Qt::Key_Return);
    }
    bool Recording() { return Child<QAction>("mnuWalkthrough")->isChecked(); }
    std::string InFolder(const char* name) { return (*dir_ / name).string(); }

    void StartTheGame() {
        // The start code asks for a name through an input dialog; this queues the answer.
        answerer_->AnswerText(QStringLiteral("Маша"));
        // The start code asks for a name only while $имя is empty and makes Часы the counter
        // location, which adds 1 to тики on each tick. The actions roll a random number, open a
        // two-item menu that runs one or two, add two objects, and print the ticks. The roll
        // matches on replay only if the random seed is reproduced.
        Start({{"Начало",
                "У маяка.",
                "if $имя = '': $имя = input('Имя?') & $COUNTER = 'Часы'\n"
                "pl 'Привет, ' + $имя\n"
                "cmd 'смотреть': pl 'вокруг'",
                {{"Бросить кубик", "pl 'Выпало ' + str(rand(1, 1000000))"},
                 {"Меню", "$m[0] = 'Один:one' & $m[1] = 'Два:two' & menu 'm'"},
                 {"Взять", "addobj 'Ключ' & addobj 'Фонарь'"},
                 {"Часы", "pl 'Тиков: ' + str(тики)"}}},
               {"Часы", "", "тики = тики + 1"},
               {"one", "", "pl 'один'"},
               {"two", "", "pl 'два'"}});
    }

    // What the window shows now, as orb-text's machine mode states it.
    std::string StateShown() {
        const World& world = TheWorld();
        // Builds the main and extra fragment of orb-text's JSON state: the Windows-1251 pane texts
        // are converted to UTF-8 and quoted, so the result can be searched for inside the replay's
        // output.
        return "\"main\":" + JsonQuote(gamefile::Utf8FromCp1251(world.mainPane.Text())) +
               ",\"extra\":" + JsonQuote(gamefile::Utf8FromCp1251(world.extraPane.Text()));
    }

    // The counter ticks whenever the timer fires between the steps.
    static std::string WithoutTicks(const std::string& walk) {
        std::string kept;
        std::istringstream lines(walk);
        // Timing decides how many tick lines appear and where. "act A\ntick 3\nact B" keeps "act
        // A\nact B\n"; each kept line gets a newline, even a last line without one.
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("tick ")) kept += line + "\n";
        }
        return kept;
    }

    std::string LastState(const std::string& transcript) {
        // rfind picks the final state record and keeps it to the end of the output; with no record
        // it returns "", and searching it then fails.
        size_t at = transcript.rfind("{\"type\":\"state\"");
        return at == std::string::npos ? "" : transcript.substr(at);
    }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    void theStepsOfThePlayerReplayToWhatTheWindowShowed() {
        StartTheGame();
        answerer_->ChooseFile(QString::fromStdString(InFolder("первое")));
        answerer_->AnswerText(QStringLiteral("Вася")); // the game starts anew
        // Starting the recording restarts the game, so the queued name and file are consumed here.
        ClickMenuItem("mnuGame", "mnuWalkthrough");
        QVERIFY(WaitUntil([this] { return Recording(); }));
        // The name typed on the restart shows, so the game really began anew.
        QVERIFY(FromEngine(TheWorld().extraPane.Text()).startsWith(QStringLiteral("Привет, Вася")));

        ClickAction(0);
        // The menu choice is queued before Меню is clicked, because the menu opens during that
        // action.
        answerer_->ChooseMenuItem(2);
        ClickAction(1);
        Type(QStringLiteral("смотреть"));
        ClickAction(2);
        ClickRow(Child<GameList>("lstObjects"), 1);
        // The wait lets the counter tick between steps, so tick lines are written.
        QTest::qWait(100); // the counter ticks
        ClickAction(3);

        // The window's state is taken while recording is still on, for comparison with the replay.
        std::string shown = StateShown();

        // Every step is in the file while the recording goes on.
        std::string written = dir_->Read("первое.walk");
        QVERIFY2(written.starts_with("orb-walkthrough 1 игра.gam\nseed "), written.c_str());
        QVERIFY2(written.find("\ntick ") != std::string::npos, written.c_str());
        // Everything after the seed line is compared. The answer to the start dialog and the menu
        // choice are indented under the step that asked for them.
        QCOMPARE(WithoutTicks(written.substr(written.find('\n', written.find("seed")) + 1)),
                 std::string("  answer Вася\n"
                             "act Бросить кубик\n"
                             "act Меню\n"
                             "  choose 2\n"
                             "enter смотреть\n"
                             "act Взять\n"
                             "select Фонарь\n"
                             "act Часы\n"));
        ClickMenuItem("mnuGame", "mnuWalkthrough");
        QVERIFY(WaitUntil([this] { return !Recording(); }));
        ClickAction(0); // no longer recorded
        QCOMPARE(WithoutTicks(dir_->Read("первое.walk")), WithoutTicks(written));

        auto replay = testing_support::RunProgram(
            ORB_TEXT_PATH, {"--json", "--replay", InFolder("первое.walk"), InFolder("игра.gam")});
        QCOMPARE(replay.exitCode, 0);
        std::string last = LastState(replay.out);
        // The window's texts appear in the replay's last state, so the roll, the menu result, the
        // command and the tick count all came out the same.
        QVERIFY2(last.find(shown) != std::string::npos, (last + "\n" + shown).c_str());
        // Row 1 was clicked in the object list and selected_object is 2, so the replay numbers
        // objects from 1.
        QVERIFY2(last.find("\"objects\":[\"Ключ\",\"Фонарь\"],\"selected_object\":2") !=
                     std::string::npos,
                 last.c_str());
    }

    void cancellingTheFileDialogLeavesTheGameAsItIs() {
        StartTheGame();
        // Action 2 is Взять, so the game now differs from its start.
        ClickAction(2);
        // The player has moved: starting anew asks first.
        answerer_->AnswerYesNo(true);
        // An empty file name answers the file dialog as cancelled.
        answerer_->ChooseFile(QString());
        ClickMenuItem("mnuGame", "mnuWalkthrough");
        // The wait lasts until both queued answers have been used.
        QVERIFY(WaitUntil([this] { return answerer_->AllAnswered(); }));
        QVERIFY(!Recording());
        // Both objects are still there, so the game was not restarted.
        QCOMPARE(TheWorld().objects.Count(), 2);
    }

    void openingAnotherGameEndsTheRecording() {
        StartTheGame();
        answerer_->ChooseFile(QString::fromStdString(InFolder("второе.walk")));
        answerer_->AnswerText(QStringLiteral("Вася"));
        ClickMenuItem("mnuGame", "mnuWalkthrough");
        QVERIFY(WaitUntil([this] { return Recording(); }));
        ClickAction(2);
        std::string written = dir_->Read("второе.walk");
        QString other = WriteGame(*dir_, "другая.gam", {{"Начало", "Пусто.", "", {}}});
        answerer_->ChooseFile(other);
        answerer_->AnswerYesNo(true); // the game in progress may go
        ClickMenuItem("mnuQuest", "mnuOpen");
        QVERIFY(WaitUntil([this] { return answerer_->AllAnswered(); }));
        // The other game's description shows, so it really opened.
        QCOMPARE(FromEngine(TheWorld().mainPane.Text()), QStringLiteral("Пусто."));
        QVERIFY(!Recording());
        // Only the ticks counted since the last step may follow.
        QCOMPARE(WithoutTicks(dir_->Read("второе.walk")), WithoutTicks(written));
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::WalkthroughTest)
#include "walkthrough_test.moc"
