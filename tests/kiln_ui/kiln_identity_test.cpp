// Locations of the same name, and of names that differ only in letter case,
// as old games, merges and imports bring them: every window, command and jump
// works on the location the author chose, driven with the mouse and the keys.
#include "editor/ui/code_edit.h"
#include "editor/ui/find_window.h"
#include "editor/ui/location_window.h"
#include "editor/ui/swap_list.h"
#include "gamefile/game_file.h"
#include "kiln_test_base.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace kiln::ui::testing {

class KilnIdentityTest : public KilnTestBase {
    Q_OBJECT

    QString path_;

    // Two start locations and two gardens, as a merge leaves them, and two
    // rooms whose names differ in case.
    void OpenTwins() {
        path_ = WriteGame("двойники.gam", {{"Начало", "Прихожая.", "", {{"Войти", "goto 'Сад'"}}},
                                           {"Сад", "Первый сад.", "", {{"Сорвать", "pl 1"}}},
                                           {"Начало", "", "", {}},
                                           {"Сад", "Второй сад.", "", {}},
                                           {"Room", "", "", {}},
                                           {"room", "", "", {}}});
        MakeWindow(path_);
    }

    QString Description(int index) {
        return Shown(window_->Document().Locations()[static_cast<size_t>(index)].description);
    }

    gamefile::GameFile Saved() {
        gamefile::GameFileResult read = gamefile::ReadGameFile(path_.toStdString());
        return read.game ? *read.game : gamefile::GameFile{};
    }

    // Double-clicks a list entry: its window opens with the focus in it.
    LocationWindow* OpenByMouse(int row) {
        SwapList* list = window_->LocationList();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(row)).center());
        return window_->ActiveLocationWindow();
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void TheListTellsLocationsOfTheSameNameApart() {
        OpenTwins();
        QCOMPARE(ListTexts(), (QStringList{"Начало (1 из 2)", "Сад (1 из 2)", "Начало (2 из 2)",
                                           "Сад (2 из 2)", "Room (1 из 2)", "room (2 из 2)"}));
        // Renamed apart, they are plain names again.
        ClickEntry(window_->LocationList(), 3);
        answerer_->AnswerText(QStringLiteral("Огород"));
        KeyIntoFocus(Qt::Key_F6);
        QCOMPARE(ListTexts().mid(1, 3), (QStringList{"Сад", "Начало (2 из 2)", "Огород"}));
    }

    void DeletingTheSecondOfTwoSameNamedLocationsKeepsTheFirst() {
        OpenTwins();
        ClickEntry(window_->LocationList(), 2);
        answerer_->AnswerYesNo(true);
        KeyIntoFocus(Qt::Key_F7);
        QVERIFY(answerer_->Seen().contains(
            QStringLiteral("Удалить локацию|Желаете удалить локацию \"Начало (2 из 2)\"?")));
        KeyIntoFocus(Qt::Key_F2);
        gamefile::GameFile saved = Saved();
        QCOMPARE(saved.locations.size(), size_t{5});
        // The real start, with its action, is still the first location.
        QCOMPARE(Shown(saved.locations[0].name), QStringLiteral("Начало"));
        QCOMPARE(Shown(saved.locations[0].description), QStringLiteral("Прихожая."));
        QCOMPARE(Shown(saved.locations[0].actions[0].name), QStringLiteral("Войти"));
        QCOMPARE(Shown(saved.locations[2].description), QStringLiteral("Второй сад."));
    }

    void NamesThatDifferInCaseHaveWindowsOfTheirOwn() {
        OpenTwins();
        LocationWindow* upper = OpenByMouse(4);
        LocationWindow* lower = OpenByMouse(5);
        QVERIFY(upper && lower && upper != lower);
        QCOMPARE(lower->windowTitle(), QStringLiteral("room (2 из 2)"));
        // The double click leaves the focus in the description of "room".
        TypeIntoFocus(QStringLiteral("внизу"));
        QCOMPARE(Description(5), QStringLiteral("внизу"));
        QCOMPARE(Description(4), QString());
        QCOMPARE(upper->Description()->toPlainText(), QString());
        // Opened again, each brings its own window to the front.
        QCOMPARE(OpenByMouse(4), upper);
        QCOMPARE(window_->LocationWindows().size(), 2);
    }

    void RenameCopyPasteAndClearWorkOnTheChosenLocation() {
        OpenTwins();
        SwapList* list = window_->LocationList();
        ClickEntry(list, 3);
        answerer_->AnswerText(QStringLiteral("Огород"));
        KeyIntoFocus(Qt::Key_F6);
        QCOMPARE(DocumentNames().at(1), QStringLiteral("Сад"));
        QCOMPARE(DocumentNames().at(3), QStringLiteral("Огород"));
        QCOMPARE(Description(3), QStringLiteral("Второй сад."));

        // The copy of the second start (empty) is refused; that of the
        // renamed garden goes over the first garden.
        ClickEntry(list, 3);
        KeyIntoFocus(Qt::Key_F8);
        ClickEntry(list, 1);
        answerer_->AnswerYesNo(true);
        KeyIntoFocus(Qt::Key_F9);
        QCOMPARE(Description(1), QStringLiteral("Второй сад."));
        QCOMPARE(DocumentNames().at(1), QStringLiteral("Сад"));

        // Clearing the second start touches nothing of the first.
        Fill({{0, "Прихожая."}, {2, "Запасной вход."}});
        ClickEntry(list, 2);
        answerer_->AnswerYesNo(true);
        KeyIntoFocus(Qt::Key_F11);
        QCOMPARE(Description(2), QString());
        QCOMPARE(Description(0), QStringLiteral("Прихожая."));
        QCOMPARE(Shown(window_->Document().Locations()[0].actions[0].name),
                 QStringLiteral("Войти"));
    }

    void SortingKeepsEveryWindowOnItsLocation() {
        OpenTwins();
        LocationWindow* second = OpenByMouse(3);
        QCOMPARE(second->Description()->toPlainText(), QStringLiteral("Второй сад."));
        window_->LocationList()->setFocus();
        answerer_->AnswerYesNo(true);
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_O));
        QCOMPARE(DocumentNames(), (QStringList{"Начало", "Room", "room", "Начало", "Сад", "Сад"}));
        second->Description()->setFocus();
        second->Description()->moveCursor(QTextCursor::End);
        TypeIntoFocus(QStringLiteral(" Тихо."));
        int garden = DocumentNames().lastIndexOf(QStringLiteral("Сад"));
        int other = DocumentNames().indexOf(QStringLiteral("Сад"));
        QStringList gardens{Description(other), Description(garden)};
        gardens.sort();
        QCOMPARE(gardens, (QStringList{"Второй сад. Тихо.", "Первый сад."}));
        QCOMPARE(second->Description()->toPlainText(), QStringLiteral("Второй сад. Тихо."));
    }

    void FindJumpsToTheLocationThatHoldsTheText() {
        OpenTwins();
        KeyIntoFocus(Qt::Key_F12);
        FindWindow* finder = window_->Finder();
        finder->Text()->setText(QStringLiteral("второй"));
        finder->SetOrigin(FindOrigin::First);
        QTest::mouseClick(finder->findChild<QPushButton*>(QStringLiteral("cmdStart")),
                          Qt::LeftButton);
        LocationWindow* found = window_->ActiveLocationWindow();
        QVERIFY(found);
        QCOMPARE(found->windowTitle(), QStringLiteral("Сад (2 из 2)"));
        QCOMPARE(found->Description()->toPlainText(), QStringLiteral("Второй сад."));
        QCOMPARE(found->Description()->textCursor().selectedText(), QStringLiteral("Второй"));
        QCOMPARE(window_->LocationList()->currentRow(), 3);
    }

private:
    // Sets descriptions straight in the document (the fixture, not the test).
    void Fill(std::initializer_list<std::pair<int, const char*>> descriptions) {
        for (auto [index, text] : descriptions) {
            window_->Document().SetText({TextField::Description, window_->Document().IdAt(index)},
                                        Cp(QString::fromUtf8(text)));
        }
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnIdentityTest)
#include "kiln_identity_test.moc"
