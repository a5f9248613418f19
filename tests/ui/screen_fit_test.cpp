// At a scale factor of 2 on a screen of 1280 x 1024 pixels (640 x 512 to the
// windows) every window of both programs fits the screen: the player's main
// window with its command line, its dialogs and side windows, the editor.
#include "editor/ui/main_window.h"
#include "player/ui/main_window.h"
#include "player/ui/picture_window.h"
#include "player/ui/vars_window.h"
#include "window_test_base.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace orb::ui::testing {

// Each case measures a window against the primary screen's available area, which initTestCase
// requires to be 640 x 512.
class ScreenFitTest : public WindowTestBase {
    Q_OBJECT

private:
    static QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // frameGeometry includes the title bar and borders, so the decorations must fit as well.
    static bool OnScreen(const QWidget& window) { return Area().contains(window.frameGeometry()); }
    // A child's geometry is relative to its parent, so its top-left corner is mapped to global
    // coordinates before the comparison.
    static bool ControlOnScreen(const QWidget& control) {
        return Area().contains(QRect(control.mapToGlobal(QPoint(0, 0)), control.size()));
    }
    // The next modal dialog is checked and closed.
    void CheckNextDialog(QStringList& misfits) {
        // The handler records the title, frame position and size of a dialog that does not fit,
        // then ends it: reject for a QDialog so that its exec returns, close otherwise. Returning
        // true marks the dialog as handled.
        answerer_->Expect([&misfits](QWidget* dialog) {
            if (!OnScreen(*dialog))
                misfits.append(dialog->windowTitle() + QStringLiteral(" %1,%2 %3x%4")
                                                           .arg(dialog->frameGeometry().x())
                                                           .arg(dialog->frameGeometry().y())
                                                           .arg(dialog->frameGeometry().width())
                                                           .arg(dialog->frameGeometry().height()));
            if (auto* box = qobject_cast<QDialog*>(dialog)) {
                box->reject();
            } else {
                dialog->close();
            }
            return true;
        });
    }

private slots:
    void initTestCase() {
        IsolateSettings();
        // The screen the test means: it runs with its own platform settings.
        QCOMPARE(Area().size(), QSize(640, 512));
    }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    void theMainWindowAndItsCommandLineAreOnTheScreen() {
        Start({{"Начало", "Текст.", "", {{"Дальше", ""}}}});
        QVERIFY(OnScreen(*window_));
        for (const char* name : {"cmbAction", "cmdDo", "lstActions", "txtDescription"}) {
            QVERIFY2(ControlOnScreen(*window_->findChild<QWidget*>(QLatin1String(name))), name);
        }
    }

    void theDialogsOfTheMenusFitTheScreen() {
        Start({{"Начало", "", "", {}}});
        QStringList misfits;
        // Ctrl+P, Ctrl+A and Ctrl+O each open one modal dialog, so each gets its own handler,
        // queued before its key.
        for (Qt::Key key : {Qt::Key_P, Qt::Key_A, Qt::Key_O}) {
            CheckNextDialog(misfits);
            PressKey(key, {}, Qt::ControlModifier);
        }
        // Proves every handler was used, so each of the three dialogs really was measured.
        QVERIFY(answerer_->AllAnswered());
        QCOMPARE(misfits, QStringList());
        // The variables window is not modal, so it is measured once it is visible.
        PressKey(Qt::Key_V, {}, Qt::ControlModifier);
        QVERIFY(window_->varsWindow().isVisible());
        QVERIFY(OnScreen(window_->varsWindow()));
    }

    void theGamesBoxesAndPicturesFitTheScreen() {
        // The picture is larger than the screen both ways, 1600 x 1200 against 640 x 512.
        QImage big(1600, 1200, QImage::Format_RGB32);
        big.fill(Qt::darkBlue);
        QVERIFY(big.save(QString::fromStdString((*dir_ / "большая.png").string())));
        Start({{"Начало",
                "",
                "act 'Сообщение': msg '" + std::string(400, 'x') +
                    "'\nact 'Вопрос': $a = $input('Как вас зовут?')\n"
                    "act 'Картинка': view 'большая.png'",
                {}}});
        QStringList misfits;
        // Two handlers, in order: one for the message box of action 0 and one for the input box of
        // action 1.
        CheckNextDialog(misfits);
        CheckNextDialog(misfits);
        window_->RunEvent([&] { window_->engine().ChooseAction(0); });
        window_->RunEvent([&] { window_->engine().ChooseAction(1); });
        QCOMPARE(misfits, QStringList());
        window_->RunEvent([&] { window_->engine().ChooseAction(2); });
        QVERIFY(window_->pictureWindow().isVisible());
        QVERIFY(OnScreen(window_->pictureWindow()));
    }

    void theFightWindowFitsTheScreen() {
        Start({{"Начало",
                "",
                "act 'Бой': $HNAME = '" + std::string(300, 'h') +
                    "' & HHEALTH = 20 & HHIT = 3 & EHEALTH = 6 & EHIT = 1 & FTIMER = 10 & "
                    "fighting",
                {}}});
        // The fight runs inside ChooseAction, so a timer polling every 5 ms finds its window
        // meanwhile. It waits until cmdOK is enabled, records whether the window fits and clicks
        // OK. If no fight window is ever seen, fitted stays false.
        bool fitted = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            for (auto* fight : window_->findChildren<QWidget*>(QStringLiteral("frmFighting"))) {
                if (!fight->isVisible()) continue;
                auto* ok = fight->findChild<QAbstractButton*>(QStringLiteral("cmdOK"));
                if (!ok->isEnabled()) return;
                fitted = OnScreen(*fight);
                ok->click();
            }
        });
        poll.start(5);
        window_->RunEvent([&] { window_->engine().ChooseAction(0); });
        QVERIFY(fitted);
    }

    void theEditorsWindowFitsTheScreen() {
        kiln::ui::MainWindow editor;
        editor.show();
        // The editor is measured only after the window system has exposed it.
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QVERIFY(OnScreen(editor));
    }
};

} // namespace orb::ui::testing

QTEST_MAIN(orb::ui::testing::ScreenFitTest)
#include "screen_fit_test.moc"
