// The picture window: natural size in the middle of the screen, the picture
// fitted with its proportions when the window is resized, the mouse, the
// background, and `view` in a game.
#include "player/ui/options_dialog.h"
#include "player/ui/picture_window.h"
#include "window_test_base.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace orb::ui::testing {

class PictureTest : public WindowTestBase {
    Q_OBJECT

private:
    // Writes a solid PNG of the given size into the test directory and returns an empty string if
    // saving fails.
    QString WritePicture(const std::string& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QString path = QString::fromStdString((*dir_ / name).string());
        return image.save(path, "PNG") ? path : QString();
    }
    PictureWindow& Picture() { return window_->pictureWindow(); }
    // Runs a game action through RunEvent instead of clicking the actions list.
    void Choose(int action) {
        window_->RunEvent([&] { window_->engine().ChooseAction(action); });
    }

private slots:
    void initTestCase() { IsolateSettings(); }
    void init() { MakeWindow(); }
    void cleanup() { CheckDialogsAndClose(); }

    // The picture is scaled by the tighter of width and height and then centred. An 800 × 600
    // picture in a 400 × 600 frame is limited by width: it is 300 high, with its top at (600 −
    // 300) / 2 = 150. In a 1000 × 600 frame the height limits, and the left is (1000 − 800) / 2 =
    // 100. A 100 × 200 picture in 300 × 300 is 150 wide, with its left at 75. A 3 × 2 picture in
    // 10 × 10 gives a height of 10 × 2 / 3 = 6.67, cut to 6, with its top at 2.
    void thePictureFillsAsMuchAsItsProportionsAllow_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("narrower window")
            << QSize(400, 600) << QSize(800, 600) << QRect(0, 150, 400, 300);
        QTest::newRow("natural size")
            << QSize(800, 600) << QSize(800, 600) << QRect(0, 0, 800, 600);
        QTest::newRow("wider window")
            << QSize(1000, 600) << QSize(800, 600) << QRect(100, 0, 800, 600);
        QTest::newRow("tall picture")
            << QSize(300, 300) << QSize(100, 200) << QRect(75, 0, 150, 300);
        QTest::newRow("rounding down") << QSize(10, 10) << QSize(3, 2) << QRect(0, 2, 10, 6);
        QTest::newRow("no room") << QSize(0, 0) << QSize(30, 20) << QRect(0, 0, 0, 0);
        // 50000 × 50000 is 2.5 billion, which is beyond a 32-bit int. The height 50000 × 50000 /
        // 60000 = 41666.67 is cut to 41666, and the top is (50000 − 41666) / 2 = 4167. With no
        // picture, the result is an empty QRect.
        QTest::newRow("products beyond 32 bits")
            << QSize(50000, 50000) << QSize(60000, 50000) << QRect(0, 4167, 50000, 41666);
        QTest::newRow("no picture") << QSize(300, 200) << QSize() << QRect();
    }
    void thePictureFillsAsMuchAsItsProportionsAllow() {
        QFETCH(QSize, frame);
        QFETCH(QSize, picture);
        QFETCH(QRect, shown);
        QCOMPARE(FitPicture(frame, picture), shown);
    }

    // The window takes the picture's size and sits centred on its screen, with the picture filling
    // it. A new picture resets a resized window to the new natural size, 600 × 450. Resized again
    // to 400 × 600, the window shows the picture at 400 × 300 with its top at 150.
    void aPictureOpensAtItsSizeInTheMiddleOfTheScreen() {
        QVERIFY(Picture().ShowPicture(WritePicture("вид.png", QSize(120, 80))));
        QVERIFY(Picture().isVisible());
        QCOMPARE(Picture().size(), QSize(120, 80));
        QRect screen = Picture().screen()->geometry();
        QCOMPARE(Picture().pos(), QPoint(screen.x() + (screen.width() - 120) / 2,
                                         screen.y() + (screen.height() - 80) / 2));
        QCOMPARE(Picture().PictureArea(), QRect(0, 0, 120, 80));

        Picture().resize(400, 600);
        QVERIFY(Picture().ShowPicture(WritePicture("большой.png", QSize(600, 450))));
        QCOMPARE(Picture().size(), QSize(600, 450));
        Picture().resize(400, 600);
        QCOMPARE(Picture().PictureArea(), QRect(0, 150, 400, 300));
    }

    void aFileThatHoldsNoPictureIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture");
        // A valid 40 × 40 PNG is built in memory; its first half makes the truncated case.
        QByteArray png;
        {
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(Qt::red);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        QTest::newRow("cut short") << png.left(png.size() / 2);
        // A header that promises 60000 × 60000 pixels.
        QByteArray huge = png.left(33);
        huge.replace(16, 8, QByteArray("\x00\x00\xEA\x60\x00\x00\xEA\x60", 8));
        QTest::newRow("enormous") << huge + png.mid(33);
    }
    // Each bad file is refused, and the picture shown before it stays at 50 × 40.
    void aFileThatHoldsNoPictureIsRefused() {
        QFETCH(QByteArray, bytes);
        QString good = WritePicture("вид.png", QSize(50, 40));
        QVERIFY(Picture().ShowPicture(good));
        auto bad = dir_->Write("плохой.png", bytes.toStdString());
        QVERIFY(!Picture().ShowPicture(QString::fromStdString(bad.string())));
        QCOMPARE(Picture().Picture().size(), QSize(50, 40));
    }

    // A double-click toggles maximising, and pressing the right button hides the window.
    void theRightButtonHidesAndADoubleClickMaximises() {
        QVERIFY(Picture().ShowPicture(WritePicture("вид.png", QSize(120, 80))));
        QVERIFY(QTest::qWaitForWindowExposed(&Picture()));
        QTest::mouseDClick(&Picture(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(Picture().isMaximized());
        QTest::mouseDClick(&Picture(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!Picture().isMaximized());
        QTest::mousePress(&Picture(), Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(!Picture().isVisible());
    }

    void otherButtonsMoveTheWindow_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void otherButtonsMoveTheWindow() {
        QFETCH(Qt::MouseButton, button);
        QVERIFY(Picture().ShowPicture(WritePicture("вид.png", QSize(120, 80))));
        QVERIFY(QTest::qWaitForWindowExposed(&Picture()));
        QPoint from = Picture().pos();
        QPoint grab(10, 10);
        QTest::mousePress(&Picture(), button, {}, grab);
        // The move is sent directly, with the button held in its buttons. The window moves by the
        // drag's offset of 30 × 20 and stays visible.
        QPoint to = grab + QPoint(30, 20);
        QMouseEvent drag(QEvent::MouseMove, QPointF(to), Picture().mapToGlobal(QPointF(to)),
                         Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(&Picture(), &drag);
        QTest::mouseRelease(&Picture(), button, {}, to);
        QCOMPARE(Picture().pos() - from, QPoint(30, 20));
        QVERIFY(Picture().isVisible());
    }

    // The window background starts black. A backColor of 255 makes it red, and an empty Styling
    // turns it black again.
    void theBackgroundFollowsTheBackColourApplied() {
        QCOMPARE(Picture().palette().color(QPalette::Window), QColor(0, 0, 0));
        Styling red;
        red.backColor = 255;
        window_->ApplyStyling(red);
        QCOMPARE(Picture().palette().color(QPalette::Window), QColor(255, 0, 0));
        window_->ApplyStyling(Styling{});
        QCOMPARE(Picture().palette().color(QPalette::Window), QColor(0, 0, 0));
    }

    void aGameShowsAndHidesItsPictures() {
        // The file is written as Вид.png, yet view 'вид.png' shows it, and view '' hides the
        // window. A damaged file and a missing one each raise a box whose text contains 53, and
        // both leave the window hidden.
        WritePicture("Вид.png", QSize(64, 48));
        dir_->Write("битый.png", "PNG?");
        Start({{"Начало",
                "",
                "",
                {{"Показать", "view 'вид.png'"},
                 {"Скрыть", "view ''"},
                 {"Битый", "view 'битый.png'"},
                 {"Нет", "view 'нет.png'"}}}});
        Choose(0);
        QVERIFY(Picture().isVisible());
        QCOMPARE(Picture().Picture().size(), QSize(64, 48));
        Choose(1);
        QVERIFY(!Picture().isVisible());
        for (int broken : {2, 3}) {
            answerer_->ClickOk();
            Choose(broken);
            QVERIFY(answerer_->Seen().constLast().contains(QStringLiteral("53")));
            QVERIFY(!Picture().isVisible());
        }
    }

    void withPicturesOffAGameShowsNone() {
        WritePicture("вид.png", QSize(64, 48));
        Start({{"Начало", "", "", {{"Показать", "view 'вид.png'"}, {"Нет", "view 'нет.png'"}}}});
        // Fill loads the dialog, and clicking the checkbox then sets noPictures. After that,
        // neither view call shows the window.
        window_->optionsDialog().Fill();
        window_->optionsDialog().findChild<QCheckBox*>(QStringLiteral("chkPictures"))->click();
        QVERIFY(window_->Settings().noPictures);
        Choose(0);
        Choose(1);
        QVERIFY(!Picture().isVisible());
    }
};

} // namespace orb::ui::testing

// QTEST_MAIN creates the application and runs this class's slots.
QTEST_MAIN(orb::ui::testing::PictureTest)
#include "picture_test.moc"
