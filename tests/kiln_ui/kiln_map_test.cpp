// "Карта квеста": the locations and the transfers between them, marks for
// what is wrong, zoom and pan, a double click that opens a location, and a
// map that follows the edits.
#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/map_window.h"
#include "editor/ui/swap_list.h"
#include "kiln_test_base.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

namespace kiln::ui::testing {

class KilnMapTest : public KilnTestBase {
    Q_OBJECT

    MapWindow* map_ = nullptr;

    void OpenGardenGame() {
        MakeWindow(WriteGame(
            "игра.gam",
            {{"Начало", "", "goto 'Сад'", {{"В дом", "goto 'Дом'"}, {"Куда-то", "goto $куда"}}},
             {"Сад", "", "gosub 'Колодец'", {}},
             {"Дом", "", "", {}},
             {"Чердак", "", "goto 'Дом'", {}}}));
    }

    // Ctrl+G, as the author opens the map; then Ctrl+0 shows all of it.
    void OpenMap() {
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_G));
        map_ = window_->findChild<MapWindow*>(QStringLiteral("frmMap"));
        QVERIFY(map_);
        QVERIFY(map_->isVisible());
        QCOMPARE(QApplication::focusWidget(), map_->View());
        KeyIntoFocus(QKeyCombination(Qt::ControlModifier, Qt::Key_0));
    }

    int NodeNamed(const QString& name) const {
        const GameMap& map = map_->Map();
        for (size_t i = 0; i < map.nodes.size(); ++i)
            if (Shown(map.nodes[i].name) == name) return static_cast<int>(i);
        return -1;
    }

    // What the author sees in the tip when the mouse rests on the box.
    QString TipAt(const QString& name) const {
        int node = NodeNamed(name);
        if (node < 0) return QStringLiteral("<no node>");
        QWidget* viewport = map_->View()->viewport();
        QPoint at = map_->NodeInView(node);
        QHelpEvent rest(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &rest);
        return QToolTip::isVisible() ? QToolTip::text() : QStringLiteral("<no tip>");
    }

    // Whether the view shows `colour` within a pixel of the point halfway
    // between the two boxes' middles, where the arrow between them runs.
    bool ArrowShownBetween(const QString& from, const QString& to, const QColor& colour) const {
        QImage shown = map_->View()->viewport()->grab().toImage();
        QPoint middle = (map_->NodeInView(NodeNamed(from)) + map_->NodeInView(NodeNamed(to))) / 2;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                QPoint at = middle + QPoint(dx, dy);
                if (shown.rect().contains(at) && shown.pixelColor(at) == colour) return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase() { IsolateKilnSettings(); }
    void init() { PrepareFolder(); }
    void cleanup() {
        map_ = nullptr;
        CheckDialogsAndClose();
    }

    void TheMapShowsTransfersAndMarksWhatIsWrong() {
        OpenGardenGame();
        OpenMap();
        QCOMPARE(map_->Summary()->text(),
                 QStringLiteral("Локаций: 4, переходов: 5, недостижимых от начала: 1, "
                                "несуществующих целей: 1, локаций с вычисляемыми переходами: 1."));
        QCOMPARE(TipAt(QStringLiteral("Начало")), QStringLiteral("Начало\nНачало игры"));
        QCOMPARE(TipAt(QStringLiteral("Сад")), QStringLiteral("Сад"));
        QCOMPARE(TipAt(QStringLiteral("Чердак")),
                 QStringLiteral("Чердак\nОт начала игры сюда не ведёт ни один переход"));
        QCOMPARE(TipAt(QStringLiteral("Колодец")), QStringLiteral("Локации \"Колодец\" нет"));
        QCOMPARE(TipAt(QStringLiteral("?")),
                 QStringLiteral("Переходы, цель которых вычисляется при игре"));
        // The start is above what it leads to.
        const GameMap& map = map_->Map();
        QVERIFY(map.nodes[static_cast<size_t>(NodeNamed(QStringLiteral("Начало")))].y <
                map.nodes[static_cast<size_t>(NodeNamed(QStringLiteral("Сад")))].y);
    }

    void ADoubleClickOpensTheLocationsWindow() {
        OpenGardenGame();
        OpenMap();
        QTest::mouseDClick(map_->View()->viewport(), Qt::LeftButton, {},
                           map_->NodeInView(NodeNamed(QStringLiteral("Дом"))));
        LocationWindow* house = window_->ActiveLocationWindow();
        QVERIFY(house);
        QCOMPARE(house->windowTitle(), QStringLiteral("Дом"));
        QCOMPARE(window_->LocationList()->currentRow(), 2);
        // The "?" opens the location whose code computes the target.
        window_->ShowMap();
        QTest::mouseDClick(map_->View()->viewport(), Qt::LeftButton, {},
                           map_->NodeInView(NodeNamed(QStringLiteral("?"))));
        QCOMPARE(window_->ActiveLocationWindow()->windowTitle(), QStringLiteral("Начало"));
    }

    void TheWheelWithCtrlAndTheKeysZoom() {
        OpenGardenGame();
        OpenMap();
        MapView* view = map_->View();
        double before = view->Scale();
        QPoint middle = view->viewport()->rect().center();
        QWheelEvent wheel(middle, view->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QVERIFY(view->Scale() > before * 1.5);
        double zoomed = view->Scale();
        KeyIntoFocus(Qt::Key_Minus);
        QVERIFY(view->Scale() < zoomed);
        // Zooming out stops short of nothing.
        for (int i = 0; i < 60; ++i)
            KeyIntoFocus(Qt::Key_Minus);
        QVERIFY(view->Scale() > 0.01);
    }

    void ZoomedOutTheArrowsAndTheirMarksAreStillDrawn() {
        OpenGardenGame();
        OpenMap();
        for (int i = 0; i < 8; ++i)
            KeyIntoFocus(Qt::Key_Minus);
        QVERIFY(map_->View()->Scale() < 0.2);
        QVERIFY(
            ArrowShownBetween(QStringLiteral("Начало"), QStringLiteral("Сад"), QColor(90, 90, 90)));
        QVERIFY(ArrowShownBetween(QStringLiteral("Сад"), QStringLiteral("Колодец"),
                                  QColor(200, 30, 30)));
        // The boxes stay where the mouse finds them.
        QCOMPARE(TipAt(QStringLiteral("Чердак")),
                 QStringLiteral("Чердак\nОт начала игры сюда не ведёт ни один переход"));
        QTest::mouseDClick(map_->View()->viewport(), Qt::LeftButton, {},
                           map_->NodeInView(NodeNamed(QStringLiteral("Сад"))));
        QCOMPARE(window_->ActiveLocationWindow()->windowTitle(), QStringLiteral("Сад"));
    }

    void TheMapFollowsTheEdits() {
        OpenGardenGame();
        OpenMap();
        // The author adds a way up to the attic.
        LocationWindow* house = window_->OpenLocationWindow(2);
        ClickInto(house->Visit());
        TypeIntoFocus(QStringLiteral("goto 'Чердак'"));
        QVERIFY(WaitUntil([&] {
            return map_->Summary()->text().contains(QStringLiteral("недостижимых от начала: 0"));
        }));
        QCOMPARE(TipAt(QStringLiteral("Чердак")), QStringLiteral("Чердак"));
        // Closing the map and opening it again is a fresh one.
        window_->ShowMap()->parentWidget()->close();
        QVERIFY(WaitUntil([&] { return !window_->findChild<MapWindow*>(); }));
        OpenMap();
        QVERIFY(map_->Summary()->text().contains(QStringLiteral("переходов: 6")));
    }
};

} // namespace kiln::ui::testing

QTEST_MAIN(kiln::ui::testing::KilnMapTest)
#include "kiln_map_test.moc"
