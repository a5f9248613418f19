// The one undo history of the document: every kind of edit is undone and
// redone as one step with the keys of "Правка", typing merges into one step
// per run, the modified mark follows the saved step, and an edit of many
// locations is one step.
#include "editor/ui/code_edit.h"
#include "editor/ui/declarations_window.h"
#include "editor/ui/edit_commands.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "kiln_test_base.h"

#include <QMdiArea>
#include <QTest>
#include <functional>

namespace kiln::ui::testing {

// What an edit may change, compared before and after.
struct Snapshot {
    // Locations and declarations are compared whole by the defaulted ==, so any field an edit
    // touches, or an undo fails to restore, shows up.
    std::vector<Location> locations;
    std::string declarations;
    // The file path is part of the state, so an edit that changed it must have that change undone
    // too.
    std::filesystem::path path;
    bool operator==(const Snapshot&) const = default;
};

// Each test opens the four rooms of OpenRooms in a fresh folder; cleanup checks that no dialog is
// left and closes the window.
class KilnHistoryTest : public KilnTestBase {
    Q_OBJECT

    QString OpenRooms() {
        // Начало has two actions to rename, delete and drag; Зал has visit code; Сад is empty; and
        // Кухня comes last, out of alphabetical order, so that sorting moves it.
        QString path = WriteGame(
            "игра.gam", {{"Начало", "Прихожая.", "", {{"Войти", "goto 'Зал'"}, {"Выйти", "end"}}},
                         {"Зал", "Большой зал.", "pl 'зал'", {}},
                         {"Сад", "", "", {}},
                         {"Кухня", "Кухня.", "", {}}});
        MakeWindow(path);
        // The path is returned so a test can open the same game again.
        return path;
    }

    Snapshot Now() {
        const GameDocument& document = window_->Document();
        return {document.Locations(), document.Declarations(), document.FilePath()};
    }

    // Selects the first location and presses Return; the window that opens is the active one
    // afterwards.
    LocationWindow* OpenStart() {
        ClickEntry(window_->LocationList(), 0);
        KeyIntoFocus(Qt::Key_Return);
        return window_->ActiveLocationWindow();
    }

    void Undo() { KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_Z)); }
    // Ctrl+Shift+Z and Ctrl+Y are both redo keys; the main test presses each in turn.
    void Redo() {
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    }
    void RedoByY() { KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_Y)); }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    // Row names only label the results. The int is the index into the list of edits below, so both
    // lists must stay in the same order.
    void EveryEditIsOneStepBackAndForth_data() {
        QTest::addColumn<int>("edit");
        const char* const names[] = {
            "create location", "rename location",  "delete location",
            "paste location",  "clear location",   "sort",
            "drag location",   "create action",    "rename action",
            "delete action",   "drag action",      "merge",
            "import",          "type description", "type declarations",
        };
        for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }

    void EveryEditIsOneStepBackAndForth() {
        QFETCH(int, edit);
        OpenRooms();
        SwapList* list = window_->LocationList();
        QString other = WriteGame("другая.gam", {{"Начало", "", "", {}}, {"Лес", "Лес.", "", {}}});
        // Import reads this text file, written through Cp with Windows line ends.
        QString scribe = QString::fromStdString(
            dir_->Write("текст.txt", Cp(QStringLiteral("#Один\r\np 1\r\n-\r\n"))).string());
        const std::function<void()> edits[] = {
            [&] {
                // The name is set up before F5, whose dialog asks for it.
                answerer_->AnswerText(QStringLiteral("Погреб"));
                KeyIntoFocus(Qt::Key_F5);
            },
            [&] {
                ClickEntry(list, 2);
                answerer_->AnswerText(QStringLiteral("Столовая"));
                KeyIntoFocus(Qt::Key_F6);
            },
            [&] {
                ClickEntry(list, 2);
                answerer_->AnswerYesNo(true);
                KeyIntoFocus(Qt::Key_F7);
            },
            [&] {
                // Зал is taken with F8 and pasted over Кухня with F9, whose question is answered
                // yes before the key.
                ClickEntry(list, 1);
                KeyIntoFocus(Qt::Key_F8);
                ClickEntry(list, 3);
                answerer_->AnswerYesNo(true);
                KeyIntoFocus(Qt::Key_F9);
            },
            [&] {
                ClickEntry(list, 1);
                answerer_->AnswerYesNo(true);
                KeyIntoFocus(Qt::Key_F11);
            },
            [&] {
                // Начало stays first and the rest fall in Cyrillic order З, К, С, so Кухня and Сад
                // trade places and the sort does change the list.
                ClickEntry(list, 3);
                answerer_->AnswerYesNo(true);
                KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_O));
                QCOMPARE(ListTexts(), (QStringList{"Начало", "Зал", "Кухня", "Сад"}));
            },
            [&] {
                ClickEntry(list, 1);
                Drop(list, list, 3);
            },
            [&] {
                OpenStart();
                answerer_->AnswerText(QStringLiteral("Сесть"));
                KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_S));
            },
            [&] {
                // The second action, "Выйти", is renamed "Уйти".
                LocationWindow* start = OpenStart();
                ClickEntry(start->Actions(), 1);
                answerer_->AnswerText(QStringLiteral("Уйти"));
                KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_R));
            },
            [&] {
                LocationWindow* start = OpenStart();
                ClickEntry(start->Actions(), 0);
                answerer_->AnswerYesNo(true);
                KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
            },
            [&] {
                LocationWindow* start = OpenStart();
                ClickEntry(start->Actions(), 0);
                Drop(start->Actions(), start->Actions(), 1);
            },
            [&] {
                answerer_->ChooseFile(other);
                KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_M));
            },
            [&] {
                answerer_->ChooseFile(scribe);
                Trigger("mnuFILoadTxt");
            },
            [&] {
                OpenStart();
                TypeIntoFocus(QStringLiteral("Тёмная "));
            },
            [&] {
                KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_U));
                TypeIntoFocus(QStringLiteral("Dim a"));
            },
        };
        // The snapshot is taken once the rooms are open and the extra files written, none of which
        // puts a step on the history.
        Snapshot before = Now();
        edits[edit]();
        Snapshot after = Now();
        // An edit that changed nothing would pass every check below without proving anything.
        QVERIFY(after != before);
        // Round 0 redoes with Ctrl+Shift+Z and round 1 with Ctrl+Y, each after an undo that must
        // give back the exact state from before.
        for (int round = 0; round < 2; ++round) {
            Undo();
            QVERIFY(Now() == before);
            if (round == 0) {
                Redo();
            } else {
                RedoByY();
            }
            QVERIFY(Now() == after);
        }
        // Nothing else was on the history: one step back is the start.
        Undo();
        // Had the edit pushed two steps, this undo would leave one behind and the check would
        // fail.
        QVERIFY(!window_->History().canUndo());
    }

    void TheUndoCommandNamesTheStepAndIsEnabledByTheHistory() {
        OpenRooms();
        // With an empty history the undo command is disabled and its text names no step.
        QAction* undo = Action("mnuEUndo");
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("Отменить"));
        answerer_->AnswerText(QStringLiteral("Погреб"));
        KeyIntoFocus(Qt::Key_F5);
        QVERIFY(undo->isEnabled());
        // After F5 the undo command names the step; once the step is undone, the redo command
        // carries the same name.
        QCOMPARE(undo->text(), QStringLiteral("Отменить создание локации"));
        Undo();
        QVERIFY(!undo->isEnabled());
        QCOMPARE(Action("mnuERedo")->text(), QStringLiteral("Повторить создание локации"));
    }

    void TypingInOneBoxIsOneStepUntilTheAuthorLeavesIt() {
        OpenRooms();
        LocationWindow* start = OpenStart();
        CodeEdit* description = start->Description();
        description->moveCursor(QTextCursor::End);
        // " Темно.", Return and "Сыро." form one run; a new line does not end it.
        TypeIntoFocus(QStringLiteral(" Темно."));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        TypeIntoFocus(QStringLiteral("Сыро."));
        QCOMPARE(description->toPlainText(), QStringLiteral("Прихожая. Темно.\nСыро."));
        // Into the on-visit code, and back: runs of their own.
        ClickInto(start->Visit());
        TypeIntoFocus(QStringLiteral("pl 1"));
        ClickInto(description);
        description->moveCursor(QTextCursor::End);
        TypeIntoFocus(QStringLiteral("!"));

        // The runs are undone newest first: the "!", then the visit code, then the whole first
        // run. The document, not only the box, is back to "Прихожая.".
        Undo();
        QCOMPARE(description->toPlainText(), QStringLiteral("Прихожая. Темно.\nСыро."));
        Undo();
        QCOMPARE(start->Visit()->toPlainText(), QString());
        Undo();
        QCOMPARE(description->toPlainText(), QStringLiteral("Прихожая."));
        QCOMPARE(Shown(window_->Document().Locations()[0].description),
                 QStringLiteral("Прихожая."));
        QVERIFY(!window_->History().canUndo());
        // Redone, the caret stands behind what came back.
        Redo();
        QCOMPARE(description->toPlainText(), QStringLiteral("Прихожая. Темно.\nСыро."));
        // "Прихожая. Темно.\nСыро." is 9 + 7 + 1 + 5 = 22 characters, and the caret stands at 22.
        QCOMPARE(description->textCursor().position(), description->toPlainText().size());
    }

    void TypingAndTakingItBackLeavesNoStep() {
        OpenRooms();
        OpenStart();
        // Two letters and two backspaces leave the text as saved, so no step remains and the
        // document is not marked modified.
        TypeIntoFocus(QStringLiteral("ab"));
        KeyIntoFocus(Qt::Key_Backspace);
        KeyIntoFocus(Qt::Key_Backspace);
        QVERIFY(!window_->History().canUndo());
        QVERIFY(!window_->Document().Modified());
    }

    void TheKeysOfATextBoxUndoTheDocumentsSteps() {
        OpenRooms();
        LocationWindow* start = OpenStart();
        // The "а" goes before "Прихожая.", as the caret stands at the start of the description.
        TypeIntoFocus(QStringLiteral("а"));
        ClickEntry(start->Actions(), 0);
        answerer_->AnswerYesNo(true);
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
        QCOMPARE(start->ActionCount(), 1);
        // Back in the box, its own undo would take back the typing: the
        // deleted action comes back first.
        ClickInto(start->Description());
        QCOMPARE(QApplication::focusWidget(), start->Description());
        // Ctrl+Z undoes the document's newest step, the deletion, and leaves the "а"; only the
        // next undo takes the typing back.
        Undo();
        QCOMPARE(start->ActionCount(), 2);
        QCOMPARE(start->Description()->toPlainText(), QStringLiteral("аПрихожая."));
        Undo();
        QCOMPARE(start->Description()->toPlainText(), QStringLiteral("Прихожая."));
    }

    void TypingIsUndoneAfterItsWindowIsClosed() {
        OpenRooms();
        OpenStart();
        TypeIntoFocus(QStringLiteral("Тёмная "));
        // Ctrl+H closes the location window. Closing goes through events, so the test waits until
        // no location window is left.
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_H));
        QVERIFY(WaitUntil([this] { return window_->LocationWindows().isEmpty(); }));
        // The typing step outlives its window: undo changes the document, and the reopened window
        // shows the restored text.
        Undo();
        QCOMPARE(Shown(window_->Document().Locations()[0].description),
                 QStringLiteral("Прихожая."));
        QCOMPARE(OpenStart()->Description()->toPlainText(), QStringLiteral("Прихожая."));
    }

    void UndoingBackToTheSavedStepClearsTheModifiedMark() {
        OpenRooms();
        OpenStart();
        TypeIntoFocus(QStringLiteral("x"));
        QVERIFY(window_->Document().Modified());
        QVERIFY(window_->isWindowModified());
        Undo();
        QVERIFY(!window_->Document().Modified());
        QVERIFY(!window_->isWindowModified());
        Redo();
        QVERIFY(window_->isWindowModified());
        // F2 saves at the redone step, which becomes the step that counts as unmodified.
        KeyIntoFocus(Qt::Key_F2);
        QVERIFY(!window_->isWindowModified());
        // The saved game lies ahead of an undo: the document differs again.
        Undo();
        QVERIFY(window_->isWindowModified());
        Redo();
        // Redo returns to the saved step, and the mark clears again.
        QVERIFY(!window_->isWindowModified());
        // Closing without changes asks nothing.
        window_->close();
        // The window is gone at once, so no save question held it open.
        QVERIFY(!window_->isVisible());
    }

    void OpeningAGameStartsAFreshHistory() {
        QString path = OpenRooms();
        answerer_->AnswerText(QStringLiteral("Погреб"));
        KeyIntoFocus(Qt::Key_F5);
        // The same path is chosen to open, and No answers the question about the unsaved new
        // location.
        answerer_->ChooseFile(path);
        AnswerQuestion(QMessageBox::No);
        Trigger("mnuFLoad");
        // Even the step made before opening is gone: the history starts empty.
        QVERIFY(!window_->History().canUndo());
        QVERIFY(!window_->Document().Modified());
    }

    void AStepKeepsOnlyWhatChangedInTheText() {
        // Each case gives the change as a start offset, the removed text and the inserted text.
        const struct {
            const char* before;
            const char* after;
            size_t start;
            const char* removed;
            const char* inserted;
        } cases[] = {
            {"abcdef", "abXYcdef", 2, "", "XY"}, // typed in the middle
            {"abcdef", "abef", 2, "cd", ""},     // deleted
            {"abcdef", "abZf", 2, "cde", "Z"},   // replaced
            {"aaa", "aaaa", 3, "", "a"},         // the same letter again
            {"", "new", 0, "", "new"},           // into an empty box
            {"same", "same", 4, "", ""},         // nothing
        };
        // The cases keep only the stretch between the shared start and the shared end. For
        // "abcdef" to "abZf", "ab" and "f" are shared, leaving "cde" replaced by "Z" at 2. For
        // "aaa" to "aaaa", all three letters are a shared start, so the new one is inserted at 3.
        // Equal texts give an empty change at their length.
        for (const auto& c : cases) {
            TextChange change = ChangeBetween(c.before, c.after);
            QCOMPARE(change.start, c.start);
            QCOMPARE(change.removed, std::string(c.removed));
            QCOMPARE(change.inserted, std::string(c.inserted));
        }
    }

    void AnEditOfManyLocationsIsOneStep() {
        OpenRooms();
        GameDocument& document = window_->Document();
        // As a rename with its references or a replace across the game
        // makes it: one parent, one child per change.
        auto* edit = new QUndoCommand(QStringLiteral("замену"));
        // The rename turns Зал into Холл. The two typings set the first reaction of Начало and the
        // visit code of the renamed location.
        new RenameLocationCommand(document, document.IdAt(1), Cp(QStringLiteral("Холл")), edit);
        new TypingCommand(document, {TextField::Reaction, document.IdAt(0), 0},
                          Cp(QStringLiteral("goto 'Холл'")), 0, edit);
        new TypingCommand(document, {TextField::Visit, document.IdAt(1)},
                          Cp(QStringLiteral("pl 'холл'")), 0, edit);
        Snapshot before = Now();
        // QUndoStack::push runs the command's redo, so the edit takes effect here.
        window_->History().push(edit);
        Snapshot after = Now();
        QCOMPARE(DocumentNames().at(1), QStringLiteral("Холл"));
        QCOMPARE(Shown(document.Locations()[0].actions[0].reaction), QStringLiteral("goto 'Холл'"));
        Undo();
        QVERIFY(Now() == before);
        // One undo left nothing behind, so the parent with its three children was a single step.
        QVERIFY(!window_->History().canUndo());
        Redo();
        QVERIFY(Now() == after);
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnHistoryTest)
#include "kiln_history_test.moc"
