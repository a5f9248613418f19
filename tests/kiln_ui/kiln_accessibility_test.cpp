// What a screen reader finds in the editor's windows: a name for every control
// the keyboard reaches, in the main window with a location window open, in the
// find window, the declarations and the options.
#include "editor/ui/declarations_window.h"
#include "editor/ui/find_window.h"
#include "editor/ui/map_window.h"
#include "kiln_test_base.h"

#include <QDialog>
#include <QTest>

namespace kiln::ui::testing {

class KilnAccessibilityTest : public KilnTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void everyControlOfTheMainWindowHasAName() {
        MakeWindow(WriteGame(
            "игра.gam", {{"Начало", "Текст.", "", {{"Идти", "goto 'Сад'"}}}, {"Сад", "", "", {}}}));
        QVERIFY(window_->OpenLocationWindow(0));
        QStringList unnamed = orb::ui::testing::UnnamedControls(*window_);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    }

    void everyControlOfTheToolWindowsHasAName() {
        MakeWindow();
        QStringList unnamed;
        for (QWidget* tool : {static_cast<QWidget*>(window_->Finder()),
                              static_cast<QWidget*>(window_->ShowDeclarations()),
                              static_cast<QWidget*>(window_->ShowMap())}) {
            tool->show();
            unnamed += orb::ui::testing::UnnamedControls(*tool);
        }
        answerer_->Expect([&unnamed](QWidget* dialog) {
            unnamed += orb::ui::testing::UnnamedControls(*dialog);
            qobject_cast<QDialog*>(dialog)->reject();
            return true;
        });
        Trigger("mnuUOptions");
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnAccessibilityTest)
#include "kiln_accessibility_test.moc"
