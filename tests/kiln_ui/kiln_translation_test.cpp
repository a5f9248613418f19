// Every text of the editor's windows goes through the translation: menus,
// the tool bar's tips, the location window, the tool windows, the options,
// the check's dock and the names of the steps in the history.
#include "editor/ui/code_edit.h"
#include "editor/ui/declarations_window.h"
#include "editor/ui/find_window.h"
#include "editor/ui/location_window.h"
#include "kiln_test_base.h"

#include <QAction>
#include <QDialog>
#include <QTest>

namespace kiln::ui::testing {

using orb::ui::testing::MarkingTranslator;
using orb::ui::testing::UntranslatedTexts;

class KilnTranslationTest : public KilnTestBase {
    Q_OBJECT

private slots:
    void initTestCase() {
        IsolateKilnSettings();
        QCoreApplication::installTranslator(&marking_);
    }
    void cleanupTestCase() { QCoreApplication::removeTranslator(&marking_); }
    void init() { PrepareFolder(); }
    void cleanup() { CheckDialogsAndClose(); }

    void everyTextOfTheWindowsComesThroughTheTranslation() {
        MakeWindow(WriteGame("игра.gam", {{"Начало", "Текст.", "", {{"Идти", "goto 'Нет'"}}}}));
        QVERIFY(window_->OpenLocationWindow(0));
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_K)); // "Проверить квест"
        // The caption, the location's name and the recent game's path are not
        // texts of the windows; the loading's progress is the document's, as
        // the check's findings are.
        const QStringList own = {window_->windowTitle(), QStringLiteral("Начало"),
                                 QString::fromStdString((dir_->path() / "игра.gam").string()),
                                 QStringLiteral("100% загружено")};
        QStringList untranslated = UntranslatedTexts(*window_, own);
        for (QWidget* tool : {static_cast<QWidget*>(window_->Finder()),
                              static_cast<QWidget*>(window_->ShowDeclarations())}) {
            tool->show();
            untranslated += UntranslatedTexts(*tool);
        }
        answerer_->Expect([&untranslated](QWidget* dialog) {
            untranslated += UntranslatedTexts(*dialog);
            qobject_cast<QDialog*>(dialog)->reject();
            return true;
        });
        Trigger("mnuUOptions");
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    }

    void theHistoryNamesItsStepsThroughTheTranslation() {
        MakeWindow(WriteGame("игра.gam", {{"Начало", "", "", {}}}));
        QVERIFY(window_->OpenLocationWindow(0));
        ClickInto(window_->ActiveLocationWindow()->Description());
        TypeIntoFocus(QStringLiteral("Сыро."));
        QCOMPARE(Action("mnuEUndo")->text(), QStringLiteral("⟦Отменить⟧ ⟦ввод текста⟧"));
    }

private:
    MarkingTranslator marking_;
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnTranslationTest)
#include "kiln_translation_test.moc"
