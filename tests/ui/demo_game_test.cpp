// The bundled demo game played in the window from its start to its end, as a
// player would: name asked, actions chosen, commands typed, a popup menu, a
// fight, a saved game loaded back, the final message.
#include "dialog_answerer.h"
#include "gamefile/cp1251.h"
#include "player/language/variables.h"
#include "player/ui/main_window.h"
#include "ui_test_support.h"

#include <QPushButton>
#include <QTest>

namespace orb::ui::testing {

class DemoGameTest : public QObject {
    Q_OBJECT

private:
    // Kept as members, not locals, so that the helpers below can reach the window and the
    // answerer.
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<DialogAnswerer> answerer_;

    // Act and Enter convert their UTF-8 captions with Cp1251FromUtf8 before handing them to the
    // engine; Extra and Location turn engine text back with FromEngine.
    World& TheWorld() { return window_->engine().world(); }
    void Act(const char* caption) {
        // Find gives a negative index when no action carries the caption. A failed QVERIFY2
        // returns only from Act, not from the test slot.
        int index = TheWorld().actions.Find(gamefile::Cp1251FromUtf8(caption));
        QVERIFY2(index >= 0, caption);
        window_->RunEvent([&] { window_->engine().ChooseAction(index); });
    }
    void Enter(const char* command) {
        window_->engine().SetCommandLine(gamefile::Cp1251FromUtf8(command));
        window_->RunEvent([&] { window_->engine().SubmitCommandLine(); });
    }
    QString Extra() { return FromEngine(TheWorld().extraPane.Text()); }
    QString Location() { return FromEngine(TheWorld().curLocName); }

private slots:
    void initTestCase() { IsolateSettings(); }

    void playsFromStartToEnd() {
        testing_support::TempDir dir;
        qputenv("ORB_DELAY", "500");
        window_ = std::make_unique<MainWindow>();
        answerer_ = std::make_unique<DialogAnswerer>();
        window_->show();
        // Queued before OpenGame because the name question comes up while the game opens, and
        // DialogAnswerer closes as unexpected any dialog that finds no answer waiting.
        answerer_->AnswerText(QStringLiteral("Аня"));
        QVERIFY(window_->OpenGame(QStringLiteral(ORB_DEMO_GAME), true));
        QVERIFY(Extra().startsWith(QStringLiteral("Добро пожаловать, Аня!")));

        Enter("осмотреться");
        QVERIFY(Extra().contains(QStringLiteral("Маяк давно не горит")));
        Act("Поднять фонарь");
        QCOMPARE(TheWorld().objects.Count(), 1);
        Act("Войти в маяк");
        QCOMPARE(Location(), QStringLiteral("Лестница"));
        // The back colour packs three bytes of 20, lowest first: 20 + 5120 + 1310720 = 1315860.
        QCOMPARE(window_->AppliedLook().backColor, 20 + 20 * 256 + 20 * 65536);
        Act("Заглянуть в кладовую");
        // Each search's popup menu takes the item queued just before it: item 1 for the first
        // search, item 2 for the second. After the two searches the one object has become three.
        answerer_->ChooseMenuItem(1);
        Act("Обыскать полку");
        answerer_->ChooseMenuItem(2);
        Act("Обыскать полку");
        QCOMPARE(TheWorld().objects.Count(), 3);

        // Saved here, loaded back after the ending.
        QString saved = QString::fromStdString((dir / "маяк.sav").string());
        // Queued before the command that opens the save dialog; the exists check below proves the
        // file was written where the dialog was pointed.
        answerer_->ChooseFile(saved);
        Enter("сохранить");
        QVERIFY(std::filesystem::exists(dir / "маяк.sav"));

        Act("Назад к лестнице");
        // A repeatable random source: the hero wins this fight.
        TheWorld().in.random = RandomSource(1);
        // The fight ends by itself; "Продолжить" is clicked when it is over.
        auto* poll = new QTimer(this);
        // Every fight window is looked up by object name on each tick, and its button is clicked
        // only once it is both shown and enabled.
        connect(poll, &QTimer::timeout, this, [this] {
            for (auto* fight : window_->findChildren<QWidget*>(QStringLiteral("frmFighting"))) {
                auto* ok = fight->findChild<QPushButton*>(QStringLiteral("cmdOK"));
                if (fight->isVisible() && ok->isEnabled()) ok->click();
            }
        });
        // Ticks every 20 ms, and only while the climb that starts the fight is running; it is
        // stopped right after.
        poll->start(20);
        Act("Подняться наверх");
        poll->stop();
        QCOMPARE(Location(), QStringLiteral("Фонарная"));
        QCOMPARE(GetVariable(TheWorld().in, "EHEALTH", 0).integer(), 0);

        // The final message box is answered with OK, and its "title|text" form, as Describe builds
        // it, becomes the last entry of Seen.
        answerer_->ClickOk();
        Act("Зажечь маяк");
        QCOMPARE(answerer_->Seen().last(), QStringLiteral("Info|Маяк горит! Игра пройдена."));
        QCOMPARE(window_->AppliedLook().fontSize, 12);
        QVERIFY(FromEngine(TheWorld().mainPane.Text()).contains(QStringLiteral("Конец.")));

        answerer_->ChooseFile(saved);
        // Loading goes through the menu action itself, so the file dialog it opens takes the path
        // queued just above.
        window_->findChild<QAction*>(QStringLiteral("mnuGLoad"))->trigger();
        QCOMPARE(Location(), QStringLiteral("Кладовая"));
        QCOMPARE(TheWorld().objects.Count(), 3);
        // The pane's text ends in CR LF line breaks, so the expected greeting has its \n turned
        // into \r\n before the comparison.
        QVERIFY(Extra().endsWith(QStringLiteral("С возвращением, Аня!\n")
                                     .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));

        // Any dialog that came with no answer queued is listed in the failure message, one per
        // line.
        QVERIFY2(answerer_->Unexpected().isEmpty(),
                 qPrintable(answerer_->Unexpected().join(QLatin1Char('\n'))));
        // Every queued answer must also have been used; a leftover one means a dialog the test
        // expected never showed.
        QVERIFY(answerer_->AllAnswered());
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::DemoGameTest)
#include "demo_game_test.moc"
