// Renaming a location with the literal references to it, as one step of the
// history.
#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "kiln_test_base.h"

#include <QTest>

namespace kiln::ui::testing {

// Tests of F6 renaming: each test opens the same small game, renames through queued dialog answers
// and checks the document's texts directly.
class KilnRenameTest : public KilnTestBase {
    Q_OBJECT

    void OpenPantryGame() {
        // The game names "Кладовая" in seven places the rename must reach: the goto, the menu
        // entry string, $curloc and the upper-case gs, the lower-case desc in the description, the
        // desc in a caption and the xgt. The p text is not one of them, Кладовая's own goto $куда
        // is computed, and Сад names only itself.
        MakeWindow(WriteGame(
            "игра.gam", {{"Начало",
                          "Рядом <<desc('кладовая')>>.",
                          "goto 'Кладовая' & p 'Кладовая'\n$m[0] = 'Взять: кладовая'\nmenu 'm'",
                          {{"Войти", "if $curloc <> 'Кладовая': gs 'КЛАДОВАЯ'"},
                           {"Про <<desc('Кладовая')>>", "xgt 'Кладовая'"}}},
                         {"Кладовая", "", "goto $куда", {}},
                         {"Сад", "", "goto 'Сад'", {}}}));
    }

    // These helpers read the document model, not the open windows, so they show what an edit
    // stored; record is the list position and slot the action's index.
    QString Visit(int record) {
        return Shown(window_->Document().Locations()[static_cast<size_t>(record)].visit);
    }
    QString Reaction(int record, int slot) {
        return Shown(window_->Document()
                         .Locations()[static_cast<size_t>(record)]
                         .actions[static_cast<size_t>(slot)]
                         .reaction);
    }
    QString Caption(int record, int slot) {
        return Shown(window_->Document()
                         .Locations()[static_cast<size_t>(record)]
                         .actions[static_cast<size_t>(slot)]
                         .name);
    }
    QString Description(int record) {
        return Shown(window_->Document().Locations()[static_cast<size_t>(record)].description);
    }

    // F6 on the entry, the new name typed, the question answered.
    void Rename(int entry, const QString& name, QMessageBox::StandardButton answer) {
        // The answers are queued before F6 because the key opens modal dialogs, first the name
        // prompt and then the question, which would block a later call.
        ClickEntry(window_->LocationList(), entry);
        answerer_->AnswerText(name);
        AnswerQuestion(answer);
        KeyIntoFocus(Qt::Key_F6);
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void RenamingUpdatesEveryReferenceInOneStepThatUndoes() {
        OpenPantryGame();
        LocationWindow* start = window_->OpenLocationWindow(0);
        Rename(1, QStringLiteral("Кладовка"), QMessageBox::Yes);
        // Seen() holds the name prompt at 0, so the question is at 1; its seven references are
        // those listed for the game, and "1" is the goto $куда.
        QCOMPARE(answerer_->Seen().at(1),
                 QStringLiteral("Переименовать локацию|Ссылок на локацию \"Кладовая\" в коде "
                                "квеста: 7.\nИмён локаций, вычисляемых при игре: 1. Их не "
                                "исправить, их показывает \"Проверить квест\".\n\nИсправить "
                                "ссылки на новое название \"Кладовка\"?"));
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Кладовка", "Сад"}));
        const QString renamedVisit =
            QStringLiteral("goto 'Кладовка' & p 'Кладовая'\n$m[0] = 'Взять: Кладовка'\nmenu 'm'");
        // The p argument keeps the old name while the menu entry's string takes the new one.
        QCOMPARE(Visit(0), renamedVisit);
        // 'КЛАДОВАЯ' matched regardless of case and is written back with the new name exactly.
        QCOMPARE(Reaction(0, 0), QStringLiteral("if $curloc <> 'Кладовка': gs 'Кладовка'"));
        QCOMPARE(Description(0), QStringLiteral("Рядом <<desc('Кладовка')>>."));
        // A caption and the code of its action both.
        QCOMPARE(Caption(0, 1), QStringLiteral("Про <<desc('Кладовка')>>"));
        QCOMPARE(Reaction(0, 1), QStringLiteral("xgt 'Кладовка'"));
        // The open window shows the new texts.
        QCOMPARE(start->Visit()->toPlainText(), renamedVisit);

        // One undo takes back the name and every reference.
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_Z));
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Кладовая", "Сад"}));
        QCOMPARE(Visit(0), QStringLiteral("goto 'Кладовая' & p 'Кладовая'\n$m[0] = 'Взять: "
                                          "кладовая'\nmenu 'm'"));
        QCOMPARE(Reaction(0, 0), QStringLiteral("if $curloc <> 'Кладовая': gs 'КЛАДОВАЯ'"));
        QCOMPARE(Description(0), QStringLiteral("Рядом <<desc('кладовая')>>."));
        QCOMPARE(Caption(0, 1), QStringLiteral("Про <<desc('Кладовая')>>"));
        QCOMPARE(Reaction(0, 1), QStringLiteral("xgt 'Кладовая'"));
        // Undoing the single rename step returns the document to its saved state.
        QVERIFY(!window_->Document().Modified());
        // Ctrl+Shift+Z redoes the whole step again.
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Кладовка", "Сад"}));
        QCOMPARE(Reaction(0, 0), QStringLiteral("if $curloc <> 'Кладовка': gs 'Кладовка'"));
    }

    void AnsweringNoRenamesOnlyTheLocationAndCancelNothing() {
        OpenPantryGame();
        // Cancel leaves both the name and the Modified flag untouched.
        Rename(1, QStringLiteral("Кладовка"), QMessageBox::Cancel);
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Кладовая", "Сад"}));
        QVERIFY(!window_->Document().Modified());

        // No renames the list entry but leaves the code's references as they were.
        Rename(1, QStringLiteral("Кладовка"), QMessageBox::No);
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Кладовка", "Сад"}));
        QVERIFY(Visit(0).startsWith(QStringLiteral("goto 'Кладовая'")));
    }

    // F5 adds "Луг" at index 3, the only location no code names, so F6 renames it to "Поле" and
    // the two text prompts are all Seen() holds.
    void ALocationNoCodeNamesIsRenamedWithoutAQuestion() {
        OpenPantryGame();
        answerer_->AnswerText(QStringLiteral("Луг"));
        KeyIntoFocus(Qt::Key_F5);
        ClickEntry(window_->LocationList(), 3);
        answerer_->AnswerText(QStringLiteral("Поле"));
        KeyIntoFocus(Qt::Key_F6);
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Кладовая", "Сад", "Поле"}));
        QCOMPARE(answerer_->Seen().size(), 2);
    }

    // Сад's goto 'Сад' is one reference to itself, so the count is 1 and it is rewritten.
    void ALocationThatNamesItselfCountsToo() {
        OpenPantryGame();
        Rename(2, QStringLiteral("Парк"), QMessageBox::Yes);
        QVERIFY(answerer_->Seen().at(1).contains(QStringLiteral("в коде квеста: 1.")));
        QCOMPARE(Visit(2), QStringLiteral("goto 'Парк'"));
    }
};

} // namespace kiln::ui::testing

// QTEST_MAIN creates the application and runs each private slot, calling init and cleanup around
// every test.
QTEST_MAIN(kiln::ui::testing::KilnRenameTest)
#include "kiln_rename_test.moc"
