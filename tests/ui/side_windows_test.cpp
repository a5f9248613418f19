// The windows beside the main one: the variables window with its password,
// the fight window, the about dialog and the splash window.
#include "player/language/variables.h"
#include "player/ui/about_dialog.h"
#include "player/ui/action_list.h"
#include "player/ui/main_window.h"
#include "player/ui/picture_window.h"
#include "player/ui/splash_window.h"
#include "player/ui/vars_window.h"
#include "window_test_base.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace orb::ui::testing {

using testing_support::LocationSpec;
using testing_support::TempDir;

// Each test gets a new main window from init() and has it checked for leftover dialogs and closed
// in cleanup(), so no window state carries over from one test to the next.
class SideWindowsTest : public WindowTestBase {
    Q_OBJECT

private:
    // Returns the variables window's listing as plain text, which the tests then search line by
    // line.
    QString Listing() { return window_->varsWindow().Listing().toPlainText(); }

    // Runs the engine's action choice through the window's RunEvent wrapper. The tests read their
    // results straight after this call, so whatever the action starts, a whole fight included, has
    // run by the time it returns.
    void Choose(int action) {
        window_->RunEvent([&] { window_->engine().ChooseAction(action); });
    }
    // Triggers the menu action by its object name, so opening goes through the same path as the
    // player's menu item, password prompt included.
    void OpenVariables() { window_->findChild<QAction*>(QStringLiteral("mnuVars"))->trigger(); }

    // Runs `step` on the visible fight window a moment after the fight has
    // begun, again and again until it returns true.
    void DuringTheFight(std::function<bool(QWidget& fight)> step) {
        // Parented to the test object, so a timer whose step never returns true is still destroyed
        // along with the test.
        auto* poll = new QTimer(this);
        // The lambda keeps its own copy of step. The step in turn holds references to the caller's
        // locals, so the caller has to stay inside the Choose call that runs the fight while the
        // timer can still fire.
        connect(poll, &QTimer::timeout, this, [this, poll, step] {
            // Only the first child named frmFighting is examined. The return leaves the loop after
            // it whether or not it was visible, so a hidden fight window just means waiting for
            // the next tick.
            for (auto* fight : window_->findChildren<QWidget*>(QStringLiteral("frmFighting"))) {
                // deleteLater is the only thing that stops the polling, and it happens once step
                // returns true.
                if (fight->isVisible() && step(*fight)) poll->deleteLater();
                return;
            }
        });
        // A 5 ms period lets the step see the fight window soon after it is shown, even with the
        // 10 ms fight timer of the first data row.
        poll->start(5);
    }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    void theListingShowsEveryCellThatHoldsSomething() {
        // One action sets a text with a doubled quote, a numeric array cell, a zero cell, and both
        // the number and the text of the same name, so that each listing rule gets exercised.
        Start({{"Начало",
                "",
                "act 'Задать': $s = 'it''s' & n[2] = 5 & n[0] = 0 & both = 7 & $both = 'x'",
                {}}});
        OpenVariables();
        QVERIFY(window_->varsWindow().isVisible());
        Choose(0);
        // One timer tick is enough to fill the listing once the window is open.
        window_->RunEvent([&] { window_->engine().TimerTick(); });
        QStringList lines = Listing().split(QLatin1Char('\n'));
        // Names come out in upper case, and the quote inside a text stays doubled, just as it was
        // written in the game.
        QVERIFY(lines.contains(QStringLiteral("$S='it''s'")));
        QVERIFY(lines.contains(QStringLiteral("N[2]=5")));
        // Cells holding zero are left out: n[0] was set to 0, and n[1] was never set at all.
        QVERIFY(!lines.contains(QStringLiteral("N=0")));
        QVERIFY(!lines.contains(QStringLiteral("N[1]=0")));
        // Text first, then the number, for one cell.
        qsizetype text = lines.indexOf(QStringLiteral("$BOTH='x'"));
        QVERIFY(text >= 0);
        QCOMPARE(lines.value(text + 1), QStringLiteral("BOTH=7"));
        // The version variable is listed even though the game never sets it.
        QVERIFY(lines.contains(QStringLiteral("$ORBVER='3.0.0'")));
    }

    void theTimerRefreshesTheListingUnlessThePlayerIsInIt() {
        Start({{"Начало", "", "act 'Раз': a = 1\nact 'Два': b = 2", {}}});
        OpenVariables();
        Choose(0);
        QVERIFY(WaitUntil([&] { return Listing().contains(QStringLiteral("A=1")); }));
        QPlainTextEdit& listing = window_->varsWindow().Listing();
        window_->varsWindow().activateWindow();
        listing.setFocus();
        // Focus arrives asynchronously once the window is activated, so the test waits until the
        // marker reports "in".
        QVERIFY(WaitUntil([&] { return window_->varsWindow().FocusMarker() == "in"; }));
        Choose(1);
        QTest::qWait(100);
        // While the player is in the listing, the second action's b = 2 must not overwrite what
        // they are looking at.
        QVERIFY(!Listing().contains(QStringLiteral("B=2")));
        window_->activateWindow();
        window_->setFocus();
        listing.clearFocus();
        // Clearing the focus flips the marker to "out" straight away. The refresh itself then
        // waits for a later tick.
        QCOMPARE(window_->varsWindow().FocusMarker(), QStringLiteral("out"));
        QVERIFY(WaitUntil([&] { return Listing().contains(QStringLiteral("B=2")); }));
    }

    void theVariablesWindowStaysOnTop() {
        QVERIFY(window_->varsWindow().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window_->varsWindow().windowTitle(), QStringLiteral("Переменные"));
    }

    void thePasswordIsAskedUntilRightOrGivenUp() {
        // The second argument to Start is the game's password. The check below shows it is
        // compared case by case.
        Start({{"Начало", "", "", {}}}, "Секрет");
        QStringList prefilled;
        auto answer = [&](const QString& text) {
            // Each handler answers one dialog in the order it was queued. It records the text the
            // dialog was prefilled with, and only then types its answer and accepts.
            answerer_->Expect([&, text](QWidget* dialog) {
                auto* input = qobject_cast<QInputDialog*>(dialog);
                if (!input) return false;
                prefilled.append(input->textValue());
                input->setTextValue(text);
                input->accept();
                return true;
            });
        };
        answer(QStringLiteral("секрет")); // the case counts
        answer(QStringLiteral("Секрет"));
        OpenVariables();
        // The first prompt comes prefilled with a fixed placeholder. After a wrong answer the
        // prompt asks again, prefilled with that wrong answer.
        QCOMPARE(prefilled, QStringList({QStringLiteral("<Opqbgfkg>"), QStringLiteral("секрет")}));
        // Seen records each dialog as "title|label".
        QCOMPARE(answerer_->Seen().value(0),
                 QStringLiteral("Пароль|Введите пароль, чтобы показать переменные"));
        QVERIFY(window_->varsWindow().isVisible());

        // Every opening asks again; Cancel and an empty answer give up.
        window_->varsWindow().hide();
        // nullopt stands for Cancel, and the empty string below for an accepted empty answer.
        // Neither one opens the window.
        answerer_->AnswerText(std::nullopt);
        OpenVariables();
        QVERIFY(!window_->varsWindow().isVisible());
        answerer_->AnswerText(QString());
        OpenVariables();
        QVERIFY(!window_->varsWindow().isVisible());
        // Four prompts in all: the wrong and the right answer, then one each for Cancel and the
        // empty answer.
        QCOMPARE(answerer_->Seen().size(), 4);
    }

    void aGameWithoutPasswordOpensAtOnce() {
        Start({{"Начало", "", "", {}}});
        OpenVariables();
        QVERIFY(window_->varsWindow().isVisible());
        QVERIFY(answerer_->Seen().isEmpty());
    }

    void minimisingHidesTheSideWindowsAndRestoringBringsThemBack() {
        Start({{"Начало", "", "", {}}});
        OpenVariables();
        window_->setWindowState(Qt::WindowMinimized);
        QVERIFY(WaitUntil([&] { return !window_->varsWindow().isVisible(); }));
        window_->setWindowState(Qt::WindowNoState);
        QVERIFY(WaitUntil([&] { return window_->varsWindow().isVisible(); }));
        // Restoring brings back only the side windows that were open before, so the picture
        // window, which was never shown, stays hidden.
        QVERIFY(!window_->pictureWindow().isVisible());
    }

    void aFightRunsUntilOneSideFallsAndStoresTheHealth_data() {
        QTest::addColumn<int>("ftimer");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("enemyHealth");
        // In the second row the enemy starts at 0 health, so the fight is over from the very
        // start. Even then the OK button must begin disabled.
        QTest::newRow("FTIMER 10") << 10 << 10 << 6;
        QTest::newRow("FTIMER 0 is 500 ms") << 0 << 500 << 0;
    }
    void aFightRunsUntilOneSideFallsAndStoresTheHealth() {
        QFETCH(int, ftimer);
        QFETCH(int, interval);
        QFETCH(int, enemyHealth);
        Start({{"Начало",
                "",
                "act 'Бой': $HNAME = 'Герой' & $HHEALTHNAME = 'Жизнь' & HHEALTH = 20 & "
                "HHIT = 3 & HDEFENSE = 2 & $ENAME = 'Крыса' & EHEALTH = " +
                    std::to_string(enemyHealth) + " & EHIT = 1 & EDEFENSE = 0 & FTIMER = " +
                    std::to_string(ftimer) + " & fighting & pl ('итог ' & HHEALTH & ' ' & EHEALTH)",
                {}}});
        // These are filled in by the step while the fight runs and checked once Choose has
        // returned.
        bool mainHidden = false;
        bool disabledAtFirst = false;
        int timerInterval = -1;
        QString heroName;
        QColor background;
        QColor text;
        bool closeRefused = false;
        QPoint moved;
        QString healthShown;
        DuringTheFight([&](QWidget& fight) {
            auto* ok = fight.findChild<QPushButton*>(QStringLiteral("cmdOK"));
            // timerInterval starts at -1, which marks the step's first call. Everything in this
            // block is measured just once.
            if (timerInterval < 0) {
                mainHidden = !window_->isVisible();
                disabledAtFirst = !ok->isEnabled();
                timerInterval = fight.findChild<QTimer*>(QStringLiteral("tmrTimer"))->interval();
                heroName = fight.findChild<QLabel*>(QStringLiteral("lblHName"))->text();
                background = fight.palette().color(QPalette::Window);
                text = fight.findChild<QLabel*>(QStringLiteral("lblEHealth"))
                           ->palette()
                           .color(QPalette::WindowText);
                // While the fight is on, a close request must be refused, and the window stays
                // visible.
                fight.close();
                closeRefused = fight.isVisible();
                QPoint from = fight.pos();
                // The drag starts 3 pixels inside the top-left corner, on the window's own
                // surface, since it has no title bar to grab.
                QPoint grab = fight.rect().topLeft() + QPoint(3, 3);
                QTest::mousePress(&fight, Qt::LeftButton, {}, grab);
                // The move is built by hand so that it reports the left button as held. The window
                // has to follow a press, a move with the button down, and a release, so that it
                // ends up moved by the same 40 by 25 pixels.
                QMouseEvent drag(QEvent::MouseMove, QPointF(grab + QPoint(40, 25)),
                                 fight.mapToGlobal(QPointF(grab + QPoint(40, 25))), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&fight, &drag);
                QTest::mouseRelease(&fight, Qt::LeftButton, {}, grab + QPoint(40, 25));
                moved = fight.pos() - from;
            }
            // Keep polling until OK becomes enabled, which is when one side has fallen.
            if (!ok->isEnabled()) return false;
            // The labels are read just before OK is clicked, so they show the final health that
            // the fight stores in HHEALTH and EHEALTH.
            healthShown = fight.findChild<QLabel*>(QStringLiteral("lblHHealth"))->text() +
                          QLatin1Char(' ') +
                          fight.findChild<QLabel*>(QStringLiteral("lblEHealth"))->text();
            ok->click();
            return true;
        });
        // The poll has to be armed before the action starts, because the fight runs inside this
        // call.
        Choose(0);
        QVERIFY(mainHidden);
        QVERIFY(disabledAtFirst);
        QCOMPARE(timerInterval, interval);
        QCOMPARE(heroName, QStringLiteral("Герой"));
        QCOMPARE(background, QColor(0, 0, 0));
        QCOMPARE(text, QColor(0, 255, 0));
        QVERIFY(closeRefused);
        QCOMPARE(moved, QPoint(40, 25));
        QVERIFY(window_->isVisible());
        int hero = GetVariable(TheWorld().in, "HHEALTH", 0).integer();
        int enemy = GetVariable(TheWorld().in, "EHEALTH", 0).integer();
        QVERIFY(hero == 0 || enemy == 0);
        QCOMPARE(healthShown, QString::number(hero) + QLatin1Char(' ') + QString::number(enemy));
        // The pl after fighting adds its line only once the fight window has closed, so the output
        // holds the stored health values.
        QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("txtVars"))
                     ->property("plainText")
                     .toString(),
                 QStringLiteral("итог %1 %2\n").arg(hero).arg(enemy));
    }

    void enterOrEscapeEndsAFightOnceItIsOver_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterOrEscapeEndsAFightOnceItIsOver() {
        QFETCH(int, key);
        Start({{"Начало",
                "",
                "act 'Бой': HHEALTH = 20 & HHIT = 3 & HDEFENSE = 2 & EHEALTH = 6 & EHIT = 1 & "
                "EDEFENSE = 0 & FTIMER = 100 & fighting & pl 'после боя'",
                {}}});
        bool keptWhileRunning = false;
        DuringTheFight([&](QWidget& fight) {
            auto* ok = fight.findChild<QPushButton*>(QStringLiteral("cmdOK"));
            // The key is pressed on every poll, both while the fight runs and after it has ended.
            PressKey(static_cast<Qt::Key>(key));
            // With OK still disabled, the key must leave the fight window open.
            if (!ok->isEnabled()) {
                keptWhileRunning = fight.isVisible();
                return false;
            }
            // Once OK is enabled, the key pressed in this same call has ended the fight, so
            // polling stops.
            return true;
        });
        Choose(0);
        QVERIFY(keptWhileRunning);
        QVERIFY(window_->isVisible());
        // Only the line printed after the fight appears. The test never clicks OK, so the key
        // alone must have closed the window.
        QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("txtVars"))
                     ->property("plainText")
                     .toString(),
                 QStringLiteral("после боя\n"));
    }

    void theAboutDialogHidesASecret() {
        Dialogs dialogs(nullptr);
        AboutDialog about(dialogs);
        about.show();
        QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
        auto* secret = about.findChild<QPushButton*>(QStringLiteral("cmdSecret"));
        QVERIFY(!secret->isEnabled());
        // A double click on the name label is what enables the hidden button.
        QTest::mouseDClick(about.findChild<QLabel*>(QStringLiteral("lblName")), Qt::LeftButton);
        QVERIFY(secret->isEnabled());
        // Not every modifier: nothing.
        QTest::mousePress(secret, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
        // This queues an OK click for the message the full three-modifier press is expected to
        // bring up.
        answerer_->ClickOk();
        QTest::mousePress(secret, Qt::LeftButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(answerer_->Seen(),
                 QStringList(QStringLiteral("Cheat|Можно менять задержку между обработкой кода\n"
                                            "на локации-счетчике, изменяя значение переменной\n"
                                            "окружения \"ORB_DELAY\"")));
        about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        // Closing with OK disables the hidden button again, so each opening has to earn it anew.
        QVERIFY(!secret->isEnabled());
        QVERIFY(!about.isVisible());
    }

    void theSplashIsShapedLikeItsLetters() {
        SplashWindow splash(QColor(0, 255, 0));
        QCOMPARE(splash.objectName(), QStringLiteral("frmAbout"));
        QRegion shape = splash.mask();
        QVERIFY(!shape.isEmpty());
        // The mask must be a real shape, not the whole rectangle, and it must lie inside the
        // window.
        QVERIFY(shape != QRegion(splash.rect()));
        QVERIFY(splash.rect().contains(shape.boundingRect()));
        QVERIFY(splash.width() > splash.height());
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::SideWindowsTest)
#include "side_windows_test.moc"
