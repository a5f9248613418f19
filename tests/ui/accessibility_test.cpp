// What a screen reader finds in the player's windows: a name for every control
// the keyboard reaches, and the new text of the description pane announced.
#include "player/ui/options_dialog.h"
#include "player/ui/pane_view.h"
#include "player/ui/vars_window.h"
#include "window_test_base.h"

#include <QListWidget>
#include <QTest>

namespace orb::ui::testing {
class AccessibilityTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    void everyControlOfTheMainWindowHasAName() {
        Start({{"Начало", "Текст.", "", {{"Дальше", ""}}}});
        QStringList unnamed = UnnamedControls(*window_);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    }

    void everyControlOfTheSideWindowsAndDialogsHasAName() {
        Start({{"Начало", "Текст.", "", {}}});
        QStringList unnamed;
        window_->varsWindow().show();
        unnamed += UnnamedControls(window_->varsWindow());
        window_->varsWindow().hide();
        // Every page of the options.
        OptionsDialog& options = window_->optionsDialog();
        options.Fill();
        options.show();
        auto* pages = options.findChild<QListWidget*>(QStringLiteral("lstPages"));
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentRow(page);
            unnamed += UnnamedControls(options);
        }
        options.hide();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String(", "))));
    }

    void newTextOfTheDescriptionIsAnnounced() {
        QStringList description;
        QStringList second;
        auto* txtDescription = window_->findChild<PaneView*>(QStringLiteral("txtDescription"));
        auto* txtVars = window_->findChild<PaneView*>(QStringLiteral("txtVars"));
        connect(txtDescription, &PaneView::Announced, this,
                [&](const QString& text) { description.append(text); });
        connect(txtVars, &PaneView::Announced, this,
                [&](const QString& text) { second.append(text); });
        Start({{"Начало", "У моря.", "", {{"Слушать", "*pl 'Шумит прибой.' & pl 'Тише.'"}}}});
        window_->RunEvent([&] { window_->engine().ChooseAction(0); });
        // The description pane speaks its new text as it comes; the second
        // pane is read when the user goes there.
        QCOMPARE(description.value(0), QStringLiteral("У моря."));
        QVERIFY2(description.size() == 2 &&
                     description.value(1).contains(QStringLiteral("Шумит прибой.")),
                 qPrintable(description.join(QLatin1Char('|'))));
        QCOMPARE(second, QStringList());
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::AccessibilityTest)
#include "accessibility_test.moc"
