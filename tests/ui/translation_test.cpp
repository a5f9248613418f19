// The windows speak the user's language through Qt's translations: the
// English titles the classic player gave its boxes come in Russian.
#include "qt_common/application.h"
#include "window_test_base.h"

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
        window_->RunEvent([&] { window_->engine().ChooseAction(0); });
        QCOMPARE(answerer_->Seen().value(0), QStringLiteral("Информация|Здравствуй"));
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::TranslationTest)
#include "translation_test.moc"
