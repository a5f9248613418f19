/*
 * MapView is the graphics view of the map: it zooms within fixed bounds by wheel and keys, and
 * turns double-clicks and tooltips into node lookups on the picture. MapWindow owns a scene
 * holding a single MapPicture, registers with the document as an observer, and rebuilds the map
 * through a single-shot timer. Rebuild builds the map from the document's locations and takes a
 * snapshot of the document's order, so that a node's record index can be turned back into a
 * LocationId. A double-click goes from NodeActivated to Activated to OpenLocation. After the first
 * build, which places the start near the top, each rebuild keeps the view on the same scene point.
 */
#include "editor/ui/map_window.h"

#include "editor/ui/map_picture.h"

#include <QGraphicsScene>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kiln::ui {
namespace {

// The map follows the edits this long after the last one: typing in a game
// of thousands of locations does not wait for its map.
constexpr int kRebuildDelayMilliseconds = 400;
// How far the zoom goes: from the whole of a large game to a few boxes.
constexpr double kMinScale = 0.02;
constexpr double kMaxScale = 4.0;
constexpr double kZoomStep = 1.25;

QString SummaryText(const GameMap& map) {
    return MapWindow::tr("Локаций: %1, переходов: %2, недостижимых от начала: %3, "
                         "несуществующих целей: %4, локаций с вычисляемыми переходами: %5.")
        .arg(map.locations)
        .arg(map.edges.size())
        .arg(map.unreachable)
        .arg(map.missing)
        .arg(map.computed);
}

} // namespace

// Hand-drag pans the view; the anchor under the mouse keeps the scene point under the cursor fixed
// while the wheel zooms.
MapView::MapView(QGraphicsScene* scene, const MapPicture* picture, QWidget* parent)
    : QGraphicsView(scene, parent), picture_(picture) {
    setObjectName(QStringLiteral("viewMap"));
    setAccessibleName(tr("Карта квеста"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHint(QPainter::Antialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setFocusPolicy(Qt::StrongFocus);
}

// Zoom and FitAll scale both axes alike, so the horizontal factor is the scale.
double MapView::Scale() const {
    return transform().m11();
}

void MapView::Zoom(double steps) {
    double factor = std::pow(kZoomStep, steps);
    // The factor is recomputed after the clamp so the scale lands exactly on a bound: at 3.5, one
    // step would give 4.375, so the factor becomes 4 / 3.5.
    double target = std::clamp(Scale() * factor, kMinScale, kMaxScale);
    factor = target / Scale();
    scale(factor, factor);
    Smooth();
}

void MapView::Smooth() {
    // Smooth curves are worth their time only where they can be seen.
    setRenderHint(QPainter::Antialiasing, Scale() >= kMapNamesFromScale);
}

void MapView::FitAll() {
    fitInView(sceneRect(), Qt::KeepAspectRatio);
    // A small game is shown at its size, not blown up.
    if (Scale() > 1) {
        setTransform(QTransform());
        centerOn(sceneRect().center());
    }
    if (Scale() < kMinScale) setTransform(QTransform::fromScale(kMinScale, kMinScale));
    Smooth();
}

void MapView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // A usual wheel notch reports 120, so each notch is one zoom step of 1.25.
    Zoom(event->angleDelta().y() / 120.0);
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    // The keys zoom around the middle of the view, the wheel around the mouse.
    auto keyZoom = [this](double steps) {
        setTransformationAnchor(QGraphicsView::AnchorViewCenter);
        Zoom(steps);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    };
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        keyZoom(1);
        break;
    case Qt::Key_Minus:
        keyZoom(-1);
        break;
    case Qt::Key_0:
        // Only Ctrl+0 fits the map; a plain 0 goes on to the view.
        if (!(event->modifiers() & Qt::ControlModifier)) {
            QGraphicsView::keyPressEvent(event);
            return;
        }
        FitAll();
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The click is in viewport pixels; the node lookup needs scene coordinates.
    int node = picture_->NodeAt(mapToScene(event->position().toPoint()));
    if (node < 0) {
        QGraphicsView::mouseDoubleClickEvent(event);
        return;
    }
    emit NodeActivated(node);
    event->accept();
}

bool MapView::viewportEvent(QEvent* event) {
    // Returning true consumes every tooltip event, even one over no node, which hides any tip
    // still shown.
    if (event->type() != QEvent::ToolTip) return QGraphicsView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    int node = picture_->NodeAt(mapToScene(help->pos()));
    if (node < 0) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), picture_->ToolTip(node), viewport());
    }
    return true;
}

MapWindow::MapWindow(GameDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), lblSummary_(new QLabel),
      scene_(new QGraphicsScene(this)), picture_(new MapPicture),
      view_(new MapView(scene_, picture_)) {
    // One item that draws the whole map: nothing for the scene to index.
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene_->addItem(picture_);
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(tr("Карта квеста"));
    lblSummary_->setObjectName(QStringLiteral("lblMapSummary"));
    lblSummary_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(lblSummary_);
    layout->addWidget(view_, 1);
    rebuild_.setSingleShot(true);
    rebuild_.setInterval(kRebuildDelayMilliseconds);
    connect(&rebuild_, &QTimer::timeout, this, &MapWindow::Rebuild);
    connect(view_, &MapView::NodeActivated, this, &MapWindow::Activated);
    // Removed again in the destructor, so the document keeps no pointer to a destroyed window.
    document_.AddObserver(this);
    Rebuild();
}

const GameMap& MapWindow::Map() const {
    return picture_->Map();
}

MapWindow::~MapWindow() {
    document_.RemoveObserver(this);
}

void MapWindow::RebuildSoon() {
    // Each call restarts the timer, so a run of edits rebuilds once, 400 ms after the last.
    rebuild_.start();
}

void MapWindow::Rebuild() {
    // Stopped so that a direct call does not leave a pending rebuild behind it.
    rebuild_.stop();
    // Taken before the map changes, so that after later rebuilds the view stays over the same
    // scene point.
    QPointF centre = view_->mapToScene(view_->viewport()->rect().center());
    picture_->SetMap(BuildGameMap(document_.Locations()));
    // Node record indexes refer to this snapshot of the document's order, taken at the same time
    // as the map is built.
    ids_ = document_.Order();
    scene_->setSceneRect(picture_->boundingRect());
    const GameMap& map = picture_->Map();
    lblSummary_->setText(SummaryText(map));
    if (fitted_) {
        view_->centerOn(centre);
        return;
    }
    // The first look: the start at the top, at the map's own size.
    fitted_ = true;
    auto start = std::find_if(map.nodes.begin(), map.nodes.end(),
                              [](const MapNode& node) { return node.start; });
    if (start != map.nodes.end()) {
        // The view's centre goes half a viewport below the start, less one box height, so the
        // start shows near the top edge; with a 600 px viewport and box height 40, that is 260
        // below it.
        view_->centerOn(start->x, start->y + view_->viewport()->height() / 2.0 - kMapNodeHeight);
    }
}

QPoint MapWindow::NodeInView(int node) const {
    const MapNode& n = picture_->Map().nodes.at(static_cast<size_t>(node));
    // The node's centre in viewport pixels; at() throws on a bad index.
    return view_->mapFromScene(QPointF(n.x, n.y));
}

void MapWindow::Activated(int node) {
    const MapNode& n = picture_->Map().nodes.at(static_cast<size_t>(node));
    // A "?" opens the location whose code computes the target.
    if (n.record < 0 || static_cast<size_t>(n.record) >= ids_.size()) return;
    emit OpenLocation(ids_[static_cast<size_t>(n.record)]);
}

} // namespace kiln::ui
