// The windows speak the user's language through Qt's translations: the
// English titles the classic player gave its boxes come in Russian, and every
// text of the windows goes through the translation.
#include "player/ui/about_dialog.h"
#include "player/ui/fight_window.h"
#include "player/ui/options_dialog.h"
#include "player/ui/vars_window.h"
#include "qt_common/application.h"
#include "window_test_base.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace orb::ui::testing {

class TranslationTest : public WindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() {
        auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
        qt_common::SetUpApplication(app, QStringLiteral("ORB"), QStringLiteral("org.orbtale.Orb"));
        IsolateSettings();
    }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    void theMessageOfAGameIsTitledInRussian() {
        Start({{"Начало", "", "", {{"Сказать", "msg 'Здравствуй'"}}}});
        answerer_->ClickOk();
        ClickAction(0);
        QVERIFY(WaitUntil([&] { return !answerer_->Seen().isEmpty(); }));
        QCOMPARE(answerer_->Seen().value(0), QStringLiteral("Информация|Здравствуй"));
    }

    void theSecretOfTheAboutBoxIsTitledInRussian() {
        AboutDialog about(window_->dialogs());
        about.show();
        QTest::mouseDClick(about.findChild<QLabel*>(QStringLiteral("lblName")), Qt::LeftButton);
        auto* secret = about.findChild<QPushButton*>(QStringLiteral("cmdSecret"));
        answerer_->ClickOk();
        QTest::mousePress(secret, Qt::LeftButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(answerer_->Seen().value(0).startsWith(
            QStringLiteral("Секрет|Можно менять задержку между обработкой кода\n")));
    }

    void everyTextOfTheWindowsComesThroughTheTranslation() {
        MarkingTranslator marking;
        QCoreApplication::installTranslator(&marking);
        MakeWindow();
        Start({{"Начало", "", "", {{"Дальше", ""}}}});
        // The caption and the recent game's path are not texts of the program.
        QString game = QString::fromStdString((*dir_ / "игра.gam").string());
        QStringList untranslated = UntranslatedTexts(*window_, {window_->windowTitle(), game});

        window_->varsWindow().show();
        untranslated += UntranslatedTexts(window_->varsWindow());
        window_->varsWindow().hide();
        VisitOptionsPages([&](OptionsDialog& options) {
            untranslated += UntranslatedTexts(options);
            QListWidget* pages = options.findChild<QListWidget*>(QStringLiteral("lstPages"));
            QString page = pages->currentItem()->text();
            if (!page.startsWith(QStringLiteral("⟦")))
                untranslated += QStringLiteral("lstPages: ") + page;
        });
        FightWindow fight(window_.get());
        untranslated += UntranslatedTexts(fight);
        // "О программе..." from its key.
        answerer_->Expect([&untranslated](QWidget* dialog) {
            // The program's name stays as it is.
            untranslated += UntranslatedTexts(*dialog, {QStringLiteral("Orb Tale Player")});
            qobject_cast<QDialog*>(dialog)->reject();
            return true;
        });
        PressKey(Qt::Key_A, {}, Qt::ControlModifier);

        QCoreApplication::removeTranslator(&marking);
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
    }

private:
    void ClickAction(int row) {
        auto* list = window_->findChild<QListWidget*>(QStringLiteral("lstActions"));
        QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseMove(list->viewport(), rect.center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::TranslationTest)
#include "translation_test.moc"
