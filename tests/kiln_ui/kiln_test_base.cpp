/*
 * Implements the shared fixture of the editor's window tests. PrepareFolder makes a temporary
 * folder the current folder and the data home. MakeWindow opens the main window there, with a
 * launcher that only records what it would start into launched_. The input helpers first give
 * activation back to a visible MainWindow, because the offscreen platform does not. CloseWindow
 * reads the answerer's findings before the window goes and then replaces the answerer.
 * CheckDialogsAndClose restores the saved current folder before the temporary one is deleted, so
 * each test runs init (PrepareFolder), then MakeWindow, then cleanup.
 */
#include "kiln_test_base.h"

#include "editor/ui/qt_text.h"
#include "editor/ui/swap_list.h"
#include "gamefile/cp1251.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>

namespace kiln::ui::testing {

// Turns game text held as Windows-1251 bytes into the QString the widgets show, through ToQt; Cp
// below goes the other way through FromQt.
QString Shown(const std::string& cp1251) {
    return ToQt(cp1251);
}

std::string Cp(const QString& utf8) {
    return FromQt(utf8);
}

// The shared isolation runs first; the two names set after it are the organization and application
// parts of the paths QSettings and the data location use, and they match the two "Kiln" parts of
// RecoveryFolder.
void KilnTestBase::IsolateKilnSettings() {
    orb::ui::testing::IsolateSettings();
    QCoreApplication::setOrganizationName(QStringLiteral("Kiln"));
    QCoreApplication::setApplicationName(QStringLiteral("Kiln"));
}

void KilnTestBase::PrepareFolder() {
    // A new TempDir for every test; ProgramFolder is its "bin" subfolder, which must exist before
    // MakeWindow hands it to the window.
    dir_ = std::make_unique<testing_support::TempDir>();
    std::filesystem::create_directories(ProgramFolder());
    // Saved here and set back in CheckDialogsAndClose before the TempDir is reset.
    savedCurrent_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir_->path().string()));
    // Each test has a data folder of its own: no recovery file of another
    // test is ever offered.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir_->path() / "data").string()));
    answerer_ = std::make_unique<DialogAnswerer>();
}

void KilnTestBase::MakeWindow(const QString& path) {
    window_ = std::make_unique<MainWindow>(QString::fromStdString(ProgramFolder().string()));
    // Cleared for every window, so launched_ holds only this window's launches; each entry is the
    // program followed by its arguments, and the launcher reports success without starting
    // anything.
    launched_.clear();
    window_->SetLauncher([this](const QString& program, const QStringList& arguments) {
        launched_.append(QStringList{program} + arguments);
        return true;
    });
    // An empty path, the default of MakeWindow, starts the window on a new game.
    window_->Start(path);
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Keys go where the author's keys go: the window is the active one.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void KilnTestBase::CloseWindow() {
    // Both results are taken before the window is destroyed, and the QVERIFY2 checks come last:
    // they return on failure, so the window is reset and a new answerer made even when a check
    // fails.
    QStringList unexpected = answerer_->Unexpected();
    bool allAnswered = answerer_->AllAnswered();
    window_.reset();
    answerer_ = std::make_unique<DialogAnswerer>();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(allAnswered, "a dialog the test expected did not appear");
}

void KilnTestBase::CheckDialogsAndClose() {
    CloseWindow();
    // The current folder is set back before the TempDir is reset, so the process does not stay
    // inside the folder being removed.
    answerer_.reset();
    QDir::setCurrent(savedCurrent_);
    dir_.reset();
}

QString KilnTestBase::WriteGame(const std::string& name,
                                std::initializer_list<LocationSpec> locations,
                                const std::string& password) {
    return orb::ui::testing::WriteGame(*dir_, name, locations, password);
}

void KilnTestBase::OpenThroughMenu(const QString& path) {
    // The file answer is queued before the action fires, so it is in place when the open dialog
    // appears.
    answerer_->ChooseFile(path);
    Trigger("mnuFLoad");
}

QAction* KilnTestBase::Action(const char* name) const {
    return window_->findChild<QAction*>(QLatin1String(name));
}

void KilnTestBase::Trigger(const char* action) {
    QAction* command = Action(action);
    QVERIFY2(command, action);
    // Menus are brought up to date first because a disabled QAction ignores trigger(); the
    // QVERIFY2 above fails the test when no action has that object name.
    window_->UpdateMenus();
    command->trigger();
}

QStringList KilnTestBase::ListTexts() const {
    QStringList texts;
    for (int i = 0; i < window_->LocationList()->count(); ++i)
        texts.append(window_->LocationList()->item(i)->text());
    return texts;
}

void KilnTestBase::SelectEntry(int entry) {
    window_->LocationList()->setCurrentRow(entry);
}

// The application data location is XDG_DATA_HOME (set to "data" in PrepareFolder) followed by the
// organization and application names.
std::filesystem::path KilnTestBase::RecoveryFolder() const {
    return dir_->path() / "data" / "Kiln" / "Kiln" / "recovery";
}

void KilnTestBase::ClickEntry(QListWidget* list, int row) {
    BackToTheWindow();
    // Clicks at the centre of the row's visual rectangle in viewport coordinates, so the row must
    // exist.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void KilnTestBase::ClickInto(QAbstractScrollArea* box) {
    BackToTheWindow();
    // With no position given, QTest clicks the centre of the viewport.
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
}

void KilnTestBase::BackToTheWindow() {
    // A dialog closed: the window system makes the window active again, and
    // its focus widget has the focus back. The offscreen platform leaves
    // that to the test.
    if (QApplication::activeWindow()) return;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<MainWindow*>(top) && top->isVisible()) {
            top->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(top));
            return;
        }
    }
}

void KilnTestBase::TypeIntoFocus(const QString& text) {
    BackToTheWindow();
    for (QChar c : text) {
        // The focus widget is looked up again for each character.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus, "nothing has the focus");
        // Key_unknown with the character as the event's text lets letters of any alphabet through,
        // even without a key code of their own.
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void KilnTestBase::KeyIntoFocus(QKeyCombination keys) {
    BackToTheWindow();
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus, "nothing has the focus");
    QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
}

QStringList KilnTestBase::DocumentNames() {
    QStringList names;
    // Follows the document's order, not the list's, converting each Windows-1251 name with Shown.
    for (const Location& location : window_->Document().Locations())
        names.append(Shown(location.name));
    return names;
}

void KilnTestBase::Drop(SwapList* from, SwapList* onto, int row) {
    // The mime data is owned here and freed on return; both events below point at it.
    std::unique_ptr<QMimeData> data(from->DragData());
    // A row inside the list drops at that row's centre; a row at or past count, e.g. row 3 of 3
    // entries, drops 5 pixels in from the left and 2 above the bottom of the viewport, below the
    // last entry.
    QPoint at = row < onto->count() ? onto->visualItemRect(onto->item(row)).center()
                                    : QPoint(5, onto->viewport()->height() - 2);
    // The drop goes where the drag entered, as in a real drag.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto->viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(onto->viewport(), &drop);
}

void KilnTestBase::Type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // Key code 0 with the character as text, sent straight to the widget, whether it has the
        // focus or not.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void KilnTestBase::AnswerQuestion(QMessageBox::StandardButton button) {
    // Returns false for a dialog that is no QMessageBox or a box without this button; otherwise
    // clicks the button and returns true.
    answerer_->Expect([button](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box || !box->button(button)) return false;
        box->button(button)->click();
        return true;
    });
}

} // namespace kiln::ui::testing
