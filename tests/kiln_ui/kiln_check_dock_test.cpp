// "Проверить квест": the check's findings in their dock, a click that opens
// the location at the line, and the check after a save.
#include "editor/ui/check_dock.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "kiln_test_base.h"

#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QTest>

namespace kiln::ui::testing {

// Drives the check dock through the main window: the findings listed by window_->Checks(), clicks
// that open a location window at the reported line, and the check-on-save option kept in QSettings
// across windows.
class KilnCheckDockTest : public KilnTestBase {
    Q_OBJECT

    QListWidget* Findings() const { return window_->Checks()->Findings(); }

    // Collects the rows of the findings list in order, for comparing the whole list at once.
    QStringList FindingTexts() const {
        QStringList texts;
        for (int i = 0; i < Findings()->count(); ++i)
            texts.append(Findings()->item(i)->text());
        return texts;
    }

    // Sends Ctrl+K to the focused widget, as an author's key press would.
    void CheckByKey() { KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_K)); }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void TheCheckListsItsFindingsAndAClickOpensTheLocationAtTheLine() {
        MakeWindow(WriteGame(
            "игра.gam", {{"Начало", "", "goto 'Зал'", {}},
                         {"Зал", "", "p 1\nif a:\n  p 2\ngoto 'Кладовая'", {}},
                         {"Сарай", "", "", {{"Осмотреть", "p 1"}, {"Уйти", "p 1\ngs 'Нет'"}}}}));
        // The game holds three errors (an unclosed multi-line if, and a goto and a gs to missing
        // locations) and one unreachable location, which matches the summary's counts of 3 and 1.
        CheckByKey();
        QVERIFY(window_->Checks()->isVisible());
        QCOMPARE(FindingTexts(),
                 (QStringList{
                     QStringLiteral("Зал (посещение, строка 2): ошибка: if: Многострочные формы "
                                    "операторов должны завершаться словом [end]!"),
                     QStringLiteral("Зал (посещение, строка 4): ошибка: goto: локации "
                                    "\"Кладовая\" нет"),
                     QStringLiteral("Сарай (действие \"Уйти\", строка 2): ошибка: gosub: "
                                    "локации \"Нет\" нет"),
                     QStringLiteral("Сарай: замечание: сюда не ведёт ни один переход, пункт меню "
                                    "или счётчик"),
                 }));
        QCOMPARE(window_->Checks()->Summary()->text(), QStringLiteral("Ошибок: 3, замечаний: 1."));

        // The missing target: the on-visit code of "Зал" at line 4.
        ClickEntry(Findings(), 1);
        LocationWindow* hall = window_->ActiveLocationWindow();
        QVERIFY(hall);
        QCOMPARE(hall->windowTitle(), QStringLiteral("Зал"));
        QCOMPARE(QApplication::focusWidget(), hall->Visit());
        QCOMPARE(hall->Visit()->textCursor().blockNumber(), 3);
        QCOMPARE(hall->Visit()->textCursor().selectedText(), QStringLiteral("goto 'Кладовая'"));

        // An action's code: the action selected, its code at the line.
        ClickEntry(Findings(), 2);
        LocationWindow* shed = window_->ActiveLocationWindow();
        QCOMPARE(shed->windowTitle(), QStringLiteral("Сарай"));
        QCOMPARE(shed->SelectedAction(), 1);
        QCOMPARE(QApplication::focusWidget(), shed->Reaction());
        QCOMPARE(shed->Reaction()->textCursor().selectedText(), QStringLiteral("gs 'Нет'"));
    }

    void AFindingStillOpensItsLocationAfterTheListChanged() {
        MakeWindow(WriteGame(
            "игра.gam",
            {{"Начало", "", "", {}}, {"Сад", "", "goto 'Нет'", {}}, {"Дом", "", "", {}}}));
        CheckByKey();
        // The location moves to the end of the list: the row follows it.
        SelectEntry(1);
        Drop(window_->LocationList(), window_->LocationList(), 2);
        QCOMPARE(DocumentNames(), (QStringList{QStringLiteral("Начало"), QStringLiteral("Дом"),
                                               QStringLiteral("Сад")}));
        // Row 0 still opens "Сад" after the drag moved it from row 1 to row 2, so the finding
        // follows the location rather than its old row.
        ClickEntry(Findings(), 0);
        QCOMPARE(window_->ActiveLocationWindow()->windowTitle(), QStringLiteral("Сад"));
        QCOMPARE(window_->LocationList()->currentRow(), 2);
    }

    void ACleanGameSaysSo() {
        MakeWindow(WriteGame("игра.gam", {{"Начало", "", "goto 'Сад'", {}}, {"Сад", "", "", {}}}));
        CheckByKey();
        // A game with no findings leaves the list empty, and the summary says that no errors were
        // found.
        QCOMPARE(Findings()->count(), 0);
        QCOMPARE(window_->Checks()->Summary()->text(), QStringLiteral("Ошибок не найдено."));
    }

    void TheCheckOnSaveShowsTheDockOnlyForErrorsAndIsRemembered() {
        MakeWindow(WriteGame("игра.gam", {{"Начало", "", "goto 'Сад'", {}}, {"Сад", "", "", {}}}));
        QAction* onSave = Action("mnuUCheckOnSave");
        QVERIFY(!onSave->isChecked());
        // The option starts off; this turns it on.
        onSave->trigger();
        // A clean game saves quietly.
        KeyIntoFocus(Qt::Key_F2);
        QVERIFY(!window_->Checks()->isVisible());

        // A broken one shows what is wrong; the game is saved all the same.
        ClickInto(window_->OpenLocationWindow(0)->Visit());
        // Return and the typed goto add a jump to a missing location to the on-visit code.
        KeyIntoFocus(Qt::Key_Return);
        TypeIntoFocus(QStringLiteral("goto 'Лес'"));
        KeyIntoFocus(Qt::Key_F2);
        QVERIFY(window_->Checks()->isVisible());
        QVERIFY(FindingTexts().join(QLatin1Char('\n')).contains(QStringLiteral("\"Лес\" нет")));
        // The save went through despite the errors, so the document is no longer marked modified.
        QVERIFY(!window_->Document().Modified());

        QVERIFY(window_->close());
        CloseWindow();
        QSettings settings;
        // The checked option is stored as the string "-1" under Check/OnSave, and a new window
        // reads it back as checked.
        QCOMPARE(settings.value(QStringLiteral("Check/OnSave")).toString(), QStringLiteral("-1"));
        MakeWindow();
        QVERIFY(Action("mnuUCheckOnSave")->isChecked());
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnCheckDockTest)
#include "kiln_check_dock_test.moc"
