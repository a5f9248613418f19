// What keeps the player's progress: the questions before a game in progress
// is left, the question before a saved game is replaced, the game kept when
// the window closes ("Продолжить") and the quick save on F5 and F9.
#include "gamefile/cp1251.h"
#include "player/language/variables.h"
#include "player/ui/action_list.h"
#include "player/ui/main_window.h"
#include "player/ui/pane_view.h"
#include "player/ui/recent_files.h"
#include "player/ui/saved_places.h"
#include "window_test_base.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTest>

namespace orb::ui::testing {
namespace {

using testing_support::LocationSpec;

// The one location every case plays: its code adds 1 to visits on each entry, and its actions by
// row are 0 printing "раз", 1 printing "два" and 2 running nosave. The list is static, so the
// array behind it outlives each call and every returned copy stays valid.
std::initializer_list<LocationSpec> Rooms() {
    static const std::initializer_list<LocationSpec> rooms = {
        {"Начало",
         "Прихожая.",
         "visits = visits + 1",
         {{"Раз", "pl 'раз'"}, {"Два", "pl 'два'"}, {"Нельзя сохранить", "nosave"}}},
    };
    return rooms;
}

// The answerer records each dialog as its title, a bar and its text, and the player's own
// questions carry the title "ORB".
const QString kRestartQuestion = QStringLiteral(
    "ORB|Начать игру заново? Всё, что сделано после последнего сохранения, будет потеряно.");
const QString kReplaceQuestion =
    QStringLiteral("ORB|Открыть другую игру? Всё, что сделано в этой игре после последнего "
                   "сохранения, будет потеряно.");

} // namespace

class ProgressTest : public WindowTestBase {
    Q_OBJECT

private:
    using WindowTestBase::Start;
    // Starts the location above; the using-declaration keeps the base's Start that takes rooms
    // callable, since this overload would otherwise hide it.
    void Start() { Start(Rooms()); }
    // Text of the pane named txtVars, where pl writes: "раз\n" after action 0, and empty in a
    // fresh world.
    QString Extra() {
        return window_->findChild<PaneView*>(QStringLiteral("txtVars"))->toPlainText();
    }
    QAction* Menu(const char* name) { return window_->findChild<QAction*>(QLatin1String(name)); }
    // The pointer is moved onto the row before the click, and both use the centre of the row's
    // rectangle in viewport coordinates.
    void ClickAction(int row) {
        auto* list = window_->findChild<ActionList*>(QStringLiteral("lstActions"));
        QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseMove(list->viewport(), rect.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // The location code runs on each entry, so this counts entries into the start location in the
    // current world, or gives 0 if the variable is missing.
    int Visits() { return GetVariable(TheWorld().in, "visits", 0).integer(); }
    // A path in the case's own folder; the save dialog adds ".sav", so choosing "запись" writes
    // "запись.sav".
    QString SavePath(const char* name) { return QString::fromStdString((*dir_ / name).string()); }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() {
        // Every test starts without a place to continue.
        QSettings().clear();
        // Whatever an earlier case left in the player data folder is removed too; its name is put
        // in the file-system encoding before std::filesystem gets it.
        std::filesystem::remove_all(QFile::encodeName(PlayerDataFolder()).toStdString());
        MakeWindow();
    }
    void cleanup() { CheckDialogsAndClose(); }

    void restartingAsksOnceThePlayerHasPlayed_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    // Ctrl+N right after the start has nothing to lose, so nothing is asked and visits stays 1.
    // After action 0 the restart asks once: yes clears the pane, no leaves "раз" in it.
    void restartingAsksOnceThePlayerHasPlayed() {
        QFETCH(bool, yes);
        Start();
        PressKey(Qt::Key_N, {}, Qt::ControlModifier); // nothing to lose yet
        QCOMPARE(Visits(), 1);
        QVERIFY(answerer_->Seen().isEmpty());
        ClickAction(0);
        // The answer is queued before the key press, because the question comes up during it.
        answerer_->AnswerYesNo(yes);
        PressKey(Qt::Key_N, {}, Qt::ControlModifier);
        QCOMPARE(answerer_->Seen(), QStringList({kRestartQuestion}));
        QCOMPARE(Extra(), yes ? QString() : QStringLiteral("раз\n"));
    }

    // Saving after action 0 lets the restart go without a question. After action 1, loading the
    // save asks nothing either and brings back "раз", not "два", and a restart after the load asks
    // nothing.
    void aSavedOrLoadedGameIsLeftWithoutAQuestion() {
        Start();
        ClickAction(0);
        answerer_->ChooseFile(SavePath("запись"));
        Menu("mnuGSave")->trigger();
        Menu("mnuRestart")->trigger();
        QCOMPARE(Extra(), QString());
        ClickAction(1);
        answerer_->ChooseFile(SavePath("запись.sav"));
        Menu("mnuGLoad")->trigger();
        QCOMPARE(Extra(), QStringLiteral("раз\n"));
        Menu("mnuRestart")->trigger();
        QCOMPARE(Extra(), QString());
        // Only entries titled "ORB" are the player's questions; the save and load dialogs are
        // recorded under their own titles and filtered out.
        QCOMPARE(answerer_->Seen().filter(QStringLiteral("ORB|")), QStringList());
    }

    // Three ways to reach another game, each answered yes and no: the open dialog, the recent
    // files menu, and a path handed to the running window by a second start.
    void openingAnotherGameAsksFirst_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("yes");
        for (const char* way : {"Открыть...", "Ранее открытые", "second start"}) {
            QTest::addRow("%s, yes", way) << QString::fromUtf8(way) << true;
            QTest::addRow("%s, no", way) << QString::fromUtf8(way) << false;
        }
    }
    void openingAnotherGameAsksFirst() {
        QFETCH(QString, way);
        QFETCH(bool, yes);
        QString other = WriteGame(*dir_, "другая.gam", {{"Начало", "Другая игра.", "", {}}});
        Start();
        // The other game is added to the recent list so that its menu has an entry, and action 0
        // then leaves progress that is not saved.
        window_->recentFiles().Add(other);
        ClickAction(0);
        if (way == QStringLiteral("Открыть...")) {
            // The question comes once a game has been chosen.
            answerer_->ChooseFile(other);
            answerer_->AnswerYesNo(yes);
            PressKey(Qt::Key_O, {}, Qt::ControlModifier);
            // Seen keeps dialogs in the order shown: the open dialog at 0, the question at 1.
            QCOMPARE(answerer_->Seen().value(0), QStringLiteral("Открыть квест|"));
            QCOMPARE(answerer_->Seen().value(1), kReplaceQuestion);
        } else if (way == QStringLiteral("Ранее открытые")) {
            QList<QAction*> entries =
                window_->findChild<QMenu*>(QStringLiteral("mnuRecent"))->actions();
            answerer_->AnswerYesNo(yes);
            entries.last()->trigger();
            QCOMPARE(answerer_->Seen().value(0), kReplaceQuestion);
        } else {
            answerer_->AnswerYesNo(yes);
            window_->TakeHandOver(other);
            QCOMPARE(answerer_->Seen().value(0), kReplaceQuestion);
        }
        // The game changes only on yes; on no the old game stays, with "раз" still in its pane.
        QCOMPARE(QString::fromStdString(TheWorld().game.filePath) == other, yes);
        QCOMPARE(Extra(), yes ? QString() : QStringLiteral("раз\n"));
    }

    // Columns: the button pressed on the question, whether the save dialog then gets a file,
    // whether the window closes, and whether "выход.sav" is written. Yes followed by an empty
    // choice cancels the save and keeps the window open.
    void closingOffersToSaveFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true << true << true;
        QTest::newRow("yes, then no file") << int(QMessageBox::Yes) << false << false << false;
        QTest::newRow("no") << int(QMessageBox::No) << false << true << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false << false;
    }
    void closingOffersToSaveFirst() {
        QFETCH(int, answer);
        QFETCH(bool, chooseFile);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Start();
        ClickAction(0);
        answerer_->AnswerButton(static_cast<QMessageBox::StandardButton>(answer));
        // Only Yes leads to the save dialog, so only that row queues a file choice.
        if (answer == QMessageBox::Yes) answerer_->ChooseFile(chooseFile ? SavePath("выход") : "");
        // close() returns false when the window refuses to close.
        QCOMPARE(window_->close(), closes);
        QCOMPARE(answerer_->Seen().value(0), QStringLiteral("ORB|Сохранить игру перед выходом?"));
        QCOMPARE(window_->isVisible(), !closes);
        QCOMPARE(std::filesystem::exists(*dir_ / "выход.sav"), saved);
    }

    void closingWithNothingToLoseAsksNothing() {
        Start();
        QVERIFY(window_->close());
        QVERIFY(answerer_->Seen().isEmpty());
    }

    // After nosave the three-button question gives way to a yes/no one: no keeps the window, yes
    // closes it. Both askings show the same text, and index 1 is the second one.
    void aGameThatCannotBeSavedNowIsLeftOnlyIfThePlayerAgrees() {
        Start();
        ClickAction(2); // nosave
        answerer_->AnswerYesNo(false);
        QVERIFY(!window_->close());
        answerer_->AnswerYesNo(true);
        QVERIFY(window_->close());
        QCOMPARE(answerer_->Seen().value(1),
                 QStringLiteral("ORB|Выйти? Сохранить игру сейчас нельзя: всё, что сделано после "
                                "последнего сохранения, будет потеряно."));
    }

    // "запись" becomes "запись.sav", which already exists, so the replace question comes. The
    // second round answers yes, and the file is overwritten by a save that starts with
    // "ORBSAVEDGAME".
    void theSaveDialogAsksBeforeReplacingASavedGame() {
        Start();
        ClickAction(0);
        dir_->Write("запись.sav", "старая запись");
        // "No" brings the dialog back; a cancel there leaves the file alone.
        answerer_->ChooseFile(SavePath("запись"));
        answerer_->AnswerYesNo(false);
        answerer_->ChooseFile(QString());
        Menu("mnuGSave")->trigger();
        QCOMPARE(
            answerer_->Seen().value(1),
            QStringLiteral("Сохранить игру|Файл \"запись.sav\" уже существует. Заменить его?"));
        QCOMPARE(dir_->Read("запись.sav"), std::string("старая запись"));
        answerer_->ChooseFile(SavePath("запись"));
        answerer_->AnswerYesNo(true);
        Menu("mnuGSave")->trigger();
        QVERIFY(dir_->Read("запись.sav").starts_with("ORBSAVEDGAME"));
    }

    // With no game yet there is nothing to continue. The welcome message gets OK, and closing with
    // No saves nothing, yet the place is kept, so the next window enables mnuContinue.
    void theGameContinuesWhereTheWindowClosed() {
        QVERIFY(!Menu("mnuContinue")->isEnabled());
        answerer_->ClickOk();
        Start({{"Начало", "", "msg 'Добро пожаловать'\nact 'Раз': pl 'раз' & n = 7", {}}});
        ClickAction(0);
        answerer_->AnswerButton(QMessageBox::No);
        QVERIFY(window_->close());

        // The new window is built first, and the closed one is then destroyed by the assignment.
        window_ = std::make_unique<MainWindow>();
        window_->show();
        QVERIFY(Menu("mnuContinue")->isEnabled());
        answerer_->AnswerYesNo(true);
        window_->OfferToContinue(); // as at a start without a game
        // Seen holds the welcome message at 0, the save question at 1 and the continue question at
        // 2.
        QCOMPARE(answerer_->Seen().value(2),
                 QStringLiteral("ORB|Продолжить игру «игра» с того места, где вы остановились?"));
        // Where it stood, without entering the start location again.
        QCOMPARE(Extra(), QStringLiteral("раз\n"));
        QCOMPARE(GetVariable(TheWorld().in, "n", 0).integer(), 7);
        // Three entries in all: the welcome message did not come again, so the location code did
        // not run on continuing.
        QCOMPARE(answerer_->Seen().size(), 3);
        QVERIFY(!window_->engine().HasUnsavedProgress());
    }

    // F5 keeps one quick save per game and F9 restores it; mnuQuickLoad is enabled only while the
    // current game has one.
    void quickSaveAndLoadKeepOnePlacePerGame() {
        Start();
        QVERIFY(!Menu("mnuQuickLoad")->isEnabled());
        ClickAction(0);
        PressKey(Qt::Key_F5);
        QVERIFY(Menu("mnuQuickLoad")->isEnabled());
        ClickAction(1);
        PressKey(Qt::Key_F9);
        QCOMPARE(Extra(), QStringLiteral("раз\n"));
        // Another game has a place of its own.
        QString other = WriteGame(*dir_, "другая.gam", {{"Начало", "", "", {}}});
        QVERIFY(window_->OpenGame(other, true));
        QVERIFY(!Menu("mnuQuickLoad")->isEnabled());
        PressKey(Qt::Key_F9);
        // Location names are held in CP1251, so the expected name is converted; F9 found nothing
        // for this game, so it stays at its start.
        QCOMPARE(TheWorld().curLocName, gamefile::Cp1251FromUtf8("Начало"));
        // A game that forbids saving keeps its quick save as it was.
        QVERIFY(window_->OpenGame(SavePath("игра.gam"), true));
        // After nosave mnuQuickSave is disabled, F5 leaves the earlier quick save alone, and F9
        // restores it with its "раз".
        ClickAction(2);
        QVERIFY(!Menu("mnuQuickSave")->isEnabled());
        PressKey(Qt::Key_F5);
        PressKey(Qt::Key_F9);
        QCOMPARE(Extra(), QStringLiteral("раз\n"));
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::ProgressTest)
#include "progress_test.moc"
