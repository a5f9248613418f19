#include "editor/ui/map_window.h"

#include "editor/ui/qt_text.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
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
// Below this scale the boxes are too small to read: they are drawn without
// their names, which keeps a zoomed-out map of thousands fast.
constexpr double kNamesFromScale = 0.35;
constexpr int kNodeRole = 0;
constexpr double kArrowLength = 9;

const QColor kLocationFill(255, 252, 230);
const QColor kStartFill(205, 240, 205);
const QColor kUnreachableFill(222, 222, 222);
const QColor kMissingColor(200, 30, 30);
const QColor kLineColor(90, 90, 90);

class NodeItem : public QGraphicsItem {
public:
    NodeItem(const MapNode& node, int index) : node_(node) {
        setData(kNodeRole, index);
        setPos(node.x, node.y);
        QString name = node.kind == MapNodeKind::Computed ? QStringLiteral("?") : ToQt(node.name);
        label_ = QFontMetrics(QFont()).elidedText(name, Qt::ElideRight,
                                                  static_cast<int>(kMapNodeWidth) - 10);
        QString tip = name;
        if (node.kind == MapNodeKind::Missing) {
            tip = MapWindow::tr("Локации \"%1\" нет").arg(name);
        } else if (node.kind == MapNodeKind::Computed) {
            tip = MapWindow::tr("Переходы, цель которых вычисляется при игре");
        } else if (node.start) {
            tip += MapWindow::tr("\nНачало игры");
        } else if (!node.reachable) {
            tip += MapWindow::tr("\nОт начала игры сюда не ведёт ни один переход");
        }
        setToolTip(tip);
    }

    QRectF boundingRect() const override {
        return QRectF(-kMapNodeWidth / 2 - 1, -kMapNodeHeight / 2 - 1, kMapNodeWidth + 2,
                      kMapNodeHeight + 2);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        QRectF box(-kMapNodeWidth / 2, -kMapNodeHeight / 2, kMapNodeWidth, kMapNodeHeight);
        QPen pen(kLineColor, 0);
        QColor fill = kLocationFill;
        QColor text = Qt::black;
        switch (node_.kind) {
        case MapNodeKind::Location:
            if (node_.start) fill = kStartFill;
            if (!node_.reachable && !node_.start) {
                fill = kUnreachableFill;
                pen.setStyle(Qt::DashLine);
                text = QColor(90, 90, 90);
            }
            break;
        case MapNodeKind::Missing:
            fill = Qt::white;
            pen = QPen(kMissingColor, 0, Qt::DashLine);
            text = kMissingColor;
            break;
        case MapNodeKind::Computed:
            box = QRectF(-kMapNodeHeight / 2, -kMapNodeHeight / 2, kMapNodeHeight, kMapNodeHeight);
            fill = Qt::white;
            pen.setStyle(Qt::DashLine);
            break;
        }
        painter->setPen(pen);
        painter->setBrush(fill);
        if (option->levelOfDetailFromTransform(painter->worldTransform()) < kNamesFromScale) {
            painter->drawRect(box);
            return;
        }
        if (node_.kind == MapNodeKind::Computed) {
            painter->drawEllipse(box);
        } else {
            painter->drawRoundedRect(box, 6, 6);
        }
        if (option->levelOfDetailFromTransform(painter->worldTransform()) < kNamesFromScale) return;
        painter->setPen(text);
        painter->drawText(box, Qt::AlignCenter, label_);
    }

private:
    MapNode node_;
    QString label_;
};

// Where an arrow leaves and enters: downwards from the bottom of one box to
// the top of the other; back up (or along a row) from side to side in an arc;
// a loop beside a box that goes to itself.
QPainterPath ArrowPath(const MapNode& from, const MapNode& to, bool self) {
    const double w = kMapNodeWidth / 2;
    const double h = kMapNodeHeight / 2;
    QPainterPath path;
    QPointF end;
    QPointF control;
    if (self) {
        QPointF start(from.x + w, from.y - h / 2);
        end = QPointF(from.x + w, from.y + h / 2);
        control = QPointF(from.x + w + 28, from.y + h);
        path.moveTo(start);
        path.cubicTo(QPointF(from.x + w + 28, from.y - h), control, end);
    } else if (to.y > from.y) {
        QPointF start(from.x, from.y + h);
        end = QPointF(to.x, to.y - h);
        double bend = (end.y() - start.y()) / 2;
        control = QPointF(end.x(), end.y() - bend);
        path.moveTo(start);
        path.cubicTo(QPointF(start.x(), start.y() + bend), control, end);
    } else {
        QPointF start(from.x + w, from.y);
        end = QPointF(to.x + w, to.y);
        double out = 40 + std::abs(from.y - to.y) * 0.15 + std::abs(from.x - to.x) * 0.05;
        if (from.y == to.y) {
            start = QPointF(from.x, from.y - h);
            end = QPointF(to.x, to.y - h);
            control = QPointF(to.x, to.y - h - out);
            path.moveTo(start);
            path.cubicTo(QPointF(from.x, from.y - h - out), control, end);
        } else {
            control = QPointF(end.x() + out, end.y());
            path.moveTo(start);
            path.cubicTo(QPointF(start.x() + out, start.y()), control, end);
        }
    }
    // The head: two strokes back along the curve's last direction.
    QLineF back(end, control);
    if (back.length() > 0) {
        back.setLength(kArrowLength);
        for (double turn : {25.0, -25.0}) {
            QLineF stroke = back;
            stroke.setAngle(back.angle() + turn);
            path.moveTo(end);
            path.lineTo(stroke.p2());
        }
    }
    return path;
}

// An arrow: its curve and head when the map is read closely; a straight line
// from box to box when it is zoomed out, which keeps the whole map of a
// large game quick to paint.
class ArrowItem : public QGraphicsItem {
public:
    ArrowItem(QPainterPath path, const QPen& pen)
        : path_(std::move(path)), pen_(pen), bounds_(path_.boundingRect().adjusted(-2, -2, 2, 2)),
          line_(path_.elementAt(0), path_.elementAt(path_.elementCount() - 1)) {
        setZValue(-1);
        // The head's strokes start where the curve ends.
        for (int i = 1; i < path_.elementCount(); ++i) {
            if (path_.elementAt(i).isMoveTo()) {
                line_.setP2(path_.elementAt(i));
                break;
            }
        }
    }

    QRectF boundingRect() const override { return bounds_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override {
        painter->setPen(pen_);
        if (option->levelOfDetailFromTransform(painter->worldTransform()) < kNamesFromScale) {
            painter->drawLine(line_);
            return;
        }
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path_);
    }

private:
    QPainterPath path_;
    QPen pen_;
    QRectF bounds_;
    QLineF line_; // from where it leaves to where it enters
};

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

MapView::MapView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
    setObjectName(QStringLiteral("viewMap"));
    setAccessibleName(tr("Карта квеста"));
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHint(QPainter::Antialiasing);
    setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setFocusPolicy(Qt::StrongFocus);
}

double MapView::Scale() const {
    return transform().m11();
}

void MapView::Zoom(double steps) {
    double factor = std::pow(kZoomStep, steps);
    double target = std::clamp(Scale() * factor, kMinScale, kMaxScale);
    factor = target / Scale();
    scale(factor, factor);
    Smooth();
}

void MapView::Smooth() {
    // Smooth curves are worth their time only where they can be seen.
    setRenderHint(QPainter::Antialiasing, Scale() >= kNamesFromScale);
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
    for (QGraphicsItem* item : items(event->position().toPoint())) {
        QVariant node = item->data(kNodeRole);
        if (node.isValid()) {
            emit NodeActivated(node.toInt());
            event->accept();
            return;
        }
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

MapWindow::MapWindow(GameDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), lblSummary_(new QLabel),
      scene_(new QGraphicsScene(this)), view_(new MapView(scene_)) {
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
    document_.AddObserver(this);
    Rebuild();
}

MapWindow::~MapWindow() {
    document_.RemoveObserver(this);
}

void MapWindow::RebuildSoon() {
    rebuild_.start();
}

void MapWindow::Rebuild() {
    rebuild_.stop();
    QPointF centre = view_->mapToScene(view_->viewport()->rect().center());
    map_ = BuildGameMap(document_.Locations());
    ids_ = document_.Order();
    scene_->clear();
    for (const MapEdge& edge : map_.edges) {
        const MapNode& from = map_.nodes[static_cast<size_t>(edge.from)];
        const MapNode& to = map_.nodes[static_cast<size_t>(edge.to)];
        QPen pen(kLineColor, 0);
        if (to.kind == MapNodeKind::Computed) pen.setStyle(Qt::DashLine);
        if (to.kind == MapNodeKind::Missing) pen.setColor(kMissingColor);
        scene_->addItem(new ArrowItem(ArrowPath(from, to, edge.from == edge.to), pen));
    }
    for (size_t i = 0; i < map_.nodes.size(); ++i)
        scene_->addItem(new NodeItem(map_.nodes[i], static_cast<int>(i)));
    scene_->setSceneRect(scene_->itemsBoundingRect().adjusted(-60, -60, 60, 60));
    lblSummary_->setText(SummaryText(map_));
    if (fitted_) {
        view_->centerOn(centre);
        return;
    }
    // The first look: the start at the top, at the map's own size.
    fitted_ = true;
    auto start = std::find_if(map_.nodes.begin(), map_.nodes.end(),
                              [](const MapNode& node) { return node.start; });
    if (start != map_.nodes.end()) {
        view_->centerOn(start->x, start->y + view_->viewport()->height() / 2.0 - kMapNodeHeight);
    }
}

QPoint MapWindow::NodeInView(int node) const {
    const MapNode& n = map_.nodes.at(static_cast<size_t>(node));
    return view_->mapFromScene(QPointF(n.x, n.y));
}

void MapWindow::Activated(int node) {
    const MapNode& n = map_.nodes.at(static_cast<size_t>(node));
    // A "?" opens the location whose code computes the target.
    if (n.record < 0 || static_cast<size_t>(n.record) >= ids_.size()) return;
    emit OpenLocation(ids_[static_cast<size_t>(n.record)]);
}

} // namespace kiln::ui
