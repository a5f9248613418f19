// "Проверить прохождения": the walkthroughs kept beside the game, run through
// orb-text from the menu, passed or failed in a window of their own.
#include "editor/ui/location_window.h"
#include "editor/ui/walkthrough_window.h"
#include "kiln_test_base.h"
#include "support/run_program.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace kiln::ui::testing {

// Every test but the last links the player the tests were built with into the program folder,
// because the window runs the walkthroughs through it.
class KilnWalkthroughsTest : public KilnTestBase {
    Q_OBJECT

    // orb-text beside kiln, as an installation has it.
    void InstallTextPlayer() {
        std::filesystem::create_directories(ProgramFolder());
        // bin/orb-text becomes a link to ORB_TEXT_PATH; the create_directories call above does
        // nothing when PrepareFolder has already made bin.
        std::filesystem::create_symlink(ORB_TEXT_PATH, ProgramFolder() / "orb-text");
    }

    QString MakeGameWithWalkthroughs() {
        // "Сказать" prints "Привет!", and "Спросить" asks for a name and prints it.
        QString game = WriteGame("маяк.gam", {{"Начало",
                                               "У маяка.",
                                               "",
                                               {{"Сказать", "pl 'Привет!'"},
                                                {"Спросить", "$и = input('Имя?') & pl $и"}}}});
        // The walkthroughs live in a folder named after the game with ".walk": маяк.walk beside
        // маяк.gam.
        std::filesystem::path walks = dir_->path() / "маяк.walk";
        std::filesystem::create_directories(walks);
        auto write = [&](const std::string& name, const std::string& text) {
            dir_->Write("маяк.walk/" + name, text);
        };
        // верное answers the name question with "Ия".
        write("верное.walk",
              "orb-walkthrough 1 маяк.gam\nact Сказать\nact Спросить\n  answer Ия\n");
        write("неверное.walk", "orb-walkthrough 1 маяк.gam\nact Сказать\n");
        // без-текста gets no .expected file, because the loop below writes one only for the other
        // two.
        write("без-текста.walk", "orb-walkthrough 1 маяк.gam\nact Сказать\n");
        for (const char* name : {"верное", "неверное"}) {
            // The expected text is whatever orb-text prints when replaying the walkthrough on the
            // saved game, so верное matches by construction.
            auto run = testing_support::RunProgram(
                ORB_TEXT_PATH,
                {"--replay", (walks / (std::string(name) + ".walk")).string(), game.toStdString()});
            std::string expected = run.out;
            // For неверное the first "│ Привет!" is replaced by "│ Здравствуйте!", so the first
            // difference comes after "act Сказать".
            if (std::string(name) == "неверное") {
                expected.replace(expected.find("│ Привет!"), std::string("│ Привет!").size(),
                                 "│ Здравствуйте!");
            }
            write(std::string(name) + ".expected", expected);
        }
        return game;
    }

    // Opens "Утилиты" in the menu bar and clicks the item.
    void ClickUtilitiesItem(const char* itemName) {
        BackToTheWindow();
        auto* menu = window_->findChild<QMenu*>(QStringLiteral("mnuUtils"));
        QMenuBar* bar = window_->menuBar();
        // Clicks the menu's title in the bar, waits until the menu shows, then clicks the item at
        // its geometry, instead of triggering the action.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        QVERIFY(WaitUntil([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(Action(itemName)).center());
    }

    // Null until the window has made a WalkthroughWindow; Walks, Details and Summary use its
    // result without a check.
    WalkthroughWindow* Runner() { return window_->findChild<WalkthroughWindow*>(); }
    QTreeWidget* Walks() { return Runner()->findChild<QTreeWidget*>(QStringLiteral("lstWalks")); }
    QString Details() {
        return Runner()->findChild<QPlainTextEdit*>(QStringLiteral("txtDetails"))->toPlainText();
    }
    QString Summary() { return Runner()->findChild<QLabel*>(QStringLiteral("lblSummary"))->text(); }
    QStringList Rows() {
        QStringList rows;
        for (int i = 0; i < Walks()->topLevelItemCount(); ++i)
            rows.append(Walks()->topLevelItem(i)->text(0) + QStringLiteral(": ") +
                        Walks()->topLevelItem(i)->text(1));
        return rows;
    }
    bool RunFinished() {
        // Waits up to 20000 ms for the runner to exist and stop running.
        return WaitUntil([this] { return Runner() && !Runner()->Running(); }, 20000);
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void EachWalkthroughIsShownPassedOrFailedWithItsFirstDifference() {
        InstallTextPlayer();
        MakeWindow(MakeGameWithWalkthroughs());
        ClickUtilitiesItem("mnuUWalks");
        QVERIFY(RunFinished());
        QVERIFY(Runner()->isVisible());
        // The expected rows are in alphabetical order of the walkthrough names.
        QCOMPARE(Rows(), (QStringList{QStringLiteral("без-текста: не пройдено"),
                                      QStringLiteral("верное: пройдено"),
                                      QStringLiteral("неверное: не пройдено")}));
        // 1 of 3: only верное passes.
        QCOMPARE(Summary(), QStringLiteral("Пройдено: 1 из 3."));
        // The first failure is shown: it has no expected text to compare with.
        QVERIFY2(Details().contains(QStringLiteral("Нет ожидаемого текста")),
                 qPrintable(Details()));

        QTreeWidget* walks = Walks();
        auto click = [walks](int row) {
            QRect rect = walks->visualItemRect(walks->topLevelItem(row));
            QTest::mouseClick(walks->viewport(), Qt::LeftButton, {}, rect.center());
        };
        // Row 2 is неверное; the details show the step and both versions of the line that differs.
        click(2);
        QVERIFY2(Details().contains(QStringLiteral("  после шага: act Сказать\n"
                                                   "  ожидалось: │ Здравствуйте!\n"
                                                   "  получено:  │ Привет!")),
                 qPrintable(Details()));
        // Row 1 is верное.
        click(1);
        QCOMPARE(Details(), QStringLiteral("Текст игры совпал с ожидаемым."));
    }

    void TheGameIsPlayedAsItIsInTheEditor() {
        InstallTextPlayer();
        MakeWindow(MakeGameWithWalkthroughs());
        // The action's caption changes in the editor, not yet saved: the
        // walkthrough that chooses it by name no longer finds it.
        SelectEntry(0);
        LocationWindow* start = window_->OpenLocationWindow(0);
        start->SelectAction(0);
        answerer_->AnswerText(QStringLiteral("Поздороваться"));
        Trigger("mnuAName");
        ClickUtilitiesItem("mnuUWalks");
        QVERIFY(RunFinished());
        // 0 of 3: верное and неверное both choose "Сказать" by name, and без-текста still has no
        // expected text.
        QCOMPARE(Summary(), QStringLiteral("Пройдено: 0 из 3."));
    }

    void WithoutWalkthroughsTheWindowSaysWhereToPutThem() {
        InstallTextPlayer();
        MakeWindow(WriteGame("пустой.gam", {{"Начало", "", "", {}}}));
        ClickUtilitiesItem("mnuUWalks");
        QVERIFY(RunFinished());
        QCOMPARE(Walks()->topLevelItemCount(), 0);
        // The summary names the folder where the walkthroughs belong: the game's name with
        // ".walk".
        QVERIFY2(Summary().contains(QStringLiteral("пустой.walk")), qPrintable(Summary()));
    }

    void ANewGameMustBeSavedFirst() {
        // A new game has no path, so a message box comes up instead of a run, and no player needs
        // to be installed.
        MakeWindow();
        answerer_->ClickOk();
        ClickUtilitiesItem("mnuUWalks");
        // The box may appear after the click returns, so the test waits until the answerer has
        // answered it.
        QVERIFY(WaitUntil([this] { return answerer_->AllAnswered(); }));
        QVERIFY(answerer_->Seen().value(0).contains(QStringLiteral("Сначала сохраните квест")));
        // No runner window is made.
        QVERIFY(!Runner());
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnWalkthroughsTest)
#include "kiln_walkthroughs_test.moc"
