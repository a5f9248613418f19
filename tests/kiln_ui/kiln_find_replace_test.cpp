// Find and replace across the game: the options of the find window, the list
// of every occurrence that opens where a row points, and replacements that
// are one step of the history each.
#include "editor/ui/code_edit.h"
#include "editor/ui/declarations_window.h"
#include "editor/ui/find_window.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "kiln_test_base.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace kiln::ui::testing {

// Each test opens the lamp game and the find window. Cleanup forgets the finder pointer before the
// window is checked and closed, so no test reaches a find window left by an earlier one.
class KilnFindReplaceTest : public KilnTestBase {
    Q_OBJECT

    FindWindow* finder_ = nullptr;

    // "лампа" stands, in some letter case, as a whole word in the first description line, in the
    // visit code, in the kitchen's first reaction and in both captions of Сад. It also stands
    // inside "Лампада" on the second line. "Взять лампу" does not contain it, which is how
    // find-all comes to six rows.
    void OpenLampGame() {
        MakeWindow(WriteGame(
            "игра.gam",
            {{"Начало", "Лампа на столе.\nЛампада в углу.", "p 'лампа'\ngoto 'Кухня'", {}},
             {"Кухня",
              "Темно.",
              "",
              {{"Взять лампу", "addobj 'Лампа'"}, {"Уйти", "goto 'Начало'"}}},
             {"Сад", "", "", {{"лампа", "p 1"}, {"Лампа", "p 2"}}}}));
    }

    // F12, as the author opens the find window: it takes the keys, the
    // search text ready to be typed over.
    void OpenFinder() {
        KeyIntoFocus(Qt::Key_F12);
        finder_ = window_->Finder();
        QVERIFY(finder_->isVisible());
        // Activation arrives through events, so the comparison is retried until the find window is
        // active.
        QTRY_COMPARE(QApplication::activeWindow(), finder_);
        QCOMPARE(QApplication::focusWidget(), finder_->Text());
    }
    // The author clicks into the find window again; the offscreen platform
    // does not activate a window on a click, the window system would.
    void BackToTheFinder() {
        // Nothing to do when the find window is already active.
        if (QApplication::activeWindow() == finder_) return;
        finder_->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), finder_);
    }

    void Click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void ClickButton(const char* name) {
        BackToTheFinder();
        // Buttons and boxes are found by object name, and QVERIFY2 names the missing one. Its
        // failure returns from this helper only; the test records it and goes on.
        auto* button = finder_->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        Click(button);
    }
    // Every click flips the box, so a second Tick of the same name undoes the first, as the
    // match-case box shows below.
    void Tick(const char* name) {
        auto* box = finder_->findChild<QCheckBox*>(QLatin1String(name));
        QVERIFY2(box, name);
        Click(box);
    }
    // Clicks into a line of the window and types over what it holds.
    void Enter(QLineEdit* line, const QString& text) {
        BackToTheFinder();
        Click(line);
        // Ctrl+A then Delete empties the line first, so the typed text replaces what an earlier
        // Enter left instead of joining it.
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
        KeyIntoFocus(Qt::Key_Delete);
        TypeIntoFocus(text);
    }

    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < finder_->Results()->count(); ++i)
            rows.append(finder_->Results()->item(i)->text());
        return rows;
    }
    // Locations are read from the document, not from the windows, by their index in its list.
    const Location& At(int record) {
        return window_->Document().Locations()[static_cast<size_t>(record)];
    }
    QString Caption(int record, int slot) {
        return Shown(At(record).actions[static_cast<size_t>(slot)].name);
    }
    QString Code(int record, int slot) {
        return Shown(At(record).actions[static_cast<size_t>(slot)].reaction);
    }
    // Ctrl+Z must reach the main window's history. The main window is activated and its location
    // list given the focus first, so the key does not go to a line of the find window.
    void Undo() {
        BackToTheWindow();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        ClickEntry(window_->LocationList(), 0);
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_Z));
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() {
        finder_ = nullptr;
        CheckDialogsAndClose();
    }

    // The search is case-insensitive and matches parts of words by default, so "лампа" hits
    // "Лампа", "Лампада", the visit, the kitchen reaction and both captions of Сад: six rows, one
    // per line hit, in location order.
    void FindAllListsEveryOccurrenceAndARowOpensItsPlace() {
        OpenLampGame();
        OpenFinder();
        Enter(finder_->Text(), QStringLiteral("лампа"));
        ClickButton("cmdFindAll");
        QCOMPARE(Rows(), (QStringList{
                             QStringLiteral("Начало (описание, строка 1): Лампа на столе."),
                             QStringLiteral("Начало (описание, строка 2): Лампада в углу."),
                             QStringLiteral("Начало (посещение, строка 1): p 'лампа'"),
                             QStringLiteral("Кухня (действие \"Взять лампу\", строка 1): "
                                            "addobj 'Лампа'"),
                             QStringLiteral("Сад (название действия \"лампа\"): лампа"),
                             QStringLiteral("Сад (название действия \"Лампа\"): Лампа"),
                         }));
        QCOMPARE(finder_->Status()->text(), QStringLiteral("Найдено: 6."));

        // The second line of the description, the word selected.
        ClickEntry(finder_->Results(), 1);
        // The row opens its location's window and makes it active. The description gets the focus
        // with the match selected on the line the row named; block 1 is the second line.
        LocationWindow* start = window_->ActiveLocationWindow();
        QVERIFY(start);
        QCOMPARE(start->windowTitle(), QStringLiteral("Начало"));
        QTRY_COMPARE(QApplication::focusWidget(), start->Description());
        QCOMPARE(start->Description()->textCursor().blockNumber(), 1);
        QCOMPARE(start->Description()->textCursor().selectedText(), QStringLiteral("Лампа"));

        // An action's code: the action chosen, the text selected in its code.
        ClickEntry(finder_->Results(), 3);
        LocationWindow* kitchen = window_->ActiveLocationWindow();
        QCOMPARE(kitchen->windowTitle(), QStringLiteral("Кухня"));
        // Row 3 is the first action of Кухня, so action 0 is selected and "Лампа" is selected in
        // its reaction editor.
        QCOMPARE(kitchen->SelectedAction(), 0);
        QCOMPARE(kitchen->Reaction()->textCursor().selectedText(), QStringLiteral("Лампа"));
    }

    // Whole words drops "Лампада"; match case drops "p 'лампа'" and the lower-case caption; three
    // rows are left.
    void WholeWordsLetterCaseAndScopeNarrowTheSearch() {
        OpenLampGame();
        OpenFinder();
        Enter(finder_->Text(), QStringLiteral("Лампа"));
        Tick("chkWholeWords");
        Tick("chkMatchCase");
        ClickButton("cmdFindAll");
        QCOMPARE(Rows(), (QStringList{
                             QStringLiteral("Начало (описание, строка 1): Лампа на столе."),
                             QStringLiteral("Кухня (действие \"Взять лампу\", строка 1): "
                                            "addobj 'Лампа'"),
                             QStringLiteral("Сад (название действия \"Лампа\"): Лампа"),
                         }));
        // Only the code.
        Tick("chkInDescriptions");
        // These clicks leave only code to search, so of the three rows just listed only the
        // kitchen's reaction remains.
        Tick("chkInCaptions");
        ClickButton("cmdFindAll");
        QCOMPARE(Rows(), (QStringList{QStringLiteral("Кухня (действие \"Взять лампу\", "
                                                     "строка 1): addobj 'Лампа'")}));
        // "Начать" goes by the same options.
        Enter(finder_->Text(), QStringLiteral("ЛАМПА"));
        // With match case on, "ЛАМПА" is found nowhere in the code, so no location window opens.
        ClickButton("cmdStart");
        QCOMPARE(window_->ActiveLocationWindow(), nullptr);
        Tick("chkMatchCase");
        // With match case off again, whole words still on and descriptions left out, the first hit
        // is the visit code of Начало, and its "лампа" is selected.
        ClickButton("cmdStart");
        QVERIFY(window_->ActiveLocationWindow());
        QCOMPARE(window_->ActiveLocationWindow()->windowTitle(), QStringLiteral("Начало"));
        QCOMPARE(window_->ActiveLocationWindow()->Visit()->textCursor().selectedText(),
                 QStringLiteral("лампа"));
    }

    void ReplaceAllIsOneStepAcrossTheGameAndTheDeclarations() {
        OpenLampGame();
        // Ctrl+U opens the declarations, where "' лампа" is typed, so the replace below reaches
        // them too.
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_U));
        TypeIntoFocus(QStringLiteral("' лампа"));
        OpenFinder();
        Enter(finder_->Text(), QStringLiteral("лампа"));
        Enter(finder_->ReplaceText(), QStringLiteral("свеча"));
        Tick("chkWholeWords");
        // Whole words keeps "Лампада" out. The case-insensitive search still matches "Лампа", and
        // the match is replaced by "свеча" exactly as typed, not in the case it had.
        ClickButton("cmdReplaceAll");
        QCOMPARE(Shown(At(0).description), QStringLiteral("свеча на столе.\nЛампада в углу."));
        QCOMPARE(Shown(At(0).visit), QStringLiteral("p 'свеча'\ngoto 'Кухня'"));
        QCOMPARE(Code(1, 0), QStringLiteral("addobj 'свеча'"));
        QCOMPARE(Shown(window_->Document().Declarations()), QStringLiteral("' свеча"));
        // Two captions would become one name: the first takes it, the second
        // is left as it was.
        QCOMPARE(Caption(2, 0), QStringLiteral("свеча"));
        QCOMPARE(Caption(2, 1), QStringLiteral("Лампа"));
        // Five were replaced: the first description line, the visit, the kitchen reaction, the
        // declarations and the first caption. The second caption is counted as left.
        QVERIFY(finder_->Status()->text().startsWith(QStringLiteral("Заменено: 5.")));
        QVERIFY(finder_->Status()->text().contains(QStringLiteral("оставлено как были: 1")));
        // The windows show the new texts.
        auto* declarations = window_->findChild<DeclarationsWindow*>(QStringLiteral("frmUsrDecl"));
        QCOMPARE(declarations->Box()->toPlainText(), QStringLiteral("' свеча"));

        // One undo brings every text back.
        Undo();
        QCOMPARE(Shown(At(0).description), QStringLiteral("Лампа на столе.\nЛампада в углу."));
        QCOMPARE(Shown(At(0).visit), QStringLiteral("p 'лампа'\ngoto 'Кухня'"));
        QCOMPARE(Code(1, 0), QStringLiteral("addobj 'Лампа'"));
        // The first caption comes back in its own lower case, so the caption was part of the same
        // single step.
        QCOMPARE(Caption(2, 0), QStringLiteral("лампа"));
        QCOMPARE(Shown(window_->Document().Declarations()), QStringLiteral("' лампа"));
    }

    void ReplaceShowsTheOccurrenceThenReplacesItAndGoesOn() {
        OpenLampGame();
        OpenFinder();
        Enter(finder_->Text(), QStringLiteral("лампа"));
        Enter(finder_->ReplaceText(), QStringLiteral("свеча"));
        // Captions are left out, so Replace walks the description, then the visit, and never
        // reaches Сад.
        Tick("chkInCaptions");
        // The first press shows what it would replace.
        ClickButton("cmdReplace");
        // Row 0 is current, yet the description still holds "Лампа": the first press only shows
        // the occurrence.
        QCOMPARE(finder_->Results()->currentRow(), 0);
        QCOMPARE(Shown(At(0).description), QStringLiteral("Лампа на столе.\nЛампада в углу."));
        // The second replaces it and shows the next.
        ClickButton("cmdReplace");
        QCOMPARE(Shown(At(0).description), QStringLiteral("свеча на столе.\nЛампада в углу."));
        // The list is built again after the replacement. The replaced row is gone, so row 0 is now
        // the "Лампада" line, and its first five letters are selected in the description.
        QCOMPARE(finder_->Results()->currentRow(), 0);
        QVERIFY(finder_->Results()->currentItem()->text().contains(QStringLiteral("Лампада")));
        QCOMPARE(window_->ActiveLocationWindow()->Description()->textCursor().selectedText(),
                 QStringLiteral("Лампа"));
        ClickButton("cmdReplace");
        // Without whole words, the "Лампа" inside "Лампада" is replaced too, giving "свечада". The
        // status counts only this press's replacement.
        QCOMPARE(Shown(At(0).description), QStringLiteral("свеча на столе.\nсвечада в углу."));
        QVERIFY(finder_->Results()->currentItem()->text().contains(QStringLiteral("посещение")));
        QCOMPARE(finder_->Status()->text(), QStringLiteral("Заменено: 1."));

        // Each replacement is a step of its own.
        Undo();
        // Undo takes back only the last press: the second line returns to "Лампада" while the
        // first keeps "свеча".
        QCOMPARE(Shown(At(0).description), QStringLiteral("свеча на столе.\nЛампада в углу."));
    }

    void ARegularExpressionReplacesWithItsGroupsAndAnErrorIsShown() {
        OpenLampGame();
        OpenFinder();
        Tick("chkRegExp");
        // The pattern fits only code: "goto 'Кухня'" in the visit and "goto 'Начало'" in the
        // kitchen's second action. \w takes Cyrillic letters, and \1 brings the group back.
        Enter(finder_->Text(), QStringLiteral("goto '(\\w+)'"));
        Enter(finder_->ReplaceText(), QStringLiteral("gosub '\\1'"));
        ClickButton("cmdReplaceAll");
        QCOMPARE(Shown(At(0).visit), QStringLiteral("p 'лампа'\ngosub 'Кухня'"));
        QCOMPARE(Code(1, 1), QStringLiteral("gosub 'Начало'"));

        // A pattern that does not compile changes nothing and says why.
        Enter(finder_->Text(), QStringLiteral("goto ("));
        // The unbalanced group keeps the pattern from compiling. The status names the error, the
        // list is empty and the visit keeps its earlier replacement.
        ClickButton("cmdReplaceAll");
        QVERIFY(
            finder_->Status()->text().startsWith(QStringLiteral("Ошибка в регулярном выражении")));
        QCOMPARE(finder_->Results()->count(), 0);
        QCOMPARE(Shown(At(0).visit), QStringLiteral("p 'лампа'\ngosub 'Кухня'"));

        // Letter case of Cyrillic folds in patterns too.
        Enter(finder_->Text(), QStringLiteral("^ЛАМП\\w+"));
        ClickButton("cmdFindAll");
        QCOMPARE(finder_->Status()->text(), QStringLiteral("Найдено: 4."));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnFindReplaceTest)
#include "kiln_find_replace_test.moc"
