// The user's settings between runs, and the options dialog that changes
// them while the player runs.
#include "player/ui/command_line.h"
#include "player/ui/file_association.h"
#include "player/ui/number_box.h"
#include "player/ui/options_dialog.h"
#include "player/ui/picture_window.h"
#include "player/ui/recent_files.h"
#include "qt_common/settings_codec.h"
#include "window_test_base.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTest>

namespace orb::ui::testing {

// The options dialog is driven through its controls while the window runs, and the store is read
// as raw text to check what gets written.
class SettingsTest : public WindowTestBase {
    Q_OBJECT

private:
    // The window owns one options dialog that is kept between openings, so a page chosen earlier
    // is still chosen when it opens again.
    OptionsDialog& Options() { return window_->optionsDialog(); }
    // Finds a control of the dialog by object name, or null if none matches.
    template <class T>
    T* Option(const char* name) {
        return Options().findChild<T*>(QLatin1String(name));
    }
    // The dialog as "Настройки..." opens it, but without waiting in it.
    void OpenOptions() {
        // Fill puts the current settings into the controls, so it has to come before show.
        Options().Fill();
        Options().show();
    }
    // Select-all and Backspace empty the box, then the text is typed key by key; the value is
    // taken as typed, without closing the dialog.
    void Type(const char* box, const QString& text) {
        auto* number = Option<NumberBox>(box);
        number->selectAll();
        QTest::keyClick(number, Qt::Key_Backspace);
        QTest::keyClicks(number, text);
    }
    // The raw text stored under a key, or empty if the key is missing.
    QString Stored(const QString& key) { return QSettings().value(key).toString(); }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() {
        // Clearing the store makes each case begin from the defaults; the window is made
        // afterwards, so it reads none.
        QSettings().clear();
        MakeWindow();
    }
    void cleanup() {
        CheckDialogsAndClose();
        // A skin sets the style sheet for the whole application, so it is reset here to keep it
        // out of later cases.
        qApp->setStyleSheet(QString());
    }

    void nothingStoredMeansTheDefaults() {
        QSettings store;
        PlayerSettings settings = ReadPlayerSettings(store);
        // An empty store reads as a default-built PlayerSettings, and the checks after it pin
        // those defaults down.
        QCOMPARE(settings, PlayerSettings{});
        QVERIFY(settings.noSecond && settings.splash && settings.autoInsert &&
                settings.useSafeMode && !settings.noSound && !settings.noPictures);
        QCOMPARE(settings.scriptTimeoutMs, 10000);
        QCOMPARE(settings.look.fontName, QStringLiteral("Comic Sans MS"));
        QCOMPARE(settings.look.fontSize, 10);
        QCOMPARE(settings.look.foreColor, 65280);
        QCOMPARE(settings.look.backColor, 0);
        QCOMPARE(settings.historyCount, 10);
        QCOMPARE(settings.scaleX, 0.65);
        QCOMPARE(settings.scaleY, 0.6);
    }

    void settingsAreStoredAsTextAndReadBack() {
        PlayerSettings changed;
        changed.noSecond = false;
        changed.noSound = true;
        changed.skin = QStringLiteral("/темы/серая.qss");
        changed.scriptTimeoutMs = 3000;
        changed.scaleX = 0.5;
        changed.look = {QStringLiteral("DejaVu Serif"), 14, 255, 65535};
        changed.historyCount = 3;
        changed.windowState = qt_common::WindowState::Maximised;
        {
            QSettings store;
            WritePlayerSettings(store, changed);
        }
        // True is stored as -1 and false as 0. Splash, left at its default of true, is written
        // too, and the maximised state is stored as 2.
        const std::pair<const char*, const char*> texts[] = {
            {"Start/NoSecond", "0"},       {"Start/Splash", "-1"},
            {"Other/NoSound", "-1"},       {"Other/NoPictures", "0"},
            {"Other/VBSTimeout", "3000"},  {"Sizes/FormScaleX", "0.5"},
            {"Sizes/FontSize", "14"},      {"Colors/ForeColor", "255"},
            {"Colors/BackColor", "65535"}, {"Names/FontName", "DejaVu Serif"},
            {"Sizes/History", "3"},        {"State/Main", "2"},
        };
        for (const auto& [key, text] : texts)
            QCOMPARE(Stored(QLatin1String(key)), QLatin1String(text));
        QSettings store;
        QCOMPARE(ReadPlayerSettings(store), changed);
    }

    void damagedValuesKeepTheirDefaults_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Font sizes that are not a number, zero, negative, above the range (401) or written as
        // 1e12.
        for (const char* text : {"abc", "0", "-5", "401", "1e12"})
            QTest::newRow(text) << "Sizes/FontSize" << text;
        QTest::newRow("history 0") << "Sizes/History"
                                   << "0";
        QTest::newRow("history huge") << "Sizes/History"
                                      << "99999999999";
        QTest::newRow("negative colour") << "Colors/ForeColor"
                                         << "-1";
        // 16777216 is 256 cubed, one past the largest colour packed from three bytes as
        // coloursComeFromTheColourDialog shows.
        QTest::newRow("colour beyond RGB") << "Colors/BackColor"
                                           << "16777216";
        QTest::newRow("split outside") << "Sizes/FormScaleX"
                                       << "1.5";
        QTest::newRow("split not a number") << "Sizes/FormScaleY"
                                            << "nan";
        QTest::newRow("time-out 0") << "Other/VBSTimeout"
                                    << "0";
        // A word other than true or false is not taken as a boolean.
        QTest::newRow("boolean word") << "Other/NoSound"
                                      << "yes";
        QTest::newRow("state 7") << "State/Main"
                                 << "7";
        QTest::newRow("blank font") << "Names/FontName"
                                    << "  ";
    }
    void damagedValuesKeepTheirDefaults() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QSettings store;
        store.setValue(key, text);
        // The whole struct is compared with the defaults, so a damaged value changes neither its
        // own field nor any other.
        QCOMPARE(ReadPlayerSettings(store), PlayerSettings{});
    }

    void booleansAreReadAsTheyMayHaveBeenWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("false") << "false" << false;
        // -1 and 1 both read as true, and neither letter case nor surrounding spaces matter.
        QTest::newRow(" 0 ") << " 0 " << false;
    }
    void booleansAreReadAsTheyMayHaveBeenWritten() {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QSettings store;
        store.setValue(QStringLiteral("Other/NoPictures"), text);
        // The default passed is the opposite of the expected value, so a read that fell back to
        // the default would fail the check.
        QCOMPARE(qt_common::ReadBoolean(store, QStringLiteral("Other/NoPictures"), !value), value);
    }

    void theWindowStartsWithTheStoredSettings() {
        {
            QSettings store;
            store.setValue(QStringLiteral("Other/NoSound"), QStringLiteral("-1"));
            store.setValue(QStringLiteral("Other/UseSafeMode"), QStringLiteral("0"));
            store.setValue(QStringLiteral("Other/AutoInsert"), QStringLiteral("0"));
            store.setValue(QStringLiteral("Sizes/FontSize"), QStringLiteral("15"));
            store.setValue(QStringLiteral("State/Main"), QStringLiteral("2"));
        }
        // A local window built after the values were stored, so its constructor reads them, and
        // its engine options follow at once.
        MainWindow window;
        QVERIFY(window.engine().world().options.noSound);
        QVERIFY(!window.engine().world().options.safeMode);
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("txtDescription"))->font().pointSize(),
                 15);
        QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
        // Closing writes the settings back, and the stored text comes out unchanged.
        window.close();
        QCOMPARE(Stored(QStringLiteral("State/Main")), QStringLiteral("2"));
        QCOMPARE(Stored(QStringLiteral("Sizes/FontSize")), QStringLiteral("15"));
    }

    // With a limit of 3, opening 5 games keeps the last three: History/1 holds the third game and
    // History/3 the fifth, the first two are dropped, and a new window lists the same three in the
    // same order.
    void theHistoryCountLimitsTheFilesRemembered() {
        OpenOptions();
        Type("txtHistory", QStringLiteral("3"));
        QCOMPARE(window_->Settings().historyCount, 3);
        Options().close();
        QStringList games;
        for (int i = 1; i <= 5; ++i) {
            games.append(
                WriteGame(*dir_, "игра" + std::to_string(i) + ".gam", {{"Начало", "", "", {}}}));
            QVERIFY(window_->OpenGame(games.constLast(), true));
        }
        // The history is written when the window closes.
        window_->close();
        QCOMPARE(Stored(QStringLiteral("History/1")), games.at(2));
        QCOMPARE(Stored(QStringLiteral("History/3")), games.at(4));
        QVERIFY(!QSettings().contains(QStringLiteral("History/4")));
        MainWindow next;
        QCOMPARE(next.recentFiles().Paths(), games.mid(2));
    }

    void theOptionsHaveTheirPages() {
        OpenOptions();
        QCOMPARE(Options().windowTitle(), QStringLiteral("Настройки"));
        auto* pages = Option<QListWidget>("lstPages");
        QStringList captions;
        for (int i = 0; i < pages->count(); ++i)
            captions.append(pages->item(i)->text());
        QCOMPARE(captions,
                 QStringList({QStringLiteral("Внешний вид"), QStringLiteral("Мультимедиа"),
                              QStringLiteral("Безопасность"), QStringLiteral("Файловые ассоциации"),
                              QStringLiteral("Другое")}));
        auto* frames = Option<QStackedWidget>("fraPages");
        // Clicking the third caption shows page 2 of the stack, the one that holds chkSafeMode.
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {},
                          pages->visualItemRect(pages->item(2)).center());
        QCOMPARE(frames->currentIndex(), 2);
        QVERIFY(frames->currentWidget()->findChild<QCheckBox*>(QStringLiteral("chkSafeMode")));
        // Closed with the window's button it is only hidden, and opens again
        // on the same page.
        Options().close();
        QVERIFY(!Options().isVisible());
        OpenOptions();
        QCOMPARE(frames->currentIndex(), 2);
        QCOMPARE(Option<QPushButton>("cmdClose")->text(), QStringLiteral("Закрыть"));
        Option<QPushButton>("cmdClose")->click();
        QVERIFY(!Options().isVisible());
    }

    // The menu runs the dialog the window owns, so the answerer's handler gets that very dialog
    // and closes it with cmdClose.
    void theOptionsMenuOpensTheDialog() {
        QAction* options = window_->findChild<QAction*>(QStringLiteral("mnuOptions"));
        QVERIFY(options->isEnabled());
        bool shown = false;
        answerer_->Expect([&](QWidget* dialog) {
            shown = dialog == &Options();
            Option<QPushButton>("cmdClose")->click();
            return true;
        });
        options->trigger();
        QVERIFY(shown);
    }

    // Columns: object name, caption, stored key and the text stored once the box is unchecked. The
    // No... keys store -1 when their box is unchecked, the others store 0.
    void checkBoxesChangeTheirSettingsAtOnce_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("storedWhenUnchecked");
        QTest::newRow("pictures") << "chkPictures"
                                  << "Показывать изображения"
                                  << "Other/NoPictures"
                                  << "-1";
        QTest::newRow("sound") << "chkSound"
                               << "Воспроизводить звуки / музыку"
                               << "Other/NoSound"
                               << "-1";
        QTest::newRow("safe mode") << "chkSafeMode"
                                   << "Запрещать потенциально опасные действия в VBScript"
                                   << "Other/UseSafeMode"
                                   << "0";
        QTest::newRow("splash") << "chkSplash"
                                << "Показывать логотип ORB при запуске"
                                << "Start/Splash"
                                << "0";
        QTest::newRow("one player") << "chkNoSecond"
                                    << "Не запускать два экземпляра ORB одновременно"
                                    << "Start/NoSecond"
                                    << "0";
        QTest::newRow("completion") << "chkAutoInsert"
                                    << "Автоподстановка в командной строке"
                                    << "Other/AutoInsert"
                                    << "0";
    }
    void checkBoxesChangeTheirSettingsAtOnce() {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QFETCH(QString, storedWhenUnchecked);
        OpenOptions();
        auto* check = Options().findChild<QCheckBox*>(box);
        QCOMPARE(check->text(), caption);
        QVERIFY(check->isChecked()); // every default is on
        // One click unchecks the box, and the engine's options must match the window's settings at
        // once, before the dialog closes.
        check->click();
        const PlayerOptions& engine = window_->engine().world().options;
        QCOMPARE(engine.noPictures, window_->Settings().noPictures);
        QCOMPARE(engine.noSound, window_->Settings().noSound);
        QCOMPARE(engine.safeMode, window_->Settings().useSafeMode);
        // The settings reach the store when the window closes.
        window_->close();
        QCOMPARE(Stored(key), storedWhenUnchecked);
    }

    void numberBoxesTakeDigitsAndIgnoreZero_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        // Digits only: 0 and empty keep 10, the x in 1x2 is not taken so 12 results, and 999 ends
        // at 99. The time-out is typed in seconds and kept in milliseconds, so 25 gives 25000,
        // while 00 keeps 10000.
        QTest::newRow("font size") << "txtFontSize"
                                   << "14" << 14;
        QTest::newRow("font size 0 keeps") << "txtFontSize"
                                           << "0" << 10;
        QTest::newRow("font size empty keeps") << "txtFontSize"
                                               << "" << 10;
        QTest::newRow("letters are not taken") << "txtFontSize"
                                               << "1x2" << 12;
        QTest::newRow("too large for a pane") << "txtFontSize"
                                              << "999" << 99;
        QTest::newRow("time-out in seconds") << "txtTimeout"
                                             << "25" << 25000;
        QTest::newRow("time-out 00 keeps") << "txtTimeout"
                                           << "00" << 10000;
        QTest::newRow("history") << "txtHistory"
                                 << "4" << 4;
    }
    void numberBoxesTakeDigitsAndIgnoreZero() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, value);
        OpenOptions();
        Type(box.toLatin1().constData(), typed);
        const PlayerSettings& settings = window_->Settings();
        // Each box is checked against its own field of the settings.
        int now = box == QLatin1String("txtFontSize")  ? settings.look.fontSize
                  : box == QLatin1String("txtTimeout") ? settings.scriptTimeoutMs
                                                       : settings.historyCount;
        QCOMPARE(now, value);
    }

    void aNumberBoxSelectsItsTextWhenEntered() {
        OpenOptions();
        QVERIFY(QTest::qWaitForWindowActive(&Options()));
        auto* size = Option<NumberBox>("txtFontSize");
        QCOMPARE(size->text(), QStringLiteral("10"));
        // A click into the box selects all its text, so typing 12 replaces 10 instead of adding to
        // it; the selection may come after the click, hence WaitUntil.
        QTest::mouseClick(size, Qt::LeftButton);
        QVERIFY(WaitUntil([&] { return size->selectedText() == QLatin1String("10"); }));
        QTest::keyClicks(size, QStringLiteral("12"));
        // The new size reaches the panes at once, the action list among them.
        QCOMPARE(window_->Settings().look.fontSize, 12);
        QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("lstActions"))->font().pointSize(),
                 12);
    }

    // Spin loops forever. With a time-out of 1 second the action ends within 5 seconds, and
    // exactly one dialog appears, answered by the queued OK.
    void theScriptEngineStopsCodeAfterTheTimeOut() {
        gamefile::GameFile game =
            testing_support::MakeGame({{"Начало", "", "", {{"Крутить", "call 'Spin'"}}}});
        game.declarations = "Sub Spin()\r\nDo\r\nLoop\r\nEnd Sub";
        std::filesystem::path path = *dir_ / "игра.gam";
        QVERIFY(gamefile::WriteGameFile(path, game));
        OpenOptions();
        // Typed in seconds, so 1 means 1000 ms.
        Type("txtTimeout", QStringLiteral("1"));
        Options().close();
        window_->show();
        QVERIFY(window_->OpenGame(QString::fromStdString(path.string()), true));
        answerer_->ClickOk();
        QElapsedTimer timer;
        timer.start();
        window_->RunEvent([&] { window_->engine().ChooseAction(0); });
        QVERIFY(timer.elapsed() < 5000);
        QCOMPARE(answerer_->Seen().size(), 1);
    }

    void theFontListShowsTheFontInUse() {
        OpenOptions();
        auto* fonts = Option<QListWidget>("lstFonts");
        QVERIFY(fonts->count() > 0);
        QString other = fonts->item(fonts->count() - 1)->text();
        // Choosing a row changes the font name and the description pane's font at once.
        fonts->setCurrentRow(fonts->count() - 1);
        QCOMPARE(window_->Settings().look.fontName, other);
        QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("txtDescription"))->font().family(),
                 other);
        // The stored name is found whatever its letter case.
        QSettings().setValue(QStringLiteral("Names/FontName"), other.toUpper());
        MainWindow next;
        next.optionsDialog().Fill();
        auto* nextFonts = next.optionsDialog().findChild<QListWidget*>(QStringLiteral("lstFonts"));
        QCOMPARE(nextFonts->currentItem()->text(), other);
    }

    void coloursComeFromTheColourDialog() {
        OpenOptions();
        // The first dialog opens at black, the default back colour 0, and is accepted with 10, 20,
        // 30.
        QColor initial;
        answerer_->Expect([&](QWidget* dialog) {
            auto* colors = qobject_cast<QColorDialog*>(dialog);
            if (!colors) return false;
            initial = colors->currentColor();
            colors->setCurrentColor(QColor(10, 20, 30));
            colors->accept();
            return true;
        });
        Option<QPushButton>("cmdBackColor")->click();
        QCOMPARE(initial, QColor(0, 0, 0));
        // Red is packed in the low byte: 10 + 20*256 + 30*65536 = 1971210.
        QCOMPARE(window_->Settings().look.backColor, 10 + 20 * 256 + 30 * 65536);
        // The swatch, the picture window and the base of txtVars all take the new colour at once.
        QCOMPARE(Option<QLabel>("picBackColor")->palette().color(QPalette::Window),
                 QColor(10, 20, 30));
        QCOMPARE(window_->pictureWindow().palette().color(QPalette::Window), QColor(10, 20, 30));
        QCOMPARE(window_->findChild<QWidget*>(QStringLiteral("txtVars"))
                     ->palette()
                     .color(QPalette::Base),
                 QColor(10, 20, 30));

        // The second dialog is rejected after a change, so the fore colour keeps its default
        // 65280.
        answerer_->Expect([](QWidget* dialog) {
            auto* colors = qobject_cast<QColorDialog*>(dialog);
            if (!colors) return false;
            colors->setCurrentColor(Qt::white);
            colors->reject();
            return true;
        });
        Option<QPushButton>("cmdForeColor")->click();
        QCOMPARE(window_->Settings().look.foreColor, 65280);
        QCOMPARE(QColorDialog::customCount(), 16);
    }

    // The load button is enabled only while chkSkins is checked, and checking it alone loads
    // nothing. The chosen file's text becomes the application's style sheet and its path becomes
    // the skin setting.
    void aStyleSheetIsTheSkin() {
        QString sheet = QStringLiteral("QWidget { border: 1px solid red; }");
        auto file = dir_->Write("серая.qss", sheet.toStdString());
        OpenOptions();
        auto* skins = Option<QCheckBox>("chkSkins");
        auto* load = Option<QPushButton>("cmdLoadSkin");
        QCOMPARE(skins->text(), QStringLiteral("Использовать скины"));
        QVERIFY(!skins->isChecked());
        QVERIFY(!load->isEnabled());
        skins->click();
        QVERIFY(load->isEnabled());
        QCOMPARE(qApp->styleSheet(), QString());
        answerer_->ChooseFile(QString::fromStdString(file.string()));
        load->click();
        // Index 0 is the file dialog, whose title comes before the bar.
        QCOMPARE(answerer_->Seen().value(0).section(QLatin1Char('|'), 0, 0),
                 QStringLiteral("Загрузить скин"));
        QCOMPARE(qApp->styleSheet(), sheet);
        QCOMPARE(window_->Settings().skin, QString::fromStdString(file.string()));

        // Unchecking removes it at once; checking again loads nothing.
        skins->click();
        QCOMPARE(qApp->styleSheet(), QString());
        QCOMPARE(window_->Settings().skin, QString());
        skins->click();
        QCOMPARE(qApp->styleSheet(), QString());
    }

    void aSkinThatCannotBeLoadedIsGivenUp() {
        // The length 11 keeps the NUL inside the literal, where a plain string would stop, and
        // loading this file then fails.
        auto bad = dir_->Write("битая.qss", std::string("QWidget {\0}", 11));
        OpenOptions();
        Option<QCheckBox>("chkSkins")->click();
        answerer_->ChooseFile(QString::fromStdString(bad.string()));
        answerer_->ClickOk();
        Option<QPushButton>("cmdLoadSkin")->click();
        // Index 0 is the file dialog and index 1 the error; on failure the skin is cleared and
        // chkSkins unchecked.
        QCOMPARE(answerer_->Seen().value(1), QStringLiteral("Ошибка|Нельзя загрузить скин!"));
        QCOMPARE(window_->Settings().skin, QString());
        QVERIFY(!Option<QCheckBox>("chkSkins")->isChecked());
        QCOMPARE(qApp->styleSheet(), QString());
    }

    void aStoredSkinThatIsGoneIsReportedAtStart() {
        QSettings().setValue(QStringLiteral("Other/Skin"),
                             QString::fromStdString((*dir_ / "нет.qss").string()));
        // The OK is queued before the window is built, since its constructor reports the missing
        // skin.
        answerer_->ClickOk();
        MainWindow window;
        QCOMPARE(answerer_->Seen().value(0), QStringLiteral("Ошибка|Нельзя загрузить скин!"));
        QCOMPARE(window.Settings().skin, QString());
    }

    // A desktop of the test's own whose data folders hold the desktop entries
    // an installation puts there, when `installed`.
    DesktopFolders TestDesktop(bool installed) {
        // Data home is "data", config home is "config", and the data folders searched are "data"
        // and "system".
        QDir folder(QString::fromStdString(dir_->path().string()));
        DesktopFolders desktop{
            folder.filePath(QStringLiteral("data")),
            folder.filePath(QStringLiteral("config")),
            {folder.filePath(QStringLiteral("data")), folder.filePath(QStringLiteral("system"))}};
        // Only system/applications is created. When installed is set, the player's and the
        // editor's desktop entries are copied into it from the folder ORB_DESKTOP_FILES names;
        // "data" is never made.
        QDir applications(folder.filePath(QStringLiteral("system/applications")));
        applications.mkpath(QStringLiteral("."));
        for (GameOpener opener : {GameOpener::Player, GameOpener::Editor}) {
            QString entry = DesktopEntryName(opener);
            if (installed) {
                QFile::copy(QStringLiteral(ORB_DESKTOP_FILES "/") + entry,
                            applications.filePath(entry));
            }
        }
        return desktop;
    }

    void gameFilesAreAssociatedWithTheInstalledProgram_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entry");
        QTest::newRow("player") << "cmdAssocOrb"
                                << "org.orbtale.Orb.desktop";
        QTest::newRow("editor") << "cmdAssocKiln"
                                << "org.orbtale.Kiln.desktop";
    }
    void gameFilesAreAssociatedWithTheInstalledProgram() {
        QFETCH(QString, button);
        QFETCH(QString, entry);
        // findExecutable searches PATH, and without xdg-mime the case is skipped.
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) {
            QSKIP("xdg-mime is not installed");
        }
        DesktopFolders desktop = TestDesktop(true);
        Options().SetDesktopFolders(desktop);
        OpenOptions();
        int notes = 0;
        // The reboot note is counted by its text, and two labels carry it.
        for (QLabel* label : Options().findChildren<QLabel*>()) {
            if (label->text() == QStringLiteral("После ассоциирования типа файлов с программой "
                                                "рекомендуется перезагрузить Windows")) {
                ++notes;
            }
        }
        QCOMPARE(notes, 2);
        Options().findChild<QPushButton*>(button)->click();

        // The association is read from mimeapps.list in the config home, where
        // application/x-orb-game must point to the chosen entry.
        QFile defaults(QDir(desktop.configHome).filePath(QStringLiteral("mimeapps.list")));
        QVERIFY(defaults.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(defaults.readAll());
        QVERIFY2(text.contains(QStringLiteral("application/x-orb-game=") + entry),
                 qPrintable(text));
        // The desktop's files are the installation's: none is written for the user.
        QVERIFY(!QDir(desktop.dataHome).exists());
    }

    // With no entries copied, clicking cmdAssocKiln reports an error and writes no mimeapps.list.
    void anAssociationWithoutTheInstalledProgramIsRefused() {
        DesktopFolders desktop = TestDesktop(false);
        Options().SetDesktopFolders(desktop);
        OpenOptions();
        answerer_->ClickOk();
        Option<QPushButton>("cmdAssocKiln")->click();
        QCOMPARE(answerer_->Seen().value(0),
                 QStringLiteral("Ошибка|Нельзя ассоциировать файлы *.GAM!"));
        QVERIFY(!QFile::exists(QDir(desktop.configHome).filePath(QStringLiteral("mimeapps.list"))));
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::SettingsTest)
#include "settings_test.moc"
