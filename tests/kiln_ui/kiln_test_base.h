// What every test of the editor's windows needs: a fresh folder that is
// also the current one (a new game is "NoName.gam" there), a program folder
// of its own (keyword help), a data folder of its own (the autosave's
// recovery files), the main window with a launcher that only records, and the
// answerer of its dialogs, checked at the end of every test for dialogs
// nobody expected.
#pragma once

#include "dialog_answerer.h"
#include "editor/ui/main_window.h"
#include "ui_test_support.h"

#include <QListWidget>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <memory>

namespace kiln::ui {
class SwapList;
}

namespace kiln::ui::testing {

using orb::ui::testing::DialogAnswerer;
using orb::ui::testing::WaitUntil;
using testing_support::LocationSpec;

class KilnTestBase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<DialogAnswerer> answerer_;
    // Program and arguments of every player the window started.
    QList<QStringList> launched_;
    QString savedCurrent_;

    // Settings isolated and named as the editor's; for initTestCase().
    static void IsolateKilnSettings();
    // For init(): a fresh folder, made the current one and the user's data
    // folder, and a fresh answerer.
    void PrepareFolder();
    // The window on a new game, or on the game at `path`.
    void MakeWindow(const QString& path = QString());
    // Checks that every dialog was expected and answered, and closes the
    // window (without its exit question).
    void CloseWindow();
    // For cleanup(): CloseWindow, then the folder goes.
    void CheckDialogsAndClose();

    // Writes a game into the folder; its path.
    QString WriteGame(const std::string& name, std::initializer_list<LocationSpec> locations,
                      const std::string& password = "No");
    // Opens a game through "Открыть..." with the dialog answered.
    void OpenThroughMenu(const QString& path);
    std::filesystem::path ProgramFolder() const { return dir_->path() / "bin"; }
    // Where the autosave keeps its recovery files.
    std::filesystem::path RecoveryFolder() const;

    void Trigger(const char* action);
    QAction* Action(const char* name) const;
    QStringList ListTexts() const;
    void SelectEntry(int entry);
    // Clicks an entry of a list as the author does: the mouse on the list's
    // viewport, at the entry.
    static void ClickEntry(QListWidget* list, int row);
    // Clicks into a text box (or any scrolled view).
    static void ClickInto(QAbstractScrollArea* box);
    // The names of the locations in the game's order, UTF-8.
    QStringList DocumentNames();
    // Keys as the author types them: to the widget that has the focus (the
    // main window active again once a dialog has closed).
    static void TypeIntoFocus(const QString& text);
    static void KeyIntoFocus(QKeyCombination keys);
    static void BackToTheWindow();
    // Drops an entry dragged from `from` onto row `row` of `onto` (below the
    // last entry for a row past it).
    static void Drop(SwapList* from, SwapList* onto, int row);
    // Types a text into a widget key by key, letters of any alphabet.
    static void Type(QWidget* widget, const QString& text);
    // Answers the next Yes/No/Cancel question with `button`.
    void AnswerQuestion(QMessageBox::StandardButton button);
};

// UTF-8 of the document's Windows-1251, and back.
QString Shown(const std::string& cp1251);
std::string Cp(const QString& utf8);

} // namespace kiln::ui::testing
