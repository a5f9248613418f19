// The main window's layout rules in twips, their clamps, and the splits
// moved by dragging their handles.
#include "player/ui/main_layout.h"
#include "player/ui/main_window.h"
#include "player/ui/splitter_handle.h"
#include "ui_test_support.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace orb::ui::testing {

// Qt Test calls each private slot as a test; initTestCase runs first, and a slot named X_data
// supplies one run of X per newRow.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { IsolateSettings(); }

    // Each row gives the client size in twips, the split fractions and the expected splits. The
    // rows imply a floor of 400 and a ceiling of width minus 400 for splitX, and a floor of 1000
    // and a ceiling of height minus 1000 for splitY: 0.01 × 12000 = 120 rises to 400, 0.99 × 12000
    // = 11880 falls to 11600, 0.05 × 9000 = 450 rises to 1000, and 0.95 × 9000 = 8550 falls to
    // 8000.
    void theSplitsAreClamped_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("scaleX");
        QTest::addColumn<double>("scaleY");
        QTest::addColumn<int>("splitX");
        QTest::addColumn<int>("splitY");
        QTest::newRow("defaults") << 12000 << 9000 << 0.65 << 0.6 << 7800 << 5400;
        QTest::newRow("near the left and top") << 12000 << 9000 << 0.01 << 0.05 << 400 << 1000;
        QTest::newRow("near the right and bottom")
            << 12000 << 9000 << 0.99 << 0.95 << 11600 << 8000;
        // Too small for both limits: the later clamp wins.
        QTest::newRow("700 twips wide") << 700 << 1500 << 0.65 << 0.6 << 300 << 500;
        // 1001 × 0.5 = 500.5 and 3001 × 0.5 = 1500.5 give 500 and 1500, so the fraction is cut
        // off, not rounded.
        QTest::newRow("fraction truncated") << 1001 << 3001 << 0.5 << 0.5 << 500 << 1500;
    }
    void theSplitsAreClamped() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, scaleX);
        QFETCH(double, scaleY);
        QFETCH(int, splitX);
        QFETCH(int, splitY);
        // In the 700 × 1500 row, 0.65 × 700 = 455 and 0.6 × 1500 = 900. The floors lift them to
        // 400 and 1000, then the ceilings of 300 and 500 bring them down, so the ceilings are
        // applied last.
        MainLayout layout = ComputeMainLayout(width, height, 300, scaleX, scaleY);
        QCOMPARE(layout.splitX, splitX);
        QCOMPARE(layout.splitY, splitY);
    }

    // With splitX 7800 and splitY 5400, each pane stops 10 twips short of a split and the next
    // pane starts 10 past it. The description pane ends at 7790 and 5390, and the objects pane
    // starts at 7810 and takes the remaining 12000 − 7810 = 4190. The actions and extra panes end
    // at 5410 + 3280 = 8690, just above the command line at 8700.
    void theControlsSitAroundTheSplits() {
        MainLayout l = ComputeMainLayout(12000, 9000, 300, 0.65, 0.6);
        QCOMPARE(l.description, QRect(0, 0, 7790, 5390));
        QCOMPARE(l.objects, QRect(7810, 0, 4190, 5390));
        QCOMPARE(l.actions, QRect(0, 5410, 7790, 3280));
        QCOMPARE(l.extra, QRect(7810, 5410, 4190, 3280));
        // The command line runs from 20 to 11250 and the button from 11280 to 11980, which leaves
        // 20 twips at the right edge.
        QCOMPARE(l.commandLine, QRect(20, 8700, 11230, 300));
        QCOMPARE(l.okButton, QRect(11280, 8720, 700, 250));
        // Each handle sits 80 twips before its split (5320 = 5400 − 80, 7720 = 7800 − 80). The
        // vertical handle stops at the command line's top, 8700, and sizeBoth marks where the two
        // handles cross.
        QCOMPARE(l.sizeNS.topLeft(), QPoint(0, 5320));
        QCOMPARE(l.sizeNS.width(), 12000);
        QCOMPARE(l.sizeWE.topLeft(), QPoint(7720, 0));
        QCOMPARE(l.sizeWE.height(), 8700);
        QCOMPARE(l.sizeBoth, QPoint(7720, 5320));
    }

    // Widgets found by object name must match the computed layout once converted to pixels. splitX
    // is 0.65 of the client width in twips, cut to an int.
    void theWindowPlacesItsControlsByTheRules() {
        MainWindow window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const MainLayout& l = window.Layout();
        auto at = [&](const char* name) {
            return window.findChild<QWidget*>(QLatin1String(name))->geometry();
        };
        QCOMPARE(at("txtDescription"), PixelsFromTwips(l.description));
        QCOMPARE(at("lstObjects"), PixelsFromTwips(l.objects));
        QCOMPARE(at("lstActions"), PixelsFromTwips(l.actions));
        QCOMPARE(at("txtVars"), PixelsFromTwips(l.extra));
        QCOMPARE(at("cmdDo"), PixelsFromTwips(l.okButton));
        QCOMPARE(at("imgSizeNS").top(), PixelsFromTwips(l.sizeNS.top()));
        QCOMPARE(at("imgSizeWE").left(), PixelsFromTwips(l.sizeWE.left()));
        QWidget* client = window.centralWidget();
        QCOMPARE(l.splitX, static_cast<int>(0.65 * TwipsFromPixels(client->width())));
    }

    // Qt::Horizontal drags the vertical bar, which moves only splitX. Qt::Vertical drags the
    // horizontal bar, and both flags drag the corner. A target of 300 is below splitX's floor of
    // 400, and 900 is below splitY's floor of 1000, so those drags leave the splits alone. A
    // corner drag with one coordinate out of range moves neither split.
    void draggingMovesTheSplitsWithinTheirLimits_data() {
        QTest::addColumn<int>("directions");
        QTest::addColumn<QPoint>("to"); // twips of the client area
        QTest::addColumn<bool>("movesX");
        QTest::addColumn<bool>("movesY");
        const int both = Qt::Horizontal | Qt::Vertical;
        QTest::newRow("vertical bar") << int(Qt::Horizontal) << QPoint(3000, 3000) << true << false;
        QTest::newRow("vertical bar too far left")
            << int(Qt::Horizontal) << QPoint(300, 3000) << false << false;
        QTest::newRow("horizontal bar") << int(Qt::Vertical) << QPoint(3000, 3000) << false << true;
        QTest::newRow("horizontal bar 900 from the top")
            << int(Qt::Vertical) << QPoint(3000, 900) << false << false;
        QTest::newRow("corner") << both << QPoint(3000, 3000) << true << true;
        QTest::newRow("corner with one side out") << both << QPoint(3000, 600) << false << false;
    }
    void draggingMovesTheSplitsWithinTheirLimits() {
        QFETCH(int, directions);
        QFETCH(QPoint, to);
        QFETCH(bool, movesX);
        QFETCH(bool, movesY);
        MainWindow window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        double scaleX = window.ScaleX();
        double scaleY = window.ScaleY();
        // These sizes in twips turn the target back into the fractions expected below, for example
        // 3000 / width.
        int width = TwipsFromPixels(window.centralWidget()->width());
        int height = TwipsFromPixels(window.centralWidget()->height());
        // The pointer's pixel plus one gives the position.
        QPoint pixel(PixelsFromTwips(to.x()) - 1, PixelsFromTwips(to.y()) - 1);
        window.DragSplit(Qt::Orientations(directions), pixel);
        // A drag that is taken sets the fraction to exactly position / size. A drag that is
        // refused leaves the fraction read before it.
        QCOMPARE(window.ScaleX(), movesX ? double(to.x()) / width : scaleX);
        QCOMPARE(window.ScaleY(), movesY ? double(to.y()) / height : scaleY);
        // The layout is recomputed from the new fraction and truncated, as in ComputeMainLayout.
        QCOMPARE(window.Layout().splitX, static_cast<int>(window.ScaleX() * width));
    }

    // Mouse moves over the bar move the split only while the left button is held; a right-button
    // move leaves ScaleX at kDefaultScaleX.
    void aHandleDraggedWithTheLeftButtonMovesItsSplit() {
        MainWindow window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* bar = window.findChild<SplitterHandle*>(QStringLiteral("imgSizeWE"));
        // This point is 300 pixels from the left of the bar's parent, given in the bar's own
        // coordinates as the event needs. The split lands at the pointer's pixel plus one, which
        // is 301 pixels.
        QPoint target = bar->mapFromParent(QPoint(300, 100));
        auto drag = [&](Qt::MouseButtons buttons) {
            QMouseEvent move(QEvent::MouseMove, QPointF(target), bar->mapToGlobal(QPointF(target)),
                             Qt::NoButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
        };
        drag(Qt::RightButton);
        QCOMPARE(window.ScaleX(), kDefaultScaleX);
        drag(Qt::LeftButton);
        QCOMPARE(window.Layout().splitX, 301 * kTwipsPerPixel);
        // The description pane ends 10 twips before the split, as in the layout rules.
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("txtDescription"))->width(),
                 PixelsFromTwips(301 * kTwipsPerPixel - 10));
    }

    void longItemsGiveTheListsAHorizontalScrollBar() {
        MainWindow window;
        window.resize(600, 500);
        window.show();
        auto* objects = window.findChild<QListWidget*>(QStringLiteral("lstObjects"));
        objects->addItem(QString(200, QLatin1Char('x')));
        // The check is polled because the list's scroll range may be set after addItem returns.
        QVERIFY(WaitUntil([&] { return objects->horizontalScrollBar()->maximum() > 0; }));
    }

    // Each pane must be read-only and must refuse keyboard selection as well as editing.
    void thePanesShowNoCaret() {
        MainWindow window;
        for (const char* name : {"txtDescription", "txtVars"}) {
            auto* pane = window.findChild<QPlainTextEdit*>(QLatin1String(name));
            QVERIFY(pane->isReadOnly());
            QVERIFY(!pane->textInteractionFlags().testFlag(Qt::TextEditable));
            QVERIFY(!pane->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        }
    }
};

} // namespace orb::ui::testing

// QTEST_MAIN builds the application and runs the slots. The .moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(orb::ui::testing::LayoutTest)
#include "layout_test.moc"
