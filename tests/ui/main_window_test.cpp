// The main window as the player uses it: a game opened, actions clicked,
// commands typed, dialogs answered while the game's timer goes on.
#include "gamefile/cp1251.h"
#include "player/language/variables.h"
#include "player/ui/action_list.h"
#include "player/ui/command_line.h"
#include "player/ui/main_window.h"
#include "player/ui/pane_view.h"
#include "player/ui/recent_files.h"
#include "player/ui/vars_window.h"
#include "window_test_base.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <memory>

namespace orb::ui::testing {
namespace {

using testing_support::LocationSpec;
using testing_support::TempDir;

// A game for most of the tests: every action shows one behaviour.
std::initializer_list<LocationSpec> Rooms() {
    // Tests pick actions by row, so this order matters: 0 prints, 1 shows the menu, 2 shows a
    // message, 3 asks for a name, 4 takes the key, 5 turns saving off and 6 goes to Комната. $m
    // holds menu items as text:location, and $USERCOM names the location that receives unmatched
    // command-line text through $USRTXT.
    static const std::initializer_list<LocationSpec> rooms = {
        {"Начало",
         "Вы в прихожей.",
         "$m[0] = 'Взять:взять'\n$m[1] = 'Уйти:уйти'\n$USERCOM = 'команда'\n"
         "cmd 'подсказка': pl 'Подсказка дана'",
         {{"Сказать", "pl 'привет'"},
          {"Меню", "pl 'до меню' & menu 'm' & pl 'после меню'"},
          {"Сообщение", "pl 'до' & msg 'Здравствуй' & pl 'после'"},
          {"Имя", "$a = $input('Как вас зовут?') & pl 'Имя: ' + $a"},
          {"Взять ключ", "addobj 'Ключ' & pl 'взят ключ'"},
          {"Нельзя сохранить", "nosave"},
          {"Идти", "goto 'Комната'"}}},
        {"взять", "", "pl 'взято'", {}},
        {"уйти", "", "pl 'ушли'", {}},
        {"команда", "", "pl 'набрано: ' + $USRTXT", {}},
        {"Комната", "Пустая комната.", "", {{"Назад", "goto 'Начало'"}}},
    };
    return rooms;
}

} // namespace

// init builds a fresh window before each test slot, and cleanup runs after it. answerer_ queues
// answers for the dialogs a test expects, and Seen lists what each shown dialog said, as
// title|text.
class MainWindowTest : public WindowTestBase {
    Q_OBJECT

private:
    // Looks a child up by object name; findChild gives null when no child matches.
    template <class T>
    T* Child(const char* name) {
        return window_->findChild<T*>(QLatin1String(name));
    }
    ActionList* Actions() { return Child<ActionList>("lstActions"); }
    PaneView* Extra() { return Child<PaneView>("txtVars"); }
    PaneView* Description() { return Child<PaneView>("txtDescription"); }
    CommandLine* Line() { return Child<CommandLine>("cmbAction"); }
    QAction* MenuCommand(const char* name) { return Child<QAction>(name); }
    using WindowTestBase::Start;
    // The using-declaration keeps the base class's Start overloads visible, since declaring
    // Start() here would hide them. This overload opens the Rooms game.
    void Start() { Start(Rooms()); }
    // The pointer is moved onto the row before the click, because hovering alone changes the
    // current row (see theActionUnderThePointerIsSelected).
    void ClickAction(int row, Qt::MouseButton button = Qt::LeftButton) {
        QRect rect = Actions()->visualItemRect(Actions()->item(row));
        QTest::mouseMove(Actions()->viewport(), rect.center());
        QTest::mouseClick(Actions()->viewport(), button, {}, rect.center());
    }
    // Clicks into the command line, as the player does before typing.
    void ClickCommandLine() {
        QTest::mouseClick(Line(), Qt::LeftButton, {}, Line()->rect().center());
        QVERIFY(Line()->hasFocus());
    }
    // Returns whichever widget of the application has keyboard focus, to follow Tab between
    // controls.
    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Press(Qt::Key key, const QString& text = {}) { PressKey(key, text); }
    // The line is clicked only when it lacks focus, since a fresh click could move the cursor off
    // a completion. Qt's letter key codes equal the upper-case code points, hence toUpper, while
    // the text carries the character as typed.
    void Type(const QString& text) {
        if (!Line()->hasFocus()) ClickCommandLine();
        // Key by key as a keyboard sends them (keyClicks knows only ASCII).
        for (QChar c : text)
            Press(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
    }
    // From the end, each Backspace removes one character until the text is empty.
    void ClearCommandLine() {
        Press(Qt::Key_End);
        while (!Line()->currentText().isEmpty())
            Press(Qt::Key_Backspace);
    }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    // Before a game is opened, the game controls and the restart and variables commands are
    // disabled and mnuEmpty is visible. Opening the Rooms game enables the controls, shows the
    // first location and its 7 actions, hides mnuEmpty and records one recent file.
    void opensAGameAndEnablesTheGameControls() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Orb Tale Player. Ver: 3.0.0"));
        for (const char* name :
             {"cmdDo", "cmbAction", "txtVars", "lstActions", "lstObjects", "txtDescription"}) {
            QVERIFY2(!Child<QWidget>(name)->isEnabled(), name);
        }
        QVERIFY(!MenuCommand("mnuRestart")->isEnabled());
        QVERIFY(!MenuCommand("mnuVars")->isEnabled());
        QVERIFY(MenuCommand("mnuEmpty")->isVisible());
        Start();
        for (const char* name :
             {"cmdDo", "cmbAction", "txtVars", "lstActions", "lstObjects", "txtDescription"}) {
            QVERIFY2(Child<QWidget>(name)->isEnabled(), name);
        }
        QVERIFY(MenuCommand("mnuGSave")->isEnabled());
        QCOMPARE(Description()->toPlainText(), QStringLiteral("Вы в прихожей."));
        QCOMPARE(Actions()->count(), 7);
        QCOMPARE(Actions()->item(0)->text(), QStringLiteral("Сказать"));
        QVERIFY(!MenuCommand("mnuEmpty")->isVisible());
        QCOMPARE(window_->recentFiles().Paths().size(), 1);
    }

    void recentFilesKeepEveryOpeningAndComeBackNextTime() {
        Start();
        QString path = window_->recentFiles().Paths().value(0);
        // Opening the same path again adds a second entry, so the list keeps duplicates.
        QVERIFY(window_->OpenGame(path, true));
        QCOMPARE(window_->recentFiles().Paths(), QStringList({path, path}));
        QList<QAction*> entries;
        // The recent entries share the menu's object name, which tells them apart from the menu's
        // other actions.
        for (QAction* action : Child<QMenu>("mnuRecent")->actions()) {
            if (action->objectName() == QLatin1String("mnuRecent")) entries.append(action);
        }
        QCOMPARE(entries.size(), 2);
        ClickAction(0);
        answerer_->AnswerYesNo(true); // the game in progress is left
        entries.at(0)->trigger();     // opens the game again, without a new entry
        // The empty output shows the game started afresh. A count still at 2 shows that opening
        // from the menu added no entry.
        QCOMPARE(Extra()->toPlainText(), QString());
        QCOMPARE(window_->recentFiles().Paths().size(), 2);

        window_->close();
        // A new window reads the list back, so the list outlives the window. Clearing the settings
        // keeps it from reaching later tests.
        MainWindow next;
        QCOMPARE(next.recentFiles().Paths(), QStringList({path, path}));
        QVERIFY(!next.findChild<QAction*>(QStringLiteral("mnuEmpty"))->isVisible());
        QSettings().clear();
    }

    void aFileThatCannotBeOpenedIsReported() {
        // The answer is queued before the call because the error box appears during OpenGame. The
        // failed opening leaves the controls disabled and records no recent file.
        answerer_->ClickOk();
        QVERIFY(!window_->OpenGame(QString::fromStdString((*dir_ / "нет.gam").string()), true));
        QVERIFY(
            answerer_->Seen().value(0).startsWith(QStringLiteral("Ошибка|Нельзя открыть файл \"")));
        QVERIFY(!Child<QWidget>("lstActions")->isEnabled());
        QCOMPARE(window_->recentFiles().Paths().size(), 0);
    }

    // Way 0 clicks with the left button, way 1 with the right, and way 2 uses Tab and Return from
    // the command line.
    void anyButtonAndEnterChooseAnAction_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("left button") << 0;
        QTest::newRow("right button") << 1;
        QTest::newRow("Enter") << 2;
    }
    void anyButtonAndEnterChooseAnAction() {
        QFETCH(int, way);
        Start();
        if (way == 2) {
            ClickCommandLine();
            Press(Qt::Key_Tab); // from the command line to the actions
            QCOMPARE(Focused(), Actions());
            QCOMPARE(Actions()->currentRow(), 0); // the list comes with its first action
            Press(Qt::Key_Return);
        } else {
            ClickAction(0, way == 0 ? Qt::LeftButton : Qt::RightButton);
        }
        // Each way runs action 0, whose pl line appears with a trailing newline.
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("привет\n"));
    }

    // The game sets its text colour to 255, which the styling test shows as red. Each list's frame
    // is sampled at the middle of the left edge and the middle of the bottom row. The frame is
    // black without keyboard focus and takes the game's colour with it, and Tab moves it from the
    // actions to the objects.
    void theListWithTheKeyboardShowsAFrameInTheGamesTextColour() {
        Start({{"Начало", "", "FCOLOR = 255 & refint\nact 'Сказать': pl 'привет'", {}}});
        auto edge = [](QListWidget* list) {
            QImage image = list->viewport()->grab().toImage();
            return QList<QColor>{image.pixelColor(0, image.height() / 2),
                                 image.pixelColor(image.width() / 2, image.height() - 1)};
        };
        const QColor red(255, 0, 0);
        const QColor black(0, 0, 0);
        ClickCommandLine();
        QCOMPARE(edge(Actions()), QList<QColor>({black, black}));
        Press(Qt::Key_Tab);
        QCOMPARE(edge(Actions()), QList<QColor>({red, red}));
        Press(Qt::Key_Tab);
        auto* objects = Child<QListWidget>("lstObjects");
        QCOMPARE(Focused(), objects);
        QCOMPARE(edge(objects), QList<QColor>({red, red}));
        QCOMPARE(edge(Actions()), QList<QColor>({black, black}));
    }

    void theActionUnderThePointerIsSelected() {
        Start();
        ActionList* list = Actions();
        // The point is placed as if every row had row 0's height, so y = 2.5 rows is the middle of
        // row 2. The selection is also copied to the world's actions.selected.
        int height = list->sizeHintForRow(0);
        QTest::mouseMove(list->viewport(), QPoint(5, height * 2 + height / 2));
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(list->toolTip(), QStringLiteral("Сообщение"));
        QCOMPARE(TheWorld().actions.selected, 2);
        // Below the last item the tooltip goes and the selection stays.
        QTest::mouseMove(list->viewport(), QPoint(5, height * 7 + height / 2));
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(list->toolTip(), QString());
    }

    void theCommandLineRunsCmdLinesAndUsercom() {
        Start();
        // Leading and trailing spaces and letter case are ignored when matching cmd lines, so this
        // text runs cmd 'подсказка'.
        Type(QStringLiteral("  ПОДСКАЗКА "));
        Press(Qt::Key_Return);
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("Подсказка дана\n"));
        QCOMPARE(Line()->currentText(), QString()); // a matching cmd line empties it
        // No cmd line matches, so the text goes to the $USERCOM location, which prints it through
        // $USRTXT. The line keeps its text, and the history holds both entries.
        Type(QStringLiteral("смотреть"));
        QTest::mouseClick(Child<QPushButton>("cmdDo"), Qt::LeftButton);
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("Подсказка дана\nнабрано: смотреть\n"));
        QCOMPARE(Line()->currentText(), QStringLiteral("смотреть"));
        QCOMPARE(Line()->count(), 2);
        // The release of an Enter pressed elsewhere (say, to close a message
        // box) runs nothing.
        QTest::sendKeyEvent(QTest::Release, Focused(), Qt::Key_Return, QString(), Qt::NoModifier);
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("Подсказка дана\nнабрано: смотреть\n"));
    }

    // Ctrl+V reaches the window's menu command even though the command line holds focus, and the
    // typed text is left as it was.
    void theMenusKeysWorkWhileTheCommandLineHasTheKeyboard() {
        Start();
        Type(QStringLiteral("текст"));
        PressKey(Qt::Key_V, {}, Qt::ControlModifier); // "Показать переменные"
        QVERIFY(window_->varsWindow().isVisible());
        QCOMPARE(Line()->currentText(), QStringLiteral("текст"));
    }

    // Texts that differ only in letter case count as one history entry, so two commands leave one
    // entry.
    void theHistoryKeepsOneEntryPerTextAndCompletes() {
        Start();
        Type(QStringLiteral("осмотреться"));
        Press(Qt::Key_Return);
        ClearCommandLine();
        Type(QStringLiteral("ОСМОТРЕТЬСЯ"));
        Press(Qt::Key_Return);
        QCOMPARE(Line()->count(), 1);

        ClearCommandLine();
        Type(QStringLiteral("ос"));
        // Typing a prefix completes it from the history and selects the added part. The world's
        // commandLine equals Cp1251FromUtf8 of the whole text.
        QCOMPARE(Line()->currentText(), QStringLiteral("осмотреться"));
        QCOMPARE(Line()->lineEdit()->selectedText(), QStringLiteral("мотреться"));
        QCOMPARE(TheWorld().commandLine, gamefile::Cp1251FromUtf8("осмотреться"));
        // Typing on replaces the completed part.
        Type(QStringLiteral("ень"));
        // ос plus ень gives осень, so the selected completion was replaced.
        QCOMPARE(Line()->currentText(), QStringLiteral("осень"));
        QCOMPARE(TheWorld().commandLine, gamefile::Cp1251FromUtf8("осень"));
        // Backspace completes nothing.
        Press(Qt::Key_Backspace);
        QCOMPARE(Line()->currentText(), QStringLiteral("осен"));
    }

    // cmdclear empties the line and the world's copy. cls empties the line as well and leaves no
    // actions.
    void theCommandLineFollowsTheGame() {
        Start({{"Начало", "", "act 'Стереть': cmdclear\nact 'Всё': cls", {}}});
        Type(QStringLiteral("текст"));
        ClickAction(0);
        QCOMPARE(Line()->currentText(), QString());
        QCOMPARE(TheWorld().commandLine, std::string());
        Type(QStringLiteral("ещё"));
        ClickAction(1);
        QCOMPARE(Line()->currentText(), QString());
        QCOMPARE(Actions()->count(), 0);
    }

    void aMenuRunsTheChosenLocationInsideTheStatement() {
        Start();
        // Items count from 1. Choosing 2 runs уйти, the second item's location, in the middle of
        // the statement, and choosing 0 runs neither item before the statement goes on. The menu's
        // box has an empty title and lists the item texts before their colons.
        answerer_->ChooseMenuItem(2);
        ClickAction(1);
        QCOMPARE(answerer_->Seen().value(0), QStringLiteral("|Взять,Уйти"));
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("до меню\nушли\nпосле меню\n"));
        answerer_->ChooseMenuItem(0);
        ClickAction(1);
        QCOMPARE(Extra()->toPlainText(),
                 QStringLiteral("до меню\nушли\nпосле меню\nдо меню\nпосле меню\n"));
    }

    void theTimerTicksWhileAMessageBoxIsOpen() {
        Start({{"Начало",
                "",
                "$COUNTER = 'счётчик'\nact 'Сообщение': pl 'до' & msg 'Здравствуй' & pl 'после'",
                {}},
               {"счётчик", "", "ticks = ticks + 1", {}}});
        // A value of -1 means the box has not been seen yet. The first call records the tick count
        // and the output shown while the box is open.
        int ticksAtOpen = -1;
        QString shownAtOpen;
        answerer_->Expect([&](QWidget* dialog) {
            if (ticksAtOpen < 0) {
                ticksAtOpen = GetVariable(TheWorld().in, "ticks", 0).integer();
                shownAtOpen = Extra()->toPlainText();
            }
            // The box stays until the game's timer has ticked under it.
            if (GetVariable(TheWorld().in, "ticks", 0).integer() < ticksAtOpen + 2) return false;
            qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
            return true;
        });
        ClickAction(0);
        QCOMPARE(answerer_->Seen().value(0), QStringLiteral("Info|Здравствуй"));
        // Text printed before msg is on screen while the box is up, and the rest appears after OK.
        QCOMPARE(shownAtOpen, QStringLiteral("до\n"));
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("до\nпосле\n"));
    }

    void closingTheWindowUnderAMessageBoxStopsTheCode() {
        Start({{"Начало", "", "act 'Петля': :a & n = n + 1 & msg 'Снова' & jump 'a'", {}}});
        // The window is closed while the box is open; the box stays until the
        // question about saving has been answered.
        answerer_->Expect([&](QWidget*) {
            // A zero-delay timer closes the window from the event loop while the box is still
            // open, not from inside this callback.
            QTimer::singleShot(0, window_.get(), [&] { window_->close(); });
            return true;
        });
        // Queued answers are used in order: No for the question about saving, then OK for the
        // message box.
        answerer_->AnswerButton(QMessageBox::No);
        answerer_->ClickOk();
        ClickAction(0);
        QCOMPARE(answerer_->Seen().filter(QStringLiteral("Сохранить игру перед выходом?")).size(),
                 1);
        // n is 1 because the loop stopped after its first message, and the world is marked as
        // closing.
        QCOMPARE(GetVariable(TheWorld().in, "n", 0).integer(), 1);
        QVERIFY(TheWorld().closing);
    }

    void aTickWaitingInADialogIsNotTickedOver() {
        // Each timer tick adds one to n and opens a box. While the first box is held open for 200
        // ms, further ticks must not run. After that, $COUNTER is cleared so no new tick follows,
        // and the box is closed.
        Start({{"Начало", "", "$COUNTER = 'счётчик'", {}},
               {"счётчик", "", "n = n + 1 & msg 'тик'", {}}});
        answerer_->Expect([&](QWidget* dialog) {
            QTest::qWait(200); // ten periods of the timer
            if (GetVariable(TheWorld().in, "n", 0).integer() != 1) return true; // box left open
            SetVariable(TheWorld().in, "$COUNTER", Value::String(""));
            qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Ok)->click();
            return true;
        });
        // After the answer, 60 ms spans several timer periods. n staying at 1 with one box seen
        // shows that no tick which came due under the box ran afterwards.
        QVERIFY(WaitUntil([&] { return answerer_->AllAnswered(); }));
        QTest::qWait(60);
        QCOMPARE(GetVariable(TheWorld().in, "n", 0).integer(), 1);
        QCOMPARE(answerer_->Seen().size(), 1);
    }

    void anInputBoxAsksWithTheProgramsTitle() {
        Start();
        answerer_->AnswerText(QStringLiteral("Аня"));
        ClickAction(3);
        // The input box's title is ORB, and the typed answer reaches $a.
        QCOMPARE(answerer_->Seen().value(0), QStringLiteral("ORB|Как вас зовут?"));
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("Имя: Аня\n"));
    }

    void scriptErrorsAreReportedInABox() {
        // A goto to a location that does not exist reports one runtime error box, whose text
        // starts with the message below.
        Start({{"Начало", "", "act 'Куда?': goto 'нигде'", {}}});
        answerer_->ClickOk();
        ClickAction(0);
        QCOMPARE(answerer_->Seen().size(), 1);
        QVERIFY(answerer_->Seen().value(0).startsWith(
            QStringLiteral("Ошибка выполнения|Локация с заданным названием не существует!")));
    }

    void savingAndLoadingGoThroughTheMenu() {
        Start();
        ClickAction(4); // takes the key
        QString saved = QString::fromStdString((*dir_ / "запись").string());
        // The chosen name has no extension; the file is written with .sav added.
        answerer_->ChooseFile(saved);
        MenuCommand("mnuGSave")->trigger();
        QVERIFY(std::filesystem::exists(*dir_ / "запись.sav"));

        ClickAction(6); // to the room, the key kept
        QCOMPARE(Description()->toPlainText(), QStringLiteral("Пустая комната."));
        Child<QListWidget>("lstObjects")->setCurrentRow(-1);
        // Loading brings back the first location, its output, its 7 actions and the one object
        // taken before saving.
        answerer_->ChooseFile(saved + QStringLiteral(".sav"));
        MenuCommand("mnuGLoad")->trigger();
        QCOMPARE(Description()->toPlainText(), QStringLiteral("Вы в прихожей."));
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("взят ключ\n"));
        QCOMPARE(Actions()->count(), 7);
        QCOMPARE(Child<QListWidget>("lstObjects")->count(), 1);

        // A cancelled dialog changes nothing.
        answerer_->ChooseFile(QString());
        MenuCommand("mnuGLoad")->trigger();
        QCOMPARE(Actions()->count(), 7);
    }

    void nosaveGreysSaveUntilTheGameRestarts() {
        Start();
        // nosave greys out saving but not loading. Restarting, once confirmed, turns saving back
        // on.
        ClickAction(5);
        QVERIFY(!MenuCommand("mnuGSave")->isEnabled());
        QVERIFY(MenuCommand("mnuGLoad")->isEnabled());
        answerer_->AnswerYesNo(true);
        MenuCommand("mnuRestart")->trigger();
        QVERIFY(MenuCommand("mnuGSave")->isEnabled());
    }

    void theGamesStylingIsAppliedAndTakenBack() {
        Start({{"Начало",
                "",
                "act 'Крупно': FSIZE = 14 & FCOLOR = 255 & BCOLOR = rgb(0, 0, 128) & refint\n"
                "act 'Как было': FSIZE = 0 & FCOLOR = 0 & BCOLOR = 0 & refint",
                {}}});
        // The defaults before styling are size 10 and green text. FCOLOR 255 gives red text and
        // rgb(0, 0, 128) gives that base colour, while FSIZE reaches the description, the actions
        // and the button alike. Setting them to zero brings back size 10 and green text, with a
        // black base.
        QCOMPARE(Description()->font().pointSize(), 10);
        QCOMPARE(Description()->palette().color(QPalette::Text), QColor(0, 255, 0));
        ClickAction(0);
        QCOMPARE(Description()->font().pointSize(), 14);
        QCOMPARE(Actions()->font().pointSize(), 14);
        QCOMPARE(Description()->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(Description()->palette().color(QPalette::Base), QColor(0, 0, 128));
        QCOMPARE(Child<QPushButton>("cmdDo")->font().pointSize(), 14);
        ClickAction(1);
        QCOMPARE(Description()->font().pointSize(), 10);
        QCOMPARE(Description()->palette().color(QPalette::Text), QColor(0, 255, 0));
        QCOMPARE(Description()->palette().color(QPalette::Base), QColor(0, 0, 0));
    }

    void outputScrollsToTheEndUnlessDisabled_data() {
        QTest::addColumn<int>("disable");
        QTest::newRow("scrolling") << 0;
        QTest::newRow("DISABLESCROLL") << 1;
    }
    // Each of the 300 pl lines ends with a newline, which leaves 301 blocks. With DISABLESCROLL =
    // 1 the pane stays at the top; otherwise it is at the end.
    void outputScrollsToTheEndUnlessDisabled() {
        QFETCH(int, disable);
        Start({{"Начало",
                "",
                "act 'Много':\n DISABLESCROLL = " + std::to_string(disable) +
                    "\n i = 0\n :again\n pl ('строка ' & i)\n i = i + 1\n"
                    " if i < 300: jump 'again'\nend",
                {}}});
        QCOMPARE(Extra()->toPlainText(), QString());
        ClickAction(0);
        QScrollBar* bar = Extra()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), disable ? bar->minimum() : bar->maximum());
        QCOMPARE(Extra()->blockCount(), 301);
        // A larger font flows the text anew; the pane keeps showing its end.
        DisplaySettings larger = window_->UserLook();
        larger.fontSize = 16;
        window_->ApplyDisplaySettings(larger);
        QCOMPARE(bar->value(), disable ? bar->minimum() : bar->maximum());
    }

    void aLongActionIsShownAsOneAppend() {
        // 5000 lines give 5001 blocks, with block 4999 holding the last line. The next action's
        // text lands in block 5000.
        Start({{"Начало",
                "",
                "act 'Много':\n i = 0\n :again\n pl ('строка ' & i)\n i = i + 1\n"
                " if i < 5000: jump 'again'\nend\nact 'Ещё': pl 'конец'",
                {}}});
        QCOMPARE(Extra()->toPlainText(), QString());
        ClickAction(0);
        QTextDocument* document = Extra()->document();
        QCOMPARE(document->blockCount(), 5001);
        QCOMPARE(document->findBlockByNumber(4999).text(), QStringLiteral("строка 4999"));
        ClickAction(1);
        QCOMPARE(document->findBlockByNumber(5000).text(), QStringLiteral("конец"));
        QCOMPARE(document->blockCount(), 5002);
    }

    void runawayCodeCanBeStopped() {
        Start({{"Начало",
                "",
                "$COUNTER = 'счётчик'\n"
                "act 'Вечно':\n  :loop\n  x = x + 1\n  jump 'loop'\nend\n"
                "act 'Дальше': pl 'игра идёт'",
                {}},
               {"счётчик", "", "ticks = ticks + 1", {}}});
        // After 300 ms of running, the player asks whether to stop the code. The first question is
        // answered No and the loop goes on; the second is answered Yes and stops it.
        window_->frontend().SetRunawayPatience(std::chrono::milliseconds(300));
        int ticksWhileAsking = -1;
        auto question = [&](bool yes) {
            // yes is captured by value because the callback outlives this call. The callback
            // returns false for any dialog without a Yes button.
            answerer_->Expect([&, yes](QWidget* dialog) {
                auto* box = qobject_cast<QMessageBox*>(dialog);
                if (!box || !box->button(QMessageBox::Yes)) return false;
                int before = GetVariable(TheWorld().in, "ticks", 0).integer();
                QTest::qWait(150); // several periods of the game's timer
                ticksWhileAsking = GetVariable(TheWorld().in, "ticks", 0).integer() - before;
                box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                return true;
            });
        };
        question(false);
        question(true);
        ClickAction(0);
        QCOMPARE(answerer_->Seen().size(), 2);
        QCOMPARE(answerer_->Seen().value(0),
                 QStringLiteral("ORB|Код квеста выполняется слишком долго. Остановить его?"));
        // No tick ran while the question was up, x shows that the loop ran, and the stop request
        // is cleared once the code has stopped.
        QCOMPARE(ticksWhileAsking, 0);
        QVERIFY(GetVariable(TheWorld().in, "x", 0).integer() > 0);
        QVERIFY(!TheWorld().stopRequested);
        // The game goes on: actions and the timer work again.
        int ticks = GetVariable(TheWorld().in, "ticks", 0).integer();
        // The timer ticks again, and a later action prints normally.
        QVERIFY(
            WaitUntil([&] { return GetVariable(TheWorld().in, "ticks", 0).integer() > ticks; }));
        ClickAction(1);
        QCOMPARE(Extra()->toPlainText(), QStringLiteral("игра идёт\n"));
    }

    void aVeryLongWaitCanBeStopped() {
        Start({{"Начало", "", "act 'Спать': wait 20000 & pl 'проснулся'", {}}});
        // The 20000 ms wait exceeds the 200 ms patience, so the question appears, and Yes ends the
        // chain before pl runs.
        window_->frontend().SetSleepPatience(std::chrono::milliseconds(200));
        answerer_->Expect([](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (!box || !box->button(QMessageBox::Yes)) return false;
            box->button(QMessageBox::Yes)->click();
            return true;
        });
        ClickAction(0);
        QCOMPARE(answerer_->Seen().size(), 1);
        QCOMPARE(Extra()->toPlainText(), QString()); // the chain stopped after the wait
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::MainWindowTest)
#include "main_window_test.moc"
