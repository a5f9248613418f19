// The player started by the editor's test run from a location: the options
// of its command line, a preset of code and a saved game as the state, the
// chosen location entered in place of the start.
#include "player/ui/action_list.h"
#include "player/ui/pane_view.h"
#include "player/ui/test_start.h"
#include "window_test_base.h"

#include <QListWidget>
#include <QTest>
#include <fstream>

namespace orb::ui::testing {

// Each test writes a two-location game into the fresh folder, starts the window with the arguments
// the editor passes, and checks the description pane, the extra pane and the object list.
class TestStartTest : public WindowTestBase {
    Q_OBJECT

    QString game_;

    // Начало prints 'начало' from its own code, so whether that code ran is visible; only its
    // action sets money to 5 and adds Лампа. Подвал shows the money and prints into the extra pane
    // only while Ключ is held.
    void WriteCellarGame() {
        game_ = WriteGame(
            *dir_, "игра.gam",
            {{"Начало", "Вы дома.", "pl 'начало'", {{"Взять", "addobj 'Лампа' & money = 5"}}},
             {"Подвал",
              "Монет: <<money>>.",
              "if obj('Ключ'): pl 'ключ с собой'",
              {{"Наверх", "goto 'Начало'"}}}});
    }

    QString WriteFile(const char* name, const std::string& bytes) {
        std::filesystem::path path = dir_->path() / name;
        // Binary mode writes the bytes unchanged, so CR LF and bytes that are not UTF-8 reach the
        // file exactly as the test gives them.
        std::ofstream(path, std::ios::binary) << bytes;
        return QString::fromStdString(path.string());
    }

    // The player as the editor starts it: these arguments after the program,
    // read as orb reads its command line.
    void StartWith(QStringList arguments) {
        // QCommandLineParser takes the first argument as the program name, so without this the
        // first real option would be dropped.
        arguments.prepend(QStringLiteral("orb"));
        QCommandLineParser parser;
        AddTestStartOptions(parser);
        QVERIFY2(parser.parse(arguments), qPrintable(parser.errorText()));
        TestStart start = TestStartOf(parser);
        QVERIFY(start.IsSet());
        // Options and their values are taken by the parser, leaving the game as the only
        // positional argument wherever it stands; the third test puts it before --from.
        QCOMPARE(parser.positionalArguments(), QStringList{game_});
        // The window is shown and exposed before the game opens, as it would be for a player.
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(window_->OpenGameAt(game_, start));
    }

    QString Description() {
        // The panes and the list are found by object name, so renaming them in the window breaks
        // these helpers.
        return window_->findChild<PaneView*>(QStringLiteral("txtDescription"))->toPlainText();
    }
    QString Extra() {
        return window_->findChild<PaneView*>(QStringLiteral("txtVars"))->toPlainText();
    }
    QStringList Objects() {
        auto* list = window_->findChild<QListWidget*>(QStringLiteral("lstObjects"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    void TheGameStartsAtTheChosenLocationAfterThePresetCode() {
        WriteCellarGame();
        // The preset is game code in the game's own coding, CR LF and all.
        QString preset = WriteFile("игра.start", "money = 100\r\naddobj '\xca\xeb\xfe\xf7'\r\n");
        StartWith({QStringLiteral("--from"), QStringLiteral("Подвал"), QStringLiteral("--preset"),
                   preset, game_});
        // The money of 100 can only come from the preset, so the preset ran before Подвал's
        // description text was built.
        QCOMPARE(Description(), QStringLiteral("Монет: 100."));
        QCOMPARE(Objects(), QStringList{QStringLiteral("Ключ")});
        // Подвал's location code sees the object the preset added.
        QVERIFY(Extra().contains(QStringLiteral("ключ с собой")));
        // The start location's code never ran.
        QVERIFY(!Extra().contains(QStringLiteral("начало")));
    }

    void ASavedGameGivesTheStateAndThePresetGoesOnTopOfIt() {
        WriteCellarGame();
        window_->show();
        QVERIFY(window_->OpenGame(game_, false));
        auto* actions = window_->findChild<ActionList*>(QStringLiteral("lstActions"));
        // Action 0 is Взять, which sets money to 5 and adds Лампа.
        QTest::mouseClick(actions->viewport(), Qt::LeftButton, {},
                          actions->visualItemRect(actions->item(0)).center());
        // The click runs the action through the event loop, so the test waits for its effect
        // before saving.
        QVERIFY(WaitUntil([&] { return Objects().contains(QStringLiteral("Лампа")); }));
        std::filesystem::path saved = dir_->path() / "лампа.sav";
        QVERIFY(window_->engine().WriteSavedGame(saved));

        // A new window replaces the one that saved, so the state can only come from the saved
        // file.
        window_ = std::make_unique<MainWindow>();
        QString preset = WriteFile("игра.start", "money = money + 1");
        StartWith({QStringLiteral("--saved"), QString::fromStdString(saved.string()),
                   QStringLiteral("--from"), QStringLiteral("Подвал"), QStringLiteral("--preset"),
                   preset, game_});
        // 5 from the save plus 1 from the preset gives 6. A fresh game would give 1, so the preset
        // ran on top of the saved state.
        QCOMPARE(Description(), QStringLiteral("Монет: 6."));
        QCOMPARE(Objects(), QStringList{QStringLiteral("Лампа")});
    }

    void WithoutAPresetTheLocationIsEnteredOnAFreshGame() {
        WriteCellarGame();
        StartWith({game_, QStringLiteral("--from"), QStringLiteral("Подвал")});
        // Money was never set on a fresh game and shows as 0. The list is empty because neither
        // the start code nor a preset added anything.
        QCOMPARE(Description(), QStringLiteral("Монет: 0."));
        QVERIFY(Objects().isEmpty());
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::TestStartTest)
#include "test_start_test.moc"
