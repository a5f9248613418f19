// Location windows: edits written through to the document, the action list
// and its code box, the typing aids, keyword help and the layout.
#include "editor/ui/code_edit.h"
#include "editor/ui/keyword_help.h"
#include "editor/ui/location_layout.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "kiln_test_base.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTest>

namespace kiln::ui::testing {

// Each test opens a game in a fresh main window and then works a location window through keys,
// mouse or direct calls. The checks read the boxes back and also read the document, where every
// change is expected to land at once.
class KilnLocationWindowTest : public KilnTestBase {
    Q_OBJECT

    // The game of most tests, opened, with the window of "Зал" open.
    LocationWindow* OpenHall() {
        // Three locations. Only "Зал" has all the fields filled: a description, visit code and
        // three actions, so the tests can see which action the reaction box is showing.
        MakeWindow(WriteGame(
            "игра.gam",
            {{"Начало", "", "", {}},
             {"Зал",
              "Большой зал.",
              "pl 'зал'",
              {{"Сесть", "pl 'сели'"}, {"Встать", "pl 'встали'"}, {"Уйти", "goto 'Начало'"}}},
             {"Кухня", "", "", {}}}));
        // Entry 1 is "Зал". The list selection is set before opening so the window opens on the
        // same location the list shows.
        SelectEntry(1);
        return window_->OpenLocationWindow(1);
    }

    // Looks the location up by name on every call instead of by index. This keeps working after
    // drags reorder the actions and after a rename, when the new name is passed in.
    const Location& Hall(const QString& name = QStringLiteral("Зал")) {
        return window_->Document()
            .Locations()[static_cast<size_t>(window_->Document().FindLocationIndex(Cp(name)))];
    }

    // textCursor() hands back a copy of the cursor, so the moved cursor has to be set back on the
    // box. The caret ends up at the given position with no selection.
    static void PutCaret(CodeEdit* box, int position) {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    }

    // Reads the action names as the list shows them, top to bottom. Drag and delete tests compare
    // this display order rather than the document.
    QStringList ActionNames(LocationWindow* window) {
        QStringList names;
        for (int i = 0; i < window->Actions()->count(); ++i)
            names.append(window->Actions()->item(i)->text());
        return names;
    }

private slots:
    // Qt Test calls initTestCase once for the whole class, and calls init and cleanup around every
    // test function. Each test therefore starts in a fresh folder.
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    // The name "Зал" is unique, so the title is the bare name. Just opening the window must not
    // mark the document modified.
    void ShowsTheLocationAndItsFirstAction() {
        LocationWindow* hall = OpenHall();
        QCOMPARE(hall->windowTitle(), QStringLiteral("Зал"));
        QCOMPARE(hall->Description()->toPlainText(), QStringLiteral("Большой зал."));
        QCOMPARE(hall->Visit()->toPlainText(), QStringLiteral("pl 'зал'"));
        QCOMPARE(ActionNames(hall), (QStringList{"Сесть", "Встать", "Уйти"}));
        QCOMPARE(hall->SelectedAction(), 0);
        QCOMPARE(hall->Reaction()->toPlainText(), QStringLiteral("pl 'сели'"));
        QCOMPARE(hall->Description()->toolTip(),
                 QStringLiteral("Этот текст будет виден при посещении локации"));
        QVERIFY(!window_->Document().Modified());
    }

    void EditsGoIntoTheDocumentAtOnce() {
        LocationWindow* hall = OpenHall();
        hall->Description()->setFocus();
        // "Большой зал." is 12 characters long, so caret position 12 is its end and the typed text
        // is appended.
        PutCaret(hall->Description(), 12);
        Type(hall->Description(), QStringLiteral(" Тихо."));
        QCOMPARE(Shown(Hall().description), QStringLiteral("Большой зал. Тихо."));
        QVERIFY(window_->Document().Modified());

        // Down in the action list selects action 1. The reaction box refills with that action's
        // code, and typing then goes into action 1 while action 0 stays as it was.
        QTest::keyClick(hall->Actions(), Qt::Key_Down);
        QCOMPARE(hall->Reaction()->toPlainText(), QStringLiteral("pl 'встали'"));
        hall->Reaction()->setFocus();
        hall->Reaction()->moveCursor(QTextCursor::End);
        QTest::keyClick(hall->Reaction(), Qt::Key_Return);
        QTest::keyClicks(hall->Reaction(), QStringLiteral("exit"));
        // Compared as raw document bytes through Cp. This makes the line break typed with Return
        // show up in the stored text exactly as it was typed.
        QCOMPARE(Hall().actions[1].reaction, Cp(QStringLiteral("pl 'встали'\nexit")));
        QCOMPARE(Shown(Hall().actions[0].reaction), QStringLiteral("pl 'сели'"));

        hall->Visit()->setFocus();
        // Select all, then Delete, leaves the visit code stored as an empty string.
        hall->Visit()->selectAll();
        QTest::keyClick(hall->Visit(), Qt::Key_Delete);
        QCOMPARE(Hall().visit, std::string());
    }

    // Refilling the boxes from the document is not an edit. Only typing sets Modified, so the
    // direct SetText followed by a refresh must leave Modified false.
    void RefillsDoNotMarkTheDocumentModified() {
        LocationWindow* hall = OpenHall();
        window_->Document().SetText({TextField::Description, hall->Id()},
                                    Cp(QStringLiteral("Другое")));
        window_->RefreshLocationWindows();
        QCOMPARE(hall->Description()->toPlainText(), QStringLiteral("Другое"));
        QVERIFY(!window_->Document().Modified());
    }

    void ALocationWithoutActionsHasNoCodeBox() {
        // A new game holds only "Начало", which has no actions.
        MakeWindow();
        LocationWindow* start = window_->OpenLocationWindow(0);
        QCOMPARE(start->Actions()->count(), 0);
        QVERIFY(!start->Reaction()->isEnabled());
        QCOMPARE(start->Reaction()->toPlainText(), QString());
    }

    void DraggingAnActionSwapsItWithTheTarget() {
        LocationWindow* hall = OpenHall();
        hall->SelectAction(0);
        // Action 0 is selected and dropped on row 2. The two swap places: "Сесть, Встать, Уйти"
        // becomes "Уйти, Встать, Сесть". The selection follows the dragged action to row 2.
        Drop(hall->Actions(), hall->Actions(), 2);
        QCOMPARE(ActionNames(hall), (QStringList{"Уйти", "Встать", "Сесть"}));
        QCOMPARE(hall->SelectedAction(), 2);
        QCOMPARE(Shown(Hall().actions[0].reaction), QStringLiteral("goto 'Начало'"));
        QVERIFY(window_->Document().Modified());
        // From the list of another location window: ignored.
        SelectEntry(0);
        LocationWindow* start = window_->OpenLocationWindow(0);
        hall->SelectAction(0);
        // The drop comes from the action list of another window, so the order stays the same.
        Drop(start->Actions(), hall->Actions(), 1);
        QCOMPARE(ActionNames(hall), (QStringList{"Уйти", "Встать", "Сесть"}));
    }

    void DeleteKeyInTheActionListAsksBeforeDeleting() {
        LocationWindow* hall = OpenHall();
        hall->SelectAction(1);
        hall->Actions()->setFocus();
        // The first answer is No, so nothing is deleted. The question quotes the name of the
        // action.
        answerer_->AnswerYesNo(false);
        QTest::keyClick(hall->Actions(), Qt::Key_Delete);
        QCOMPARE(ActionNames(hall), (QStringList{"Сесть", "Встать", "Уйти"}));
        QVERIFY(answerer_->Seen().contains(
            QStringLiteral("Удалить действие|Желаете удалить действие \"Встать\"?")));
        answerer_->AnswerYesNo(true);
        QTest::keyClick(hall->Actions(), Qt::Key_Delete);
        QCOMPARE(ActionNames(hall), (QStringList{"Сесть", "Уйти"}));
        QCOMPARE(Shown(Hall().actions[1].reaction), QStringLiteral("goto 'Начало'"));
        // After the delete, "Уйти" moves up into slot 1. The document's action slots keep their
        // count, and the freed last slot has an empty name.
        QCOMPARE(Hall().actions[2].name, std::string());
    }

    void TabGivesBlanksOnlyWhenAsked() {
        MakeWindow();
        LocationWindow* start = window_->OpenLocationWindow(0);
        CodeEdit* box = start->Visit();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(box->toPlainText(), QStringLiteral("\t"));
        box->clear();
        // With replaceTabs on, Tab inserts four blanks and the caret lands after them at position
        // 4. With it off, Tab inserts a tab character.
        window_->Settings().replaceTabs = true;
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(box->toPlainText(), QStringLiteral("    "));
        QCOMPARE(box->textCursor().position(), 4);
    }

    void EnterKeepsTheIndentationAndTheSelection() {
        MakeWindow();
        LocationWindow* start = window_->OpenLocationWindow(0);
        CodeEdit* box = start->Visit();
        box->setFocus();
        box->setPlainText(QStringLiteral("\t  if a then"));
        box->moveCursor(QTextCursor::End);
        // Return copies the leading whitespace "\t  " of the current line onto the new line. It
        // also writes straight through to the visit code of location 0.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->toPlainText(), QStringLiteral("\t  if a then\n\t  "));
        QCOMPARE(box->textCursor().position(), box->toPlainText().size());
        QCOMPARE(window_->Document().Locations()[0].visit,
                 Cp(QStringLiteral("\t  if a then\n\t  ")));

        box->setPlainText(QStringLiteral("ab cd"));
        QTextCursor cursor = box->textCursor();
        // The anchor is at 3 and the caret at 5, so "cd" is selected. Return puts the break at the
        // caret and does not replace the selected text.
        cursor.setPosition(3);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->toPlainText(), QStringLiteral("ab cd\n"));
    }

    void WordAtPositionCutsAtTheLanguagesDelimiters() {
        const QString line = QStringLiteral("  goto 'Комната'");
        // pos is one more than the number of characters before the caret. For example, pos 7 in "
        // goto 'Комната'" sits after the six characters "  goto". The single quote splits words, a
        // double quote stays part of the word, a line break ends the word, and the result comes
        // back lower-cased.
        const struct {
            QString text;
            int pos;
            QString word;
        } cases[] = {
            {line, 7, "goto"},            // caret right after goto
            {line, 5, "goto"},            // caret inside it
            {line, 8, ""},                // caret after the blank
            {line, 12, "комната"},        // inside the name
            {"set a=\"x\"", 10, "\"x\""}, // double quotes belong
            {"pl 1\ngoto", 10, "goto"},   // on the second line
            {"pl 1\ngoto", 5, "1"},       // end of the first line
            {"", 1, ""},
        };
        for (const auto& c : cases)
            QCOMPARE(WordAtPosition(c.text, c.pos), c.word);
    }

    void HelpFileKeepsEntriesAndSkipsComments() {
        KeywordHelp help;
        // Every line is "keyword|text". Keywords match without regard to case, and the blanks
        // around both parts are dropped. Only the first bar splits the line, lines without a bar
        // or starting with "//" are skipped, and "\r\n" line ends are accepted.
        help.LoadText(QStringLiteral("// goto|комментарий\n  GoTo|переход \n"
                                     "без черты\r\nmsg|сообщение|с чертой\n"));
        QCOMPARE(help.Lookup(QStringLiteral("goto")), QStringLiteral("переход"));
        QCOMPARE(help.Lookup(QStringLiteral("msg")), QStringLiteral("сообщение|с чертой"));
        QCOMPARE(help.Lookup(QStringLiteral("без черты")), QString());
        QCOMPARE(help.Lookup(QStringLiteral("//goto")), QString());
        // The help shipped beside the program describes the statements.
        KeywordHelp shipped;
        // The help file of the build must describe at least these three keywords.
        shipped.Load(KILN_SYNTAX_FILE);
        QVERIFY(!shipped.Lookup(QStringLiteral("goto")).isEmpty());
        QVERIFY(!shipped.Lookup(QStringLiteral("$mid")).isEmpty());
        QVERIFY(!shipped.Lookup(QStringLiteral("instr")).isEmpty());
    }

    void CaretHelpShowsTheKeywordAtTheCaret() {
        // The syntax file is copied beside the program before the window opens, since that copy is
        // where the window's help comes from.
        std::filesystem::copy_file(KILN_SYNTAX_FILE, ProgramFolder() / "syntax.txt");
        LocationWindow* hall = OpenHall();
        KeywordHelp shipped;
        shipped.Load(KILN_SYNTAX_FILE);
        hall->Reaction()->setFocus();
        hall->Reaction()->setPlainText(QStringLiteral("  goto 'Начало'"));
        PutCaret(hall->Reaction(), 6);
        // TimerTick runs the periodic caret check at once, so the test does not wait for the
        // timer. Caret 6 sits right after "goto".
        window_->TimerTick();
        QCOMPARE(window_->StatusLabel()->text(), shipped.Lookup(QStringLiteral("goto")));
        // A word that is no keyword clears the label.
        PutCaret(hall->Reaction(), 11);
        window_->TimerTick();
        QCOMPARE(window_->StatusLabel()->text(), QString());
        // Switched off: the label is left alone.
        window_->Settings().keywordHelp = false;
        PutCaret(hall->Reaction(), 6);
        window_->TimerTick();
        QCOMPARE(window_->StatusLabel()->text(), QString());
    }

    void MouseHelpShowsTheKeywordUnderThePointerWhenAsked() {
        std::filesystem::copy_file(KILN_SYNTAX_FILE, ProgramFolder() / "syntax.txt");
        LocationWindow* hall = OpenHall();
        CodeEdit* box = hall->Visit();
        box->setPlainText(QStringLiteral("msg 'привет'"));
        QTextCursor atWord = box->textCursor();
        atWord.setPosition(2);
        QPoint over = box->cursorRect(atWord).center();
        // The label is preset to "x". While helpUnderMouse is off, hovering must leave that text
        // untouched.
        window_->StatusLabel()->setText(QStringLiteral("x"));
        QTest::mouseMove(box->viewport(), over);
        QCOMPARE(window_->StatusLabel()->text(), QStringLiteral("x"));
        window_->Settings().helpUnderMouse = true;
        // Moved one pixel aside, so this position differs from the first move.
        QTest::mouseMove(box->viewport(), over + QPoint(1, 0));
        QVERIFY(window_->StatusLabel()->text().startsWith(QStringLiteral("msg")));
    }

    void TextMenuCutsIntoTheClipboardAndMarksTheChange() {
        LocationWindow* hall = OpenHall();
        CodeEdit* box = hall->Description();
        box->setFocus();
        box->selectAll();
        // UpdateMenus recomputes the enabled states. With everything already selected, Cut is on
        // and Select All is off. After the cut, nothing is selected, so Cut goes off.
        window_->UpdateMenus();
        QVERIFY(Action("mnuTCut")->isEnabled());
        QVERIFY(!Action("mnuTSelectAll")->isEnabled());
        Trigger("mnuTCut");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Большой зал."));
        QCOMPARE(Hall().description, std::string());
        QVERIFY(window_->Document().Modified());
        window_->UpdateMenus();
        QVERIFY(!Action("mnuTCut")->isEnabled());
        Trigger("mnuTPaste");
        QCOMPARE(Shown(Hall().description), QStringLiteral("Большой зал."));
    }

    // The rename answer is queued before the command that asks for it. The window stays bound to
    // the same location under its new name.
    void RenamingTheLocationRenamesItsWindow() {
        LocationWindow* hall = OpenHall();
        answerer_->AnswerText(QStringLiteral("Холл"));
        Trigger("mnuLEdit");
        QCOMPARE(hall->windowTitle(), QStringLiteral("Холл"));
        QCOMPARE(hall->Description()->toPlainText(), QStringLiteral("Большой зал."));
        // Still bound: edits go to the renamed location.
        hall->Description()->setFocus();
        hall->Description()->moveCursor(QTextCursor::End);
        QTest::keyClicks(hall->Description(), QStringLiteral("!"));
        QCOMPARE(Shown(Hall(QStringLiteral("Холл")).description), QStringLiteral("Большой зал.!"));
    }

    void LayoutFollowsTheProportions() {
        // Arguments: a 1000×500 area, 30 percent of the width for the description, 60 percent of
        // the height for the top row, and a label 20 high. That gives split lines at x 300 and y
        // 300. Boxes stop one gap before each line and start one gap after it, and the action list
        // starts below the label plus a second gap.
        LocationLayout layout = ComputeLocationLayout(QSize(1000, 500), 30, 60, 20);
        const int g = kLocationGap;
        QCOMPARE(layout.description.left(), 0);
        QCOMPARE(layout.description.width(), 300 - g);
        QCOMPARE(layout.visit.left(), 300 + g);
        QCOMPARE(layout.visit.width(), 700 - g);
        QCOMPARE(layout.description.bottom() + 1, 300 - g);
        QCOMPARE(layout.actionsLabel.top(), 300 + g);
        QCOMPARE(layout.actions.top(), 300 + 2 * g + 20);
        QCOMPARE(layout.actions.bottom() + 1, 500);
        QCOMPARE(layout.reaction.width(), 700 - g);
        // The window lays itself out by the settings.
        LocationWindow* hall = OpenHall();
        // At 50 percent the split falls at half the window's width, so the visit box starts one
        // gap to the right of it.
        window_->Settings().locationWidth = 50;
        window_->RefreshLocationWindows();
        QCOMPARE(hall->Visit()->x(), hall->width() / 2 + g);
    }

    void EscapeGivesTheFocusToTheLocationList() {
        LocationWindow* hall = OpenHall();
        // The main window has to be active for keyboard focus to move. WaitUntil is used because
        // the focus reaches the list after Escape is handled.
        window_->activateWindow();
        hall->Visit()->setFocus();
        QTest::keyClick(hall->Visit(), Qt::Key_Escape);
        QVERIFY(WaitUntil([this] { return window_->LocationList()->hasFocus(); }));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnLocationWindowTest)
#include "kiln_location_window_test.moc"
