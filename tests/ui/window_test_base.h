// What every test of the main window needs: a fresh folder, a fresh window
// with a fast game timer, and the answerer of its dialogs, checked at the
// end of every test for dialogs nobody expected.
#pragma once

#include "dialog_answerer.h"
#include "player/ui/main_window.h"
#include "ui_test_support.h"

#include <QObject>
#include <functional>
#include <memory>

namespace orb::ui::testing {

class WindowTestBase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<DialogAnswerer> answerer_;

    // For the test functions init() and cleanup().
    void MakeWindow();
    void CheckDialogsAndClose();

    // Shows the window and opens a game of these locations in it.
    void Start(std::initializer_list<testing_support::LocationSpec> rooms,
               const std::string& password = "No");
    World& TheWorld() { return window_->engine().world(); }
    // Shows the options dialog with each of its pages in turn, `visit`
    // called on every page, and hides it again.
    void VisitOptionsPages(const std::function<void(OptionsDialog&)>& visit);
};

} // namespace orb::ui::testing
