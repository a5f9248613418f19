// The location and action commands through the menus, with their questions
// and the name-clash loops answered as an author would.
#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "kiln_test_base.h"

#include <QLabel>
#include <QMdiArea>
#include <QTest>

namespace kiln::ui::testing {

// Runs the location and action menu commands of the main window, with answerer_ loaded beforehand
// with replies that are used in turn for each question or text prompt.
class KilnCommandsTest : public KilnTestBase {
    Q_OBJECT

    void OpenRooms() {
        // Four locations, only Кухня with an action, so rows 0 to 3 are Начало, Кухня, Сад and
        // Чердак.
        MakeWindow(WriteGame("игра.gam", {{"Начало", "Прихожая.", "", {}},
                                          {"Кухня", "Кухня.", "", {{"Есть", "pl 'ем'"}}},
                                          {"Сад", "", "", {}},
                                          {"Чердак", "Пыльно.", "", {}}}));
    }

    // Finds a location's record in the document by its name rather than by its row.
    const Location& Record(const char* name) {
        return window_->Document().Locations()[static_cast<size_t>(
            window_->Document().FindLocationIndex(Cp(QString::fromUtf8(name))))];
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void CreateAsksAgainWhileTheNameClashes() {
        OpenRooms();
        // "  кухня " clashes with Кухня once trimmed and compared without case, as the error
        // quoting "кухня" shows; "САД" clashes too, and "Погреб" is taken and appended as row 4.
        answerer_->AnswerText(QStringLiteral("  кухня "));
        answerer_->AnswerText(QStringLiteral("САД"));
        answerer_->AnswerText(QStringLiteral("Погреб"));
        Trigger("mnuLCreate");
        QCOMPARE(ListTexts().last(), QStringLiteral("Погреб"));
        QCOMPARE(window_->LocationList()->currentRow(), 4);
        QVERIFY(answerer_->Seen().contains(QStringLiteral(
            "Ошибка|Локация \"кухня\" уже существует!\nВведите новое название локации")));
        QVERIFY(window_->Document().Modified());
        // The window of the new location is not opened.
        QVERIFY(window_->LocationWindows().isEmpty());
    }

    void CreateGivenUpAtAClashSelectsTheExistingLocation() {
        OpenRooms();
        answerer_->AnswerText(QStringLiteral("чердак"));
        // Cancelling the repeated prompt after the clash with "чердак" adds nothing and selects
        // the clashing row 3 instead.
        answerer_->AnswerText(std::nullopt);
        Trigger("mnuLCreate");
        QCOMPARE(ListTexts().size(), 4);
        QCOMPARE(window_->LocationList()->currentRow(), 3);
        QVERIFY(!window_->Document().Modified());
    }

    void RenameChecksOtherNamesAndNeverTheFirst() {
        OpenRooms();
        SelectEntry(0);
        window_->UpdateMenus();
        // Renaming is disabled while the first location is selected.
        QVERIFY(!Action("mnuLEdit")->isEnabled());
        SelectEntry(2);
        answerer_->AnswerText(QStringLiteral("Кухня"));
        // "Кухня" clashes; the second answer, "Сад", is the location's own name and is accepted
        // without change.
        answerer_->AnswerText(QStringLiteral("Сад"));
        Trigger("mnuLEdit");
        QVERIFY(answerer_->Seen().at(0).startsWith(
            QStringLiteral("Переименовать локацию|Введите новое название локации \"Сад\"")));
        // Its own name in another case is no clash.
        QCOMPARE(ListTexts().at(2), QStringLiteral("Сад"));
        answerer_->AnswerText(QStringLiteral("Огород"));
        Trigger("mnuLEdit");
        QCOMPARE(ListTexts().at(2), QStringLiteral("Огород"));
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Кухня", "Огород", "Чердак"}));
    }

    void DeleteAsksAndClosesTheWindow() {
        OpenRooms();
        SelectEntry(1);
        window_->OpenLocationWindow(1);
        SelectEntry(1);
        // The first "No" keeps all four locations; the second run answers yes and removes Кухня.
        answerer_->AnswerYesNo(false);
        Trigger("mnuLDelete");
        QCOMPARE(ListTexts().size(), 4);
        QVERIFY(answerer_->Seen().contains(
            QStringLiteral("Удалить локацию|Желаете удалить локацию \"Кухня\"?")));
        answerer_->AnswerYesNo(true);
        Trigger("mnuLDelete");
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Сад", "Чердак"}));
        // The open Кухня window closes some time after the delete rather than at once, so the test
        // waits for the area to empty.
        QVERIFY(WaitUntil([this] { return window_->Area()->subWindowList().isEmpty(); }));
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Сад", "Чердак"}));
    }

    void CopyPasteAndClearKeepTheTargetsName() {
        OpenRooms();
        SelectEntry(1);
        Trigger("mnuLCopy");
        SelectEntry(2);
        LocationWindow* garden = window_->OpenLocationWindow(2);
        answerer_->AnswerYesNo(true);
        Trigger("mnuLPaste");
        QVERIFY(answerer_->Seen().contains(
            QStringLiteral("Вставить локацию|Желаете заменить локацию \"Сад\"?")));
        // Pasting the copied Кухня over Сад replaces its description and actions but keeps the
        // name Сад, and the open window shows the new content.
        QCOMPARE(Shown(Record("Сад").description), QStringLiteral("Кухня."));
        QCOMPARE(Shown(Record("Сад").actions[0].name), QStringLiteral("Есть"));
        QCOMPARE(garden->Description()->toPlainText(), QStringLiteral("Кухня."));
        QCOMPARE(garden->Actions()->count(), 1);

        // The first location can be cleared.
        SelectEntry(0);
        answerer_->AnswerYesNo(true);
        Trigger("mnuLClear");
        // Clearing empties the first location's description while its name stays.
        QCOMPARE(Record("Начало").description, std::string());
        QCOMPARE(ListTexts().at(0), QStringLiteral("Начало"));
        // An empty location is neither copied nor cleared: no question.
        Trigger("mnuLClear");
    }

    void SortKeepsTheFirstEntryAndPutsCapitalsFirst() {
        MakeWindow(WriteGame("игра.gam", {{"Начало", "", "", {}},
                                          {"Б", "", "", {}},
                                          {"а", "", "", {}},
                                          {"В", "", "", {}},
                                          {"Г", "", "", {}}}));
        answerer_->AnswerYesNo(false);
        // Declining leaves the order and the modified state as they were; accepting keeps Начало
        // first and sorts the rest with capitals before lowercase, so "а" goes last.
        Trigger("mnuLSort");
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Б", "а", "В", "Г"}));
        QVERIFY(!window_->Document().Modified());
        answerer_->AnswerYesNo(true);
        Trigger("mnuLSort");
        QCOMPARE(ListTexts(), (QStringList{"Начало", "Б", "В", "Г", "а"}));
        QVERIFY(window_->Document().Modified());
    }

    void ActionsAreCreatedRenamedAndDeletedInTheActiveWindow() {
        OpenRooms();
        SelectEntry(1);
        LocationWindow* kitchen = window_->OpenLocationWindow(1);
        answerer_->AnswerText(QStringLiteral("есть"));
        answerer_->AnswerText(QStringLiteral(" Пить "));
        // Action names clash regardless of case, so "есть" is refused against "Есть"; " Пить " is
        // then stored with its spaces and becomes the selected slot 1, with an empty, editable
        // reaction.
        Trigger("mnuACreate");
        QVERIFY(answerer_->Seen().contains(QStringLiteral(
            "Ошибка|Действие \"есть\" уже существует!\nВведите новое название действия")));
        QCOMPARE(kitchen->Actions()->count(), 2);
        // Action names are taken as typed.
        QCOMPARE(kitchen->Actions()->item(1)->text(), QStringLiteral(" Пить "));
        QCOMPARE(kitchen->SelectedAction(), 1);
        QVERIFY(kitchen->Reaction()->isEnabled());
        QCOMPARE(kitchen->Reaction()->toPlainText(), QString());

        answerer_->AnswerText(QStringLiteral("Выпить"));
        Trigger("mnuAName");
        QCOMPARE(Shown(Record("Кухня").actions[1].name), QStringLiteral("Выпить"));

        kitchen->SelectAction(0);
        answerer_->AnswerYesNo(true);
        // Deleting slot 0 moves "Выпить" down into slot 0.
        Trigger("mnuADelete");
        QCOMPARE(kitchen->Actions()->count(), 1);
        QCOMPARE(Shown(Record("Кухня").actions[0].name), QStringLiteral("Выпить"));
    }

    void TheTwentyFirstActionIsRefused() {
        MakeWindow();
        LocationWindow* start = window_->OpenLocationWindow(0);
        // Fills all twenty slots through the document, bypassing the menu, so the next create
        // finds no free slot.
        for (int i = 0; i < 20; ++i)
            window_->Document().SetAction(start->Id(), i, {Cp(QStringLiteral("д%1").arg(i)), ""});
        // Queues the OK press for the error message that the refused create shows.
        answerer_->ClickOk();
        Trigger("mnuACreate");
        QVERIFY(answerer_->Seen().contains(QStringLiteral("Ошибка|Нельзя создать действие!")));
        QCOMPARE(start->Actions()->count(), 20);
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnCommandsTest)
#include "kiln_commands_test.moc"
