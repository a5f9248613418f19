/*
 * Per-test setup and teardown of the main-window tests, plus helpers that open a game and walk the
 * options pages. MakeWindow and CheckDialogsAndClose pair as init and cleanup. The answerer's
 * findings are read first, then the window, answerer and folder are destroyed, and only then are
 * the findings checked: QVERIFY returns on failure, so nothing survives into the next test either
 * way.
 */
#include "window_test_base.h"

#include "player/ui/options_dialog.h"

#include <QListWidget>
#include <QTest>

namespace orb::ui::testing {

void WindowTestBase::MakeWindow() {
    // ORB_DELAY is the game timer interval in milliseconds; 20 instead of the 500 default makes
    // the counter tick fast.
    qputenv("ORB_DELAY", "20");
    dir_ = std::make_unique<testing_support::TempDir>();
    window_ = std::make_unique<MainWindow>();
    answerer_ = std::make_unique<DialogAnswerer>();
}

void WindowTestBase::CheckDialogsAndClose() {
    QStringList unexpected = answerer_->Unexpected();
    bool allAnswered = answerer_->AllAnswered();
    window_.reset();
    answerer_.reset();
    dir_.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
    QVERIFY2(allAnswered, "a dialog the test expected did not appear");
}

void WindowTestBase::Start(std::initializer_list<testing_support::LocationSpec> rooms,
                           const std::string& password) {
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(window_->OpenGame(WriteGame(*dir_, "игра.gam", rooms, password), true));
}

void WindowTestBase::VisitOptionsPages(const std::function<void(OptionsDialog&)>& visit) {
    OptionsDialog& options = window_->optionsDialog();
    options.Fill();
    options.show();
    auto* pages = options.findChild<QListWidget*>(QStringLiteral("lstPages"));
    for (int page = 0; page < pages->count(); ++page) {
        // The page row changes before each visit, so `visit` sees that page shown.
        pages->setCurrentRow(page);
        visit(options);
    }
    options.hide();
}

} // namespace orb::ui::testing
