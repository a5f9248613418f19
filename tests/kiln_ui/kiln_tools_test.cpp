// Find, statistics, the declarations window, the settings with their options
// dialog, and the wallpaper.
#include "editor/ui/code_edit.h"
#include "editor/ui/declarations_window.h"
#include "editor/ui/editor_settings.h"
#include "editor/ui/find_window.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "gamefile/game_file.h"
#include "kiln_test_base.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace kiln::ui::testing {

// Every test gets a fresh folder and window through init and cleanup; the find tests use
// OpenRooms' game, where "лампа" appears in several places in the order the search walks them.
class KilnToolsTest : public KilnTestBase {
    Q_OBJECT

    void OpenRooms() {
        // "лампа" appears in Зал's description (in capitals) and on-visit code, on the second line
        // of Кухня's on-visit code, in the code of Сад's third action (capitalised), and in both
        // the name and code of Чулан's only action.
        MakeWindow(WriteGame(
            "игра.gam",
            {{"Начало", "", "", {}},
             {"Зал", "Тут ЛАМПА.", "pl 'лампа'", {}},
             {"Кухня", "", "pl 1\nset лампа = 1", {}},
             {"Сад", "", "", {{"Сесть", "pl 1"}, {"Смотреть", "pl 2"}, {"Зажечь", "a = 1\nЛампа"}}},
             {"Чулан", "", "", {{"Взять лампу", "pl 'лампа'"}}}}));
    }

    // Runs "Начать" of the find window.
    void Search(const QString& text, FindOrigin origin) {
        // Sets the text and origin on the finder itself, then clicks its start button.
        FindWindow* finder = window_->Finder();
        finder->Text()->setText(text);
        finder->SetOrigin(origin);
        finder->findChild<QPushButton*>(QStringLiteral("cmdStart"))->click();
    }

    static QString Selected(CodeEdit* box) { return box->textCursor().selectedText(); }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void FindOpensTheWindowWithTheHitSelected() {
        OpenRooms();
        Trigger("mnuUFind");
        QVERIFY(window_->Finder()->isVisible());
        // The description wins over the on-visit code; case is ignored.
        Search(QStringLiteral("лампа"), FindOrigin::First);
        // Row 1 is Зал: the hit makes its row current and its location window the active one.
        QCOMPARE(window_->LocationList()->currentRow(), 1);
        LocationWindow* hall = window_->ActiveLocationWindow();
        QVERIFY(hall);
        QCOMPARE(hall->windowTitle(), QStringLiteral("Зал"));
        QCOMPARE(Selected(hall->Description()), QStringLiteral("ЛАМПА"));
        // Focus is demanded only while the main window is the active one.
        QVERIFY(hall->Description()->hasFocus() || !window_->isActiveWindow());

        // The next one: on-visit code on the second line.
        Search(QStringLiteral("лампа"), FindOrigin::AfterSelected);
        LocationWindow* kitchen = window_->ActiveLocationWindow();
        QCOMPARE(kitchen->windowTitle(), QStringLiteral("Кухня"));
        QCOMPARE(Selected(kitchen->Visit()), QStringLiteral("лампа"));
        // 9 is the hit's offset in "pl 1\nset лампа = 1": "pl 1" (4), the newline (1) and "set "
        // (4).
        QCOMPARE(kitchen->Visit()->textCursor().selectionStart(), 9);

        // Then the code of the third action.
        Search(QStringLiteral("лампа"), FindOrigin::AfterSelected);
        LocationWindow* garden = window_->ActiveLocationWindow();
        QCOMPARE(garden->windowTitle(), QStringLiteral("Сад"));
        // Index 2 is "Зажечь", whose code "a = 1\nЛампа" holds the hit.
        QCOMPARE(garden->SelectedAction(), 2);
        QCOMPARE(Selected(garden->Reaction()), QStringLiteral("Лампа"));

        // An action's name before its code.
        Search(QStringLiteral("лампу"), FindOrigin::AfterSelected);
        LocationWindow* closet = window_->ActiveLocationWindow();
        QCOMPARE(closet->windowTitle(), QStringLiteral("Чулан"));
        // Index 0, the only action, is found through "лампу" in its name before its code is
        // searched.
        QCOMPARE(closet->SelectedAction(), 0);

        // Searching on from the same place finds the same one.
        Search(QStringLiteral("лампу"), FindOrigin::Selected);
        // Selected starts at the current hit, so row 4, Чулан, is found again.
        QCOMPARE(window_->LocationList()->currentRow(), 4);
        // Nothing after the last: nothing happens.
        Search(QStringLiteral("лампу"), FindOrigin::AfterSelected);
        // With no hit after the last, the current row stays 4.
        QCOMPARE(window_->LocationList()->currentRow(), 4);
        // Four location windows: one each for Зал, Кухня, Сад and Чулан, and no new one from the
        // failed search.
        QCOMPARE(window_->LocationWindows().size(), 4);

        // "Закрыть" only hides: the text stays.
        window_->Finder()->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        QVERIFY(!window_->Finder()->isVisible());
        QCOMPARE(window_->Finder()->Text()->text(), QStringLiteral("лампу"));
    }

    void FindWithoutSelectionFromTheNextStartsAtTheFirst() {
        OpenRooms();
        // -1 leaves no current row, so AfterSelected has nothing to start after and starts at the
        // first location; the capitalised text still finds Зал at row 1.
        window_->LocationList()->setCurrentRow(-1);
        Search(QStringLiteral("ЛАМПА"), FindOrigin::AfterSelected);
        QCOMPARE(window_->LocationList()->currentRow(), 1);
    }

    void StatisticsReportTheGame() {
        MakeWindow(WriteGame("игра.gam",
                             {{"Начало", "", "", {}}, {"Зал", "0123456789", "", {{"abc", ""}}}}));
        // The OK answer is queued before the report box appears; as the expected strings show,
        // Seen holds each box's caption and text joined by "|".
        answerer_->ClickOk();
        Trigger("mnuUInfo");
        // 13 bytes is Зал's 10-byte description plus the 3-byte action name "abc"; Начало adds 0,
        // so the maximum and total are both 13. The averages 13/2 and 1/2 appear as 7 and 1.
        QCOMPARE(
            answerer_->Seen().constFirst(),
            QStringLiteral("Краткая информация о квесте|"
                           "Квест содержит 2 локаци(ю/й/и).\n"
                           "Из них локаций, не содержащих текст описания: 1.\n"
                           "Локаций, не имеющих кода обработки события \"Посещение\": 2.\n"
                           "Среднее число базовых действий на 1 локацию: 1.\n"
                           "Базовых действий, не имеющих кода обработки события \"Выбор\": 1.\n"
                           "Максимальный размер локации: 13 байт(а).\n"
                           "Средний размер локации: 7 байт(а).\n"
                           "Все локации квеста занимают: 13 байт(а)."));
    }

    void TypingDeclarationsMarksTheGameModifiedAndSavesThem() {
        QString path = WriteGame("игра.gam", {{"Начало", "", "", {}}});
        MakeWindow(path);
        Trigger("mnuWFuncs");
        auto* declarations = window_->findChild<DeclarationsWindow*>(QStringLiteral("frmUsrDecl"));
        QVERIFY(declarations);
        CodeEdit* box = declarations->Box();
        box->setFocus();
        Type(box, QStringLiteral("Function Два()"));
        QVERIFY(window_->Document().Modified());
        // Saves to the game's own path, which is read back below.
        Trigger("mnuFSaveWD");
        gamefile::GameFileResult read = gamefile::ReadGameFile(path.toStdString());
        QVERIFY(read.game);
        QCOMPARE(Shown(read.game->declarations), QStringLiteral("Function Два()"));
        // The timer clears the status label in any other child window, but
        // not the report of a save.
        window_->TimerTick();
        QCOMPARE(window_->StatusLabel()->text(), QStringLiteral("Квест успешно сохранен!"));
        window_->StatusLabel()->setText(QStringLiteral("x"));
        // Any other text is cleared on the next tick.
        window_->TimerTick();
        QCOMPARE(window_->StatusLabel()->text(), QString());
    }

    void SettingsHaveTheirDefaultsAndSurviveARestart() {
        {
            // Each QSettings lives in its own scope so it is destroyed, writing its changes out,
            // before the next step reads the store.
            QSettings clean;
            clean.clear();
        }
        EditorSettings defaults;
        // Read from an emptied store, so every field takes its default.
        defaults.Read(QSettings());
        QCOMPARE(defaults.fontName, QStringLiteral("Courier New"));
        QCOMPARE(defaults.fontSize, 10);
        // The autosave is on unless the author turns it off.
        QVERIFY(defaults.statusBar && defaults.toolBar && defaults.autoSave);
        QCOMPARE(defaults.autoSaveMinutes, 5);
        QCOMPARE(defaults.locationWidth, 30);
        QCOMPARE(defaults.locationHeight, 60);
        QVERIFY(defaults.keywordHelp && defaults.helpAtCaret && !defaults.helpUnderMouse);
        QVERIFY(!defaults.replaceTabs && !defaults.locationTips && defaults.wallpaper.isEmpty());

        MakeWindow();
        window_->Settings().replaceTabs = true;
        window_->Settings().fontSize = 14;
        // Closing the window stores its settings as text, with true as "-1" and false as "0", as
        // the checks below expect.
        window_->close();
        {
            QSettings stored;
            QCOMPARE(stored.value(QStringLiteral("Edit/ReplaceTabs")).toString(),
                     QStringLiteral("-1"));
            QCOMPARE(stored.value(QStringLiteral("Font/Size")).toString(), QStringLiteral("14"));
            QCOMPARE(stored.value(QStringLiteral("Help/ShowHelpMouse")).toString(),
                     QStringLiteral("0"));
            // A value that is no number keeps that one default.
            stored.setValue(QStringLiteral("ASave/Interval"), QStringLiteral("abc"));
            stored.setValue(QStringLiteral("LocView/Height"), QStringLiteral("95"));
        }
        // Destroys the closed window and checks its dialogs; the next MakeWindow reads the values
        // stored above.
        CloseWindow();
        MakeWindow();
        QVERIFY(window_->Settings().replaceTabs);
        QCOMPARE(window_->Settings().fontSize, 14);
        // The interval "abc" reads as the default 5, and the height 95 also reads as the default
        // 60.
        QCOMPARE(window_->Settings().autoSaveMinutes, 5);
        QCOMPARE(window_->Settings().locationHeight, 60);
        // Cleared again so these values do not carry into later tests.
        QSettings().clear();
    }

    void OptionsTakeEffectAtOnce() {
        MakeWindow();
        // Opened before the options so the new font and layout can be checked on an existing
        // window.
        LocationWindow* start = window_->OpenLocationWindow(0);
        answerer_->Expect([](QWidget* dialog) {
            if (dialog->objectName() != QLatin1String("frmOptions")) return false;
            auto* height = dialog->findChild<QLineEdit*>(QStringLiteral("txtPrH"));
            auto* size = dialog->findChild<QLineEdit*>(QStringLiteral("txtFontSize"));
            height->setFocus();
            height->selectAll();
            // After selectAll, typing 5 and then 0 gives 50; the x changes nothing, as
            // locationHeight 50 below confirms.
            QTest::keyClicks(height, QStringLiteral("5"));  // passing through 5: ignored
            QTest::keyClicks(height, QStringLiteral("0x")); // the x is swallowed
            size->selectAll();
            // Backspace empties the size; the 12 typed after it becomes the new size.
            QTest::keyClick(size, Qt::Key_Backspace); // 0 keeps the size
            QTest::keyClicks(size, QStringLiteral("12"));
            auto* help = dialog->findChild<QCheckBox*>(QStringLiteral("chkShowHelp"));
            help->click();
            // Turning keyword help off must disable the caret-help box; if it stays enabled the
            // handler returns false and the expectation stays unmet.
            if (dialog->findChild<QCheckBox*>(QStringLiteral("chkSHCursor"))->isEnabled())
                return false;
            dialog->findChild<QCheckBox*>(QStringLiteral("chkShowToolBar"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
            return true;
        });
        Trigger("mnuUOptions");
        // Nothing confirms the dialog: cmdClose closes it and the values are already in effect.
        QCOMPARE(window_->Settings().locationHeight, 50);
        QCOMPARE(window_->Settings().fontSize, 12);
        QCOMPARE(start->Visit()->font().pointSize(), 12);
        QVERIFY(!window_->Settings().keywordHelp);
        // helpAtCaret keeps its true value even though its box was disabled.
        QVERIFY(window_->Settings().helpAtCaret);
        QVERIFY(!window_->findChild<QToolBar*>(QStringLiteral("picToolbar"))->isVisible());
        // With the height at 50 percent, the actions list sits at half the window's height plus
        // 2×3 pixels plus the label's height, e.g. 200 + 6 + label height in a 400-pixel window.
        QCOMPARE(start->Actions()->y(),
                 start->height() / 2 + 2 * 3 + start->findChild<QLabel*>("lblActions")->height());
    }

    void AWallpaperThatIsNoPictureIsReported() {
        MakeWindow();
        std::filesystem::path picture = dir_->path() / "обои.png";
        // A solid green 8×8 image, so any pixel of the texture shows whether this picture is the
        // wallpaper.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(QString::fromStdString(picture.string())));
        window_->Settings().wallpaper = QString::fromStdString(picture.string());
        window_->ApplyWallpaper();
        QCOMPARE(window_->Area()->background().textureImage().pixelColor(0, 0), QColor(Qt::green));

        // The new file is named ".png" but holds the text "text".
        window_->Settings().wallpaper =
            QString::fromStdString(dir_->Write("не.png", "text").string());
        answerer_->ClickOk();
        // Refresh applies the wallpaper again; the failed load is reported and the green texture
        // stays.
        Trigger("mnuWRefresh");
        QVERIFY(answerer_->Seen().contains(QStringLiteral(
            "Ошибка|Неверный файл! Проверьте, что открываемый файл является файлом изображения.")));
        QCOMPARE(window_->Area()->background().textureImage().pixelColor(0, 0), QColor(Qt::green));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnToolsTest)
#include "kiln_tools_test.moc"
