// The editor's main window: the file commands through the menus with their
// dialogs answered, the location list and its drag reordering, the title,
// the autosave, the test run and the question at exit.
#include "editor/document/texts.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "editor/ui/timer_rules.h"
#include "gamefile/coding.h"
#include "gamefile/game_file.h"
#include "kiln_test_base.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QToolBar>

namespace kiln::ui::testing {

// Each test drives the main window through menus, keys and the toolbar. Dialogs are answered ahead
// of time through answerer_, and the results are checked in the list, the document and the files
// on disk.
class KilnMainWindowTest : public KilnTestBase {
    Q_OBJECT

    QString Rooms() {
        // Four locations. "Начало" has an action that goes to "Зал", so renaming "Зал" offers to
        // follow that reference.
        return WriteGame("игра.gam", {{"Начало", "Прихожая.", "", {{"Войти", "goto 'Зал'"}}},
                                      {"Зал", "Большой зал.", "pl 'зал'", {}},
                                      {"Кухня", "", "", {}},
                                      {"Сад", "Сад.", "", {}}});
    }

    static gamefile::GameFile ReadBack(const QString& path) {
        gamefile::GameFileResult read = gamefile::ReadGameFile(path.toStdString());
        // A file that cannot be read gives an empty game, so the size checks that follow fail
        // instead of dereferencing nothing.
        if (!read.game) return {};
        return *read.game;
    }

private slots:
    // Settings are isolated once for the class. init gives every test a fresh folder, and cleanup
    // runs after each test.
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void StartsOnANewGameWithItsPathInTheTitle() {
        MakeWindow();
        QCOMPARE(ListTexts(), QStringList{QStringLiteral("Начало")});
        QString path = QString::fromStdString((dir_->path() / "NoName.gam").string());
        // "[*]" is where the window shows its modified mark.
        QString title = MainWindowCaption().leftJustified(28) + " - " + path + "[*]";
        QCOMPARE(window_->windowTitle(), title);
        QVERIFY(!window_->isWindowModified());
        // A timer tick with nothing changed must leave the title as it is.
        window_->TimerTick();
        QCOMPARE(window_->windowTitle(), title);
    }

    void TitleKeepsTheFirst28CharactersOfTheStartTitle() {
        // "abc" gains 25 blanks to reach 28 characters. A 40-character title is cut down to its
        // first 28.
        QCOMPARE(TitleWithPath(QStringLiteral("abc"), QStringLiteral("/x.gam")),
                 QStringLiteral("abc") + QString(25, QLatin1Char(' ')) + " - /x.gam");
        QString longTitle = QString(40, QLatin1Char('t'));
        QCOMPARE(TitleWithPath(longTitle, QStringLiteral("/x.gam")),
                 QString(28, QLatin1Char('t')) + " - /x.gam");
    }

    void ToolbarHasFourteenButtonsWithTheirKeysInTheTips() {
        MakeWindow();
        auto* toolbar = window_->findChild<QToolBar*>(QStringLiteral("picToolbar"));
        QVERIFY(toolbar);
        QCOMPARE(toolbar->actions().size(), 14);
        QCOMPARE(toolbar->actions().at(0)->toolTip(),
                 QStringLiteral("Сохранить квест как... (F3)"));
        QCOMPARE(toolbar->actions().at(9)->toolTip(), QStringLiteral("Запуск квеста (F1)"));
        QCOMPARE(toolbar->actions().at(13)->toolTip(),
                 QStringLiteral("Функции и процедуры пользователя (Ctrl+U)"));
        // Button 2 creates a location as the menu does.
        answerer_->AnswerText(QStringLiteral("Зал"));
        // Index 2 is the create button. It asks for the name just as the menu command does, and
        // takes the queued answer "Зал".
        toolbar->actions().at(2)->trigger();
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Зал"}));
    }

    void OpensEditsAndSavesThroughTheMenus() {
        MakeWindow();
        QString path = Rooms();
        OpenThroughMenu(path);
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Зал", "Кухня", "Сад"}));
        QVERIFY(!window_->Document().Modified());
        // The status label reports a completed load.
        QCOMPARE(window_->StatusLabel()->text(), QStringLiteral("100% загружено"));

        answerer_->AnswerText(QStringLiteral("Погреб"));
        Trigger("mnuLCreate");
        QVERIFY(window_->Document().Modified());
        Trigger("mnuFSaveWD");
        QCOMPARE(window_->StatusLabel()->text(), QStringLiteral("Квест успешно сохранен!"));
        QVERIFY(!window_->Document().Modified());
        gamefile::GameFile saved = ReadBack(path);
        QCOMPARE(saved.locations.size(), size_t{5});
        // The created location is appended, so it is saved as the fifth, at index 4.
        QCOMPARE(Shown(saved.locations[4].name), QStringLiteral("Погреб"));
    }

    void SaveAsAddsTheExtensionAndTakesThePassword() {
        MakeWindow();
        // The chosen name has no extension. Saving adds ".gam", and the queued text answers the
        // password question.
        answerer_->ChooseFile(QString::fromStdString((dir_->path() / "мой квест").string()));
        answerer_->AnswerText(QStringLiteral("секрет"));
        Trigger("mnuFSave");
        QString saved = QString::fromStdString((dir_->path() / "мой квест.gam").string());
        QVERIFY(QFile::exists(saved));
        QCOMPARE(Shown(gamefile::DecodeText(ReadBack(saved).codedPassword)),
                 QStringLiteral("секрет"));
        // After Save As, the document is bound to the new path.
        QCOMPARE(QString::fromStdString(window_->Document().FilePath().string()), saved);
    }

    void ExportsAddTheirExtensionAndImportReadsScribeBack() {
        MakeWindow(Rooms());
        QString readable = QString::fromStdString((dir_->path() / "отчёт").string());
        QString scribe = QString::fromStdString((dir_->path() / "исходник.txt").string());
        answerer_->ChooseFile(readable);
        // The readable export adds ".txt" to the bare name "отчёт".
        Trigger("mnuFESaveTxt");
        QVERIFY(QFile::exists(readable + ".txt"));
        QVERIFY(
            dir_->Read("отчёт.txt").starts_with(Cp(QStringLiteral("Название локации: Начало"))));
        answerer_->ChooseFile(scribe);
        // The name already ends in ".txt", so no second extension is added. Neither export clears
        // or sets Modified.
        Trigger("mnuFESaveTxt2");
        QVERIFY(QFile::exists(scribe));
        QVERIFY(!QFile::exists(scribe + ".txt"));
        QVERIFY(!window_->Document().Modified());

        answerer_->ChooseFile(scribe);
        // The import turns the visit code of "Зал" into a "*P" statement holding the description.
        // The game is then bound to NoName.gam, not to the exported file.
        Trigger("mnuFILoadTxt");
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Зал", "Кухня", "Сад"}));
        QVERIFY(Shown(window_->Document().Locations()[1].visit).contains("*P 'Большой зал.'"));
        QVERIFY(window_->Document().FilePath().string().ends_with("NoName.gam"));
    }

    void MergeAsksForNewNamesOfClashingLocations() {
        MakeWindow(Rooms());
        QString other = WriteGame(
            "другая.gam",
            {{"Начало", "", "", {}}, {"сад", "Другой сад.", "", {}}, {"Лес", "", "", {}}});
        answerer_->ChooseFile(other);
        // Answers are used in the order they are queued. "сад" clashes with "Сад" when case is
        // ignored. The first rename answer is empty, which draws the error box that ClickOk
        // confirms, and then "Огород" is accepted. The merged game's "Начало" adds no entry.
        answerer_->AnswerText(QString());
        answerer_->ClickOk();
        answerer_->AnswerText(QStringLiteral("Огород"));
        Trigger("mnuFMerge");
        QVERIFY(answerer_->Seen().contains("Ошибка|Нельзя отменить переименование локации!"));
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Зал", "Кухня", "Сад", "Огород", "Лес"}));
        QVERIFY(window_->Document().Modified());
    }

    void NewAsksToSaveChangesAndCancelKeepsTheGame() {
        MakeWindow(Rooms());
        answerer_->AnswerText(QStringLiteral("Погреб"));
        Trigger("mnuLCreate");
        // Cancel keeps the modified game with all five entries. No discards it and starts a new
        // game holding only "Начало".
        AnswerQuestion(QMessageBox::Cancel);
        Trigger("mnuFNew");
        QCOMPARE(ListTexts().size(), 5);
        QVERIFY(answerer_->Seen().contains(
            QStringLiteral("Новый квест|Сохранить изменения в квесте?")));
        AnswerQuestion(QMessageBox::No);
        Trigger("mnuFNew");
        QCOMPARE(ListTexts(), QStringList{QStringLiteral("Начало")});
        QVERIFY(!window_->Document().Modified());
    }

    void OpenAsksForThePasswordUntilItIsRight() {
        MakeWindow();
        QString path =
            WriteGame("тайна.gam", {{"Начало", "", "", {}}, {"Клад", "", "", {}}}, "ключ");
        answerer_->ChooseFile(path);
        // A wrong password makes the editor ask again, and the second answer opens the game. The
        // document keeps the password.
        answerer_->AnswerText(QStringLiteral("не тот"));
        answerer_->AnswerText(QStringLiteral("ключ"));
        Trigger("mnuFLoad");
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Клад"}));
        QCOMPARE(Shown(window_->Document().Password()), QStringLiteral("ключ"));
    }

    void DraggingSwapsEntriesButNeverTheFirstAndSavesInListOrder() {
        MakeWindow();
        QString path = Rooms();
        OpenThroughMenu(path);
        SwapList* list = window_->LocationList();
        SelectEntry(1);
        // Entry 1 ("Зал") is dropped on 3 ("Сад") and the two swap. The selection follows to row
        // 3.
        Drop(list, list, 3);
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Сад", "Кухня", "Зал"}));
        QCOMPARE(list->currentRow(), 3);
        QVERIFY(window_->Document().Modified());
        // Onto the first entry, and from the first entry: nothing.
        Drop(list, list, 0);
        SelectEntry(0);
        Drop(list, list, 2);
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Сад", "Кухня", "Зал"}));
        // Below the last entry: a swap with the last one.
        SelectEntry(1);
        // Row 99 lies below the last entry, so the drop swaps "Сад" (row 1) with the last entry,
        // "Зал".
        Drop(list, list, 99);
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Зал", "Кухня", "Сад"}));
        // From another list: ignored.
        SwapList other;
        other.addItems({"x", "y"});
        SelectEntry(1);
        Drop(&other, list, 3);
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Зал", "Кухня", "Сад"}));

        SelectEntry(2);
        // "Кухня" swaps with "Зал". Saving writes the locations in the list's order.
        Drop(list, list, 1);
        Trigger("mnuFSaveWD");
        gamefile::GameFile saved = ReadBack(path);
        QStringList names;
        for (const Location& location : saved.locations)
            names.append(Shown(location.name));
        QCOMPARE(names, (QStringList{"Начало", "Кухня", "Зал", "Сад"}));
    }

    void ListTipShowsTheStartOfTheDescriptionWhenAsked() {
        MakeWindow();
        // The description is 100 characters long. When tips are on, the tip shows its first 70.
        QString longText = QString(100, QChar(u'д'));
        OpenThroughMenu(WriteGame(
            "длинно.gam", {{"Начало", "", "", {}}, {"Зал", longText.toStdString(), "", {}}}));
        SwapList* list = window_->LocationList();
        QPoint second = list->visualItemRect(list->item(1)).center();
        QTest::mouseMove(list->viewport(), second);
        QCOMPARE(list->toolTip(), QString());
        window_->Settings().locationTips = true;
        // Moved one pixel aside, so the move differs from the last one.
        QTest::mouseMove(list->viewport(), second + QPoint(1, 0));
        QCOMPARE(list->toolTip(), QString(70, QChar(u'д')));
        // This point is near the bottom of the list, which holds only two entries, so the pointer
        // is off every entry and the tip is cleared.
        QTest::mouseMove(list->viewport(), QPoint(5, list->viewport()->height() - 2));
        QCOMPARE(list->toolTip(), QString());
    }

    void AutosaveClockIsDueEveryIntervalAndStandsWhenOff() {
        AutosaveClock clock;
        // Tick(on, minutes) counts up. With an interval of 2, ticks 1 through 2·kTicksPerMinute−1
        // return false, the next one returns true and the count drops back to 0.
        for (int i = 1; i < 2 * kTicksPerMinute; ++i)
            QVERIFY(!clock.Tick(true, 2));
        QVERIFY(clock.Tick(true, 2));
        QCOMPARE(clock.Ticks(), 0);
        // The count stands at 1. A tick with autosave off returns false and resets the count to 0.
        clock.Tick(true, 2);
        QVERIFY(!clock.Tick(false, 2));
        QCOMPARE(clock.Ticks(), 0);
        // An interval shortened below the count is due at the next tick.
        for (int i = 0; i < 200; ++i)
            clock.Tick(true, 5);
        // Tick is due as soon as the count has reached or passed the interval. It is not due only
        // on an exact match.
        QVERIFY(clock.Tick(true, 1));
    }

    void AutosaveWritesTheRecoveryFileAtTheIntervalWithoutTouchingModified() {
        QString path = Rooms();
        MakeWindow(path);
        answerer_->AnswerText(QStringLiteral("Погреб"));
        Trigger("mnuLCreate");
        window_->Settings().autoSaveMinutes = 1;
        // The recovery file lives in RecoveryFolder under the fixed name Auto.gam.
        std::filesystem::path autosave = RecoveryFolder() / "Auto.gam";
        std::filesystem::remove(autosave); // in case the change was written already
        for (int i = 1; i < kTicksPerMinute; ++i)
            window_->TimerTick();
        // With a one-minute interval, this tick is number kTicksPerMinute and writes the file. The
        // game stays modified, and the status label is not changed.
        window_->TimerTick();
        QVERIFY(std::filesystem::exists(autosave));
        QVERIFY(window_->Document().Modified());
        gamefile::GameFile saved = ReadBack(QString::fromStdString(autosave.string()));
        QCOMPARE(saved.locations.size(), size_t{5});
        QCOMPARE(window_->StatusLabel()->text(), QStringLiteral("100% загружено"));
        // Never beside the program, never into the game's folder.
        QVERIFY(!std::filesystem::exists(ProgramFolder() / "Auto.gam"));
        QVERIFY(!std::filesystem::exists(dir_->path() / "Auto.gam"));
    }

    void TestRunSavesTempGamWithoutPasswordAndStartsThePlayer() {
        MakeWindow();
        QString path = WriteGame("тайна.gam", {{"Начало", "", "", {}}}, "ключ");
        // The game is opened with its password and then changed. The test run must still write
        // those unsaved changes.
        answerer_->ChooseFile(path);
        answerer_->AnswerText(QStringLiteral("ключ"));
        Trigger("mnuFLoad");
        answerer_->AnswerText(QStringLiteral("Погреб"));
        Trigger("mnuLCreate");
        Trigger("mnuFRun");
        QString temp = QString::fromStdString((dir_->path() / "Temp.gam").string());
        // launched_ records every start of the player. Exactly one start happens: a program whose
        // name ends in "orb", with Temp.gam from the game's folder as its only argument.
        QCOMPARE(launched_.size(), 1);
        QVERIFY(launched_.at(0).at(0).endsWith(QStringLiteral("orb")));
        QCOMPARE(launched_.at(0).mid(1), QStringList{temp});
        gamefile::GameFile saved = ReadBack(temp);
        // Temp.gam holds both locations. It carries the password "No", not the game's own
        // password.
        QCOMPARE(gamefile::DecodeText(saved.codedPassword), std::string("No"));
        QCOMPARE(saved.locations.size(), size_t{2});
        QVERIFY(window_->Document().Modified());
    }

    void ExitAsksToSaveChanges() {
        // Each answer to the exit question decides two things: whether the window closes and
        // whether the five-location game reaches the disk.
        const struct {
            QMessageBox::StandardButton answer;
            bool closes;
            bool saved;
        } cases[] = {
            {QMessageBox::Cancel, false, false},
            {QMessageBox::No, true, false},
            {QMessageBox::Yes, true, true},
        };
        for (const auto& c : cases) {
            // Every round builds a new window and closes it again at the end.
            MakeWindow();
            QString path = Rooms();
            OpenThroughMenu(path);
            answerer_->AnswerText(QStringLiteral("Погреб"));
            Trigger("mnuLCreate");
            AnswerQuestion(c.answer);
            window_->close();
            QCOMPARE(window_->isVisible(), !c.closes);
            QVERIFY(
                answerer_->Seen().contains(QStringLiteral("Выход|Сохранить изменения в квесте?")));
            QCOMPARE(ReadBack(path).locations.size(), c.saved ? size_t{5} : size_t{4});
            CloseWindow();
        }
    }

    void ExitWithoutChangesAsksNothing() {
        MakeWindow(Rooms());
        window_->close();
        // With nothing changed, closing asks nothing and the window goes away.
        QVERIFY(!window_->isVisible());
    }

    void LocationMenuFollowsTheSelection() {
        MakeWindow(Rooms());
        const struct {
            int entry;
            bool rename, copy;
        } cases[] = {{-1, false, false}, {0, false, true}, {1, true, true}, {2, true, false}};
        for (const auto& c : cases) {
            window_->LocationList()->setCurrentRow(c.entry);
            window_->UpdateMenus();
            QCOMPARE(Action("mnuLEdit")->isEnabled(), c.rename);
            QCOMPARE(Action("mnuLDelete")->isEnabled(), c.rename);
            QCOMPARE(Action("mnuLCopy")->isEnabled(), c.copy);
            QCOMPARE(Action("mnuLClear")->isEnabled(), c.copy);
            QVERIFY(Action("mnuLCreate")->isEnabled());
            QVERIFY(Action("mnuLSort")->isEnabled());
        }
        // Paste has nothing to paste until a copy has been made.
        QVERIFY(!Action("mnuLPaste")->isEnabled());
        SelectEntry(1);
        Trigger("mnuLCopy");
        QVERIFY(Action("mnuLPaste")->isEnabled());
        // Actions need an active location window.
        QVERIFY(!Action("mnuACreate")->isEnabled());
        window_->OpenLocationWindow(0);
        window_->UpdateMenus();
        QVERIFY(Action("mnuACreate")->isEnabled());
        QVERIFY(Action("mnuAName")->isEnabled());
    }

    void KeysReachTheCommands() {
        MakeWindow(Rooms());
        window_->activateWindow();
        // Keys reach the commands only while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        SwapList* list = window_->LocationList();
        list->setFocus();
        answerer_->AnswerText(QStringLiteral("Погреб"));
        QTest::keyClick(list, Qt::Key_F5);
        QCOMPARE(ListTexts().last(), QStringLiteral("Погреб"));
        // Delete in the list asks to delete the selected location.
        SelectEntry(2);
        answerer_->AnswerYesNo(true);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Зал", "Сад", "Погреб"}));
        // Ctrl+S creates an action in the active location window.
        window_->OpenLocationWindow(1);
        QVERIFY(Action("mnuACreate")->isEnabled());
        // Back from the question, as after a click into the window.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        window_->ActiveLocationWindow()->Visit()->setFocus();
        answerer_->AnswerText(QStringLiteral("Сесть"));
        QTest::keyClick(window_->ActiveLocationWindow()->Visit(), Qt::Key_S, Qt::ControlModifier);
        // Ctrl+S in the visit box of the active location window creates one action, named by the
        // queued answer.
        QCOMPARE(window_->ActiveLocationWindow()->ActionCount(), 1);
    }

    void CommandsAreEnabledAsSoonAsALocationIsClicked() {
        MakeWindow(Rooms());
        auto* toolbar = window_->findChild<QToolBar*>(QStringLiteral("picToolbar"));
        // A single click on an entry is enough to enable the location commands and toolbar buttons
        // 3, 4, 5 and 7. No menu has to be opened first.
        ClickEntry(window_->LocationList(), 1);
        // No menu was opened: the click alone enables the commands.
        for (const char* name : {"mnuLEdit", "mnuLDelete", "mnuLCopy", "mnuLClear"})
            QVERIFY2(Action(name)->isEnabled(), name);
        for (int button : {3, 4, 5, 7})
            QVERIFY(toolbar->actions().at(button)->isEnabled());
        // The keys do what they say at once.
        // "Начало" sends the player to "Зал": the rename offers to follow it.
        answerer_->AnswerText(QStringLiteral("Холл"));
        // The text answer names "Зал" anew. The Yes accepts the offer to change the reference in
        // "Начало" as well.
        AnswerQuestion(QMessageBox::Yes);
        KeyIntoFocus(Qt::Key_F6);
        QCOMPARE(ListTexts().at(1), QStringLiteral("Холл"));
        ClickEntry(window_->LocationList(), 0);
        // Clicking the start entry turns renaming off again.
        QVERIFY(!Action("mnuLEdit")->isEnabled());
        QVERIFY(!toolbar->actions().at(3)->isEnabled());
    }

    void SavingANewGameNeverOverwritesAnotherNoNameGam() {
        // A game of the same name lies in the folder already.
        WriteGame("NoName.gam", {{"Начало", QString(7000, QChar(u'ж')).toStdString(), "", {}}});
        std::string other = dir_->Read("NoName.gam");
        MakeWindow();
        answerer_->AnswerText(QStringLiteral("Погреб"));
        KeyIntoFocus(Qt::Key_F5);
        // "Сохранить" goes to "Сохранить как...": given up, nothing is written.
        answerer_->ChooseFile(QString());
        // A new game has never been saved, so Save goes through "Сохранить квест". An empty file
        // choice gives up: the old file keeps its bytes and the game stays modified.
        KeyIntoFocus(Qt::Key_F2);
        QCOMPARE(dir_->Read("NoName.gam"), other);
        QVERIFY(window_->Document().Modified());
        QVERIFY(answerer_->Seen().contains(QStringLiteral("Сохранить квест|")));

        answerer_->ChooseFile(QString::fromStdString((dir_->path() / "мой").string()));
        answerer_->AnswerText(QString());
        // "мой" gains ".gam". The empty password answer saves the new game's two locations without
        // touching NoName.gam.
        KeyIntoFocus(Qt::Key_F2);
        QCOMPARE(dir_->Read("NoName.gam"), other);
        QCOMPARE(
            ReadBack(QString::fromStdString((dir_->path() / "мой.gam").string())).locations.size(),
            size_t{2});
        QVERIFY(!window_->Document().Modified());
    }

    void SaveAsOntoAnExistingFileAsksAndKeepsTheOldOneAsBackup() {
        QString path = Rooms();
        std::string old = dir_->Read("игра.gam");
        MakeWindow();
        answerer_->ChooseFile(path);
        // No to the replace question leaves the old file byte for byte.
        answerer_->AnswerYesNo(false);
        KeyIntoFocus(Qt::Key_F3);
        QVERIFY(answerer_->Seen().contains(
            QStringLiteral("Сохранить квест|Файл \"%1\" уже существует. Заменить его?").arg(path)));
        QCOMPARE(dir_->Read("игра.gam"), old);

        answerer_->ChooseFile(path);
        answerer_->AnswerYesNo(true);
        answerer_->AnswerText(QString());
        // Yes replaces the file with the new one-location game. The old bytes are kept in
        // "игра.gam.bak".
        KeyIntoFocus(Qt::Key_F3);
        QCOMPARE(ReadBack(path).locations.size(), size_t{1});
        QCOMPARE(dir_->Read("игра.gam.bak"), old);
    }

    void ThePasswordBoxOfSaveAsStartsEmptyAndEmptyMeansNone() {
        MakeWindow();
        QString path = QString::fromStdString((dir_->path() / "открытый.gam").string());
        QStringList shown;
        answerer_->ChooseFile(path);
        // shown collects the text the password box offered. It must be empty, and an empty answer
        // stores "No".
        answerer_->AnswerText(QString(), &shown);
        KeyIntoFocus(Qt::Key_F3);
        QCOMPARE(shown, QStringList{QString()});
        QCOMPARE(Shown(gamefile::DecodeText(ReadBack(path).codedPassword)), QStringLiteral("No"));
        QCOMPARE(Shown(window_->Document().Password()), QStringLiteral("No"));
    }

    void TheGameMenuOffersTheGamesOpenedBefore() {
        // Removes the recent list left behind by earlier tests so the menu starts empty.
        QSettings().remove(QStringLiteral("Recent")); // games of the tests before
        QString path = Rooms();
        MakeWindow();
        auto* recent = window_->findChild<QMenu*>(QStringLiteral("mnuFRecent"));
        QVERIFY(recent);
        QCOMPARE(recent->actions().size(), 1);
        // An empty list shows a single disabled placeholder entry.
        QVERIFY(!recent->actions().at(0)->isEnabled()); // "(пусто)"
        OpenThroughMenu(path);
        KeyIntoFocus(Qt::Key_F2);
        window_->close();
        CloseWindow();

        // Next time the game is there to choose.
        MakeWindow();
        recent = window_->findChild<QMenu*>(QStringLiteral("mnuFRecent"));
        QCOMPARE(recent->actions().size(), 1);
        QCOMPARE(recent->actions().at(0)->text(), path);
        recent->actions().at(0)->trigger();
        // Opening from the recent menu may finish later, so the test waits until all four entries
        // are listed.
        QVERIFY(WaitUntil([this] { return ListTexts().size() == 4; }));
        QCOMPARE(QString::fromStdString(window_->Document().FilePath().string()), path);

        // A game gone since is reported, and leaves the menu.
        window_->close();
        CloseWindow();
        std::filesystem::remove(path.toStdString());
        MakeWindow();
        recent = window_->findChild<QMenu*>(QStringLiteral("mnuFRecent"));
        answerer_->ClickOk();
        recent->actions().at(0)->trigger();
        // The missing file draws an error that ClickOk confirms. The editor stays on a new game
        // and the entry turns disabled.
        QVERIFY(WaitUntil([this] { return !answerer_->Seen().isEmpty(); }));
        QCOMPARE(answerer_->Seen().at(0),
                 QStringLiteral("Ошибка|Нельзя открыть файл \"%1\"!").arg(path));
        QCOMPARE(ListTexts(), QStringList{QStringLiteral("Начало")});
        QVERIFY(!recent->actions().at(0)->isEnabled());
    }

    void ExitAsksAboutUnsavedChanges() {
        MakeWindow(Rooms());
        answerer_->AnswerText(QStringLiteral("Погреб"));
        KeyIntoFocus(Qt::Key_F5);
        AnswerQuestion(QMessageBox::Cancel);
        // Ctrl+Q asks the same exit question as the menu. Cancel keeps the window open.
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
        QVERIFY(window_->isVisible());
        QVERIFY(answerer_->Seen().contains(QStringLiteral("Выход|Сохранить изменения в квесте?")));
        AnswerQuestion(QMessageBox::No);
        Trigger("mnuFExit");
        QVERIFY(!window_->isVisible());
    }

    void DoubleClickAndEnterOpenOneWindowPerLocation() {
        MakeWindow(Rooms());
        SwapList* list = window_->LocationList();
        SelectEntry(1);
        // Return and a double click on the same entry share a single window, and only a different
        // entry opens a second one.
        QTest::keyClick(list, Qt::Key_Return);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(1)).center());
        QCOMPARE(window_->LocationWindows().size(), 1);
        QCOMPARE(window_->LocationWindows().at(0)->windowTitle(), QStringLiteral("Зал"));
        SelectEntry(2);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(window_->LocationWindows().size(), 2);
        Trigger("mnuWCloseAll");
        // Sub windows close later than the command that closes them, so the test waits for the
        // area to empty.
        QVERIFY(WaitUntil([this] { return window_->Area()->subWindowList().isEmpty(); }));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnMainWindowTest)
#include "kiln_main_window_test.moc"
