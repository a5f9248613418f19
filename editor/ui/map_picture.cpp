/*
 * Draws the whole map as one scene item. SetMap turns each edge into a cached Bézier arrow with
 * its own bounds, gives each node a look, and unites everything into the item's bounding
 * rectangle, widened by a margin. paint chooses by the view's level of detail. Below
 * kMapNamesFromScale, PaintOutline rasterises the arrows as straight lines into an image in device
 * pixels, then fills the boxes as rectangles batched by look. Otherwise PaintDetailed strokes each
 * curve with its head and draws rounded boxes, or ellipses, with their names. Both skip anything
 * whose bounds miss the exposed rectangle, and labels are cut to fit on demand and kept until the
 * next SetMap.
 */
#include "editor/ui/map_picture.h"

#include "editor/ui/map_window.h"
#include "editor/ui/qt_text.h"
#include "editor/ui/thin_lines.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>
#include <array>
#include <cmath>

namespace kiln::ui {
namespace {

// Length of each stroke of an arrow's head, in scene units; an arrow's bounds are widened by this
// plus 2 so a head is never clipped by culling.
constexpr double kArrowLength = 9;
// How far a loop to the box itself reaches out beside it.
constexpr double kLoopReach = 28;
// Smooth curves cost several times plain ones: a view crossed by more arrows
// than this draws them plain, and stays quick to drag about.
constexpr size_t kSmoothArrowsAtMost = 400;
// Room around the picture for the arcs that leave the boxes' sides.
constexpr double kMargin = 60;

const QColor kLocationFill(255, 252, 230);
const QColor kStartFill(205, 240, 205);
const QColor kUnreachableFill(222, 222, 222);
const QColor kMissingColor(200, 30, 30);
const QColor kLineColor(90, 90, 90);
const QColor kUnreachableText(90, 90, 90);

// How a box is drawn, by what its node is.
enum NodeLook { kPlainNode, kStartNode, kUnreachableNode, kMissingNode, kComputedNode, kNodeLooks };
struct NodeStyle {
    QColor fill;
    QColor line;
    Qt::PenStyle stroke;
    QColor text;
};
// Indexed by NodeLook, so the rows must stay in the enum's order; kNodeLooks is the count of looks
// and fixes the array's size.
const std::array<NodeStyle, kNodeLooks> kNodeStyles = {{
    {kLocationFill, kLineColor, Qt::SolidLine, Qt::black},          // kPlainNode
    {kStartFill, kLineColor, Qt::SolidLine, Qt::black},             // kStartNode
    {kUnreachableFill, kLineColor, Qt::DashLine, kUnreachableText}, // kUnreachableNode
    {Qt::white, kMissingColor, Qt::DashLine, kMissingColor},        // kMissingNode
    {Qt::white, kLineColor, Qt::DashLine, Qt::black},               // kComputedNode
}};

// Missing and Computed nodes take their own look whatever their start and reachable flags; only
// Location nodes are split further, and being the start wins over being unreachable.
int LookOf(const MapNode& node) {
    switch (node.kind) {
    case MapNodeKind::Missing:
        return kMissingNode;
    case MapNodeKind::Computed:
        return kComputedNode;
    case MapNodeKind::Location:
        break;
    }
    if (node.start) return kStartNode;
    return node.reachable ? kPlainNode : kUnreachableNode;
}

// How an arrow is drawn, by where it goes.
enum ArrowLook { kPlainArrow, kComputedArrow, kMissingArrow, kArrowLooks };
// Indexed by ArrowLook. Width 0 makes cosmetic pens, one device pixel wide at any zoom.
// PaintOutline uses only their colour and dash style.
const std::array<QPen, kArrowLooks> kArrowPens = {
    QPen(kLineColor, 0),               // kPlainArrow
    QPen(kLineColor, 0, Qt::DashLine), // kComputedArrow
    QPen(kMissingColor, 0),            // kMissingArrow
};

// The outline pen of a look, taken from kNodeStyles and cosmetic like the arrow pens.
QPen NodePen(int look) {
    const NodeStyle& style = kNodeStyles[static_cast<size_t>(look)];
    return QPen(style.line, 0, style.stroke);
}

// Where an arrow leaves and enters: downwards from the bottom of one box to
// the top of the other; back up (or along a row) from side to side in an arc;
// a loop beside a box that goes to itself.
MapPicture::Arrow ArrowBetween(const MapNode& from, const MapNode& to, bool self) {
    // Half the box's size; a node's x and y are its box's centre, as Box shows.
    const double w = kMapNodeWidth / 2;
    const double h = kMapNodeHeight / 2;
    MapPicture::Arrow arrow;
    if (self) {
        // The loop leaves the right side a quarter-height above the centre, swings out by
        // kLoopReach and comes back a quarter-height below it.
        arrow.start = QPointF(from.x + w, from.y - h / 2);
        arrow.control1 = QPointF(from.x + w + kLoopReach, from.y - h);
        arrow.control2 = QPointF(from.x + w + kLoopReach, from.y + h);
        arrow.end = QPointF(from.x + w, from.y + h / 2);
    } else if (to.y > from.y) {
        arrow.start = QPointF(from.x, from.y + h);
        arrow.end = QPointF(to.x, to.y - h);
        double bend = (arrow.end.y() - arrow.start.y()) / 2;
        arrow.control1 = QPointF(arrow.start.x(), arrow.start.y() + bend);
        arrow.control2 = QPointF(arrow.end.x(), arrow.end.y() - bend);
    } else if (from.y == to.y) {
        // Same row: an arc over both tops, rising higher the further apart the boxes are; boxes
        // 400 apart give out = 40 + 20 = 60.
        double out = 40 + std::abs(from.x - to.x) * 0.05;
        arrow.start = QPointF(from.x, from.y - h);
        arrow.end = QPointF(to.x, to.y - h);
        arrow.control1 = QPointF(from.x, from.y - h - out);
        arrow.control2 = QPointF(to.x, to.y - h - out);
    } else {
        // Target higher up: from right side to right side, bulging right; 600 up and 100 across
        // gives out = 40 + 90 + 5 = 135.
        double out = 40 + std::abs(from.y - to.y) * 0.15 + std::abs(from.x - to.x) * 0.05;
        arrow.start = QPointF(from.x + w, from.y);
        arrow.end = QPointF(to.x + w, to.y);
        arrow.control1 = QPointF(arrow.start.x() + out, arrow.start.y());
        arrow.control2 = QPointF(arrow.end.x() + out, arrow.end.y());
    }
    // A curve lies inside the hull of its points; the head reaches back
    // from its end.
    double left =
        std::min({arrow.start.x(), arrow.control1.x(), arrow.control2.x(), arrow.end.x()});
    double right =
        std::max({arrow.start.x(), arrow.control1.x(), arrow.control2.x(), arrow.end.x()});
    double top = std::min({arrow.start.y(), arrow.control1.y(), arrow.control2.y(), arrow.end.y()});
    double bottom =
        std::max({arrow.start.y(), arrow.control1.y(), arrow.control2.y(), arrow.end.y()});
    const double room = kArrowLength + 2;
    arrow.bounds =
        QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-room, -room, room, room);
    // The dash and colour follow the target: dashed to a computed target, red to a missing one.
    arrow.look = to.kind == MapNodeKind::Computed  ? kComputedArrow
                 : to.kind == MapNodeKind::Missing ? kMissingArrow
                                                   : kPlainArrow;
    return arrow;
}

// The head's two strokes are turned 25 degrees either side of the line from the end back to
// control2, which runs along the curve's direction at its end. When control2 equals the end, that
// line has no direction and the head is left out.
QPainterPath ArrowPath(const MapPicture::Arrow& arrow) {
    QPainterPath path;
    path.moveTo(arrow.start);
    path.cubicTo(arrow.control1, arrow.control2, arrow.end);
    // The head: two strokes back along the curve's last direction.
    QLineF back(arrow.end, arrow.control2);
    if (back.length() > 0) {
        back.setLength(kArrowLength);
        for (double turn : {25.0, -25.0}) {
            QLineF stroke = back;
            stroke.setAngle(back.angle() + turn);
            path.moveTo(arrow.end);
            path.lineTo(stroke.p2());
        }
    }
    return path;
}

} // namespace

// With this flag Qt fills option->exposedRect, which both painters use to skip what lies outside
// it.
MapPicture::MapPicture() {
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

void MapPicture::SetMap(GameMap map) {
    // Must come before bounds_ changes, so the scene drops the old extent before the new one is
    // reported.
    prepareGeometryChange();
    map_ = std::move(map);
    arrows_.clear();
    arrows_.reserve(map_.edges.size());
    QRectF bounds;
    for (const MapEdge& edge : map_.edges) {
        // Edge ends are indexes into map_.nodes, read unchecked.
        const MapNode& from = map_.nodes[static_cast<size_t>(edge.from)];
        const MapNode& to = map_.nodes[static_cast<size_t>(edge.to)];
        arrows_.push_back(ArrowBetween(from, to, edge.from == edge.to));
        bounds = bounds.united(arrows_.back().bounds);
    }
    nodeLooks_.clear();
    nodeLooks_.reserve(map_.nodes.size());
    for (size_t i = 0; i < map_.nodes.size(); ++i) {
        nodeLooks_.push_back(LookOf(map_.nodes[i]));
        // A default QRectF is null, and uniting with it yields the other rectangle, so the first
        // arrow or box starts the bounds.
        bounds = bounds.united(Box(i));
    }
    // The old cut names belong to the old nodes, so the cache is emptied and refilled as boxes are
    // drawn.
    labels_.assign(map_.nodes.size(), QString());
    labelled_.assign(map_.nodes.size(), false);
    bounds_ = bounds.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    update();
}

// A computed node is a square with sides of the box height, which PaintDetailed draws as a circle.
// Every other node is a width by height rectangle centred on its point.
QRectF MapPicture::Box(size_t node) const {
    const MapNode& n = map_.nodes[node];
    if (n.kind == MapNodeKind::Computed) {
        return QRectF(n.x - kMapNodeHeight / 2, n.y - kMapNodeHeight / 2, kMapNodeHeight,
                      kMapNodeHeight);
    }
    return QRectF(n.x - kMapNodeWidth / 2, n.y - kMapNodeHeight / 2, kMapNodeWidth, kMapNodeHeight);
}

// A linear scan in node order, so where boxes overlap the lowest index wins; -1 when no box holds
// the point.
int MapPicture::NodeAt(QPointF point) const {
    for (size_t i = 0; i < map_.nodes.size(); ++i)
        if (Box(i).contains(point)) return static_cast<int>(i);
    return -1;
}

QString MapPicture::ToolTip(int node) const {
    // at() throws on an index outside the nodes, instead of reading past them.
    const MapNode& n = map_.nodes.at(static_cast<size_t>(node));
    QString name = ToQt(n.name);
    switch (n.kind) {
    case MapNodeKind::Missing:
        return MapWindow::tr("Локации \"%1\" нет").arg(name);
    case MapNodeKind::Computed:
        return MapWindow::tr("Переходы, цель которых вычисляется при игре");
    case MapNodeKind::Location:
        break;
    }
    if (n.start) return name + MapWindow::tr("\nНачало игры");
    if (!n.reachable) return name + MapWindow::tr("\nОт начала игры сюда не ведёт ни один переход");
    return name;
}

// The returned reference holds until SetMap reassigns labels_. Names are cut on the right to the
// box width less 10, measured with the default font.
const QString& MapPicture::Label(size_t node) {
    if (!labelled_[node]) {
        const MapNode& n = map_.nodes[node];
        QString name = n.kind == MapNodeKind::Computed ? QStringLiteral("?") : ToQt(n.name);
        labels_[node] = QFontMetrics(QFont()).elidedText(name, Qt::ElideRight,
                                                         static_cast<int>(kMapNodeWidth) - 10);
        labelled_[node] = true;
    }
    return labels_[node];
}

void MapPicture::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const QRectF& exposed = option->exposedRect;
    // The level of detail is the view's scale as applied to the item, compared against the same
    // threshold MapView::Smooth uses.
    if (option->levelOfDetailFromTransform(painter->worldTransform()) < kMapNamesFromScale) {
        PaintOutline(painter, exposed);
    } else {
        PaintDetailed(painter, exposed);
    }
}

// Zoomed out: the arrows as straight lines and the boxes as rectangles, one
// batch per look.
void MapPicture::PaintOutline(QPainter* painter, const QRectF& exposed) const {
    const QTransform world = painter->worldTransform();
    QPaintDevice* device = painter->device();
    // The exposed part in device pixels, clipped to the device so the image never exceeds the
    // screen.
    const QRect area = world.mapRect(exposed).toAlignedRect().intersected(
        QRect(0, 0, device->width(), device->height()));
    if (!area.isEmpty()) {
        // The lines go into a picture of the exposed part in the screen's
        // pixels, which is then laid under the boxes.
        const double ratio = device->devicePixelRatio();
        // The image is in physical pixels: a 300 by 200 area at ratio 2 gives a 600 by 400 image.
        QImage picture(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // Scene to image pixels: through the view, then shifted so the area's corner is the
        // origin, then scaled by the pixel ratio.
        const QTransform toPicture = world * QTransform::fromTranslate(-area.left(), -area.top()) *
                                     QTransform::fromScale(ratio, ratio);
        std::array<std::vector<QLineF>, kArrowLooks> lines;
        for (const Arrow& arrow : arrows_) {
            if (arrow.bounds.intersects(exposed)) {
                lines[static_cast<size_t>(arrow.look)].push_back(
                    toPicture.map(QLineF(arrow.start, arrow.end)));
            }
        }
        for (size_t look = 0; look < lines.size(); ++look) {
            DrawThinLines(picture, lines[look], kArrowPens[look].color().rgba(),
                          kArrowPens[look].style() == Qt::DashLine);
        }
        // With the ratio set, drawImage lays the image over the area at its logical size. The
        // identity transform puts it at device coordinates, and the world transform is restored
        // for the boxes.
        picture.setDevicePixelRatio(ratio);
        painter->setWorldTransform(QTransform());
        painter->drawImage(area.topLeft(), picture);
        painter->setWorldTransform(world);
    }
    // Boxes are grouped by look so that each look needs one pen, one brush and one drawRects call.
    std::array<std::vector<QRectF>, kNodeLooks> boxes;
    for (size_t i = 0; i < map_.nodes.size(); ++i) {
        QRectF box = Box(i);
        if (box.intersects(exposed)) boxes[static_cast<size_t>(nodeLooks_[i])].push_back(box);
    }
    for (size_t look = 0; look < boxes.size(); ++look) {
        if (boxes[look].empty()) continue;
        painter->setPen(NodePen(static_cast<int>(look)));
        painter->setBrush(kNodeStyles[look].fill);
        painter->drawRects(boxes[look].data(), static_cast<int>(boxes[look].size()));
    }
}

// Read closely: the arrows' curves and heads, the boxes rounded with their
// names.
void MapPicture::PaintDetailed(QPainter* painter, const QRectF& exposed) {
    std::vector<const Arrow*> shown;
    for (const Arrow& arrow : arrows_)
        if (arrow.bounds.intersects(exposed)) shown.push_back(&arrow);
    // The caller's antialiasing is kept, turned off only while many arrows are drawn, and restored
    // before the boxes.
    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    if (shown.size() > kSmoothArrowsAtMost) painter->setRenderHint(QPainter::Antialiasing, false);
    // No brush, so the curves are stroked, not filled.
    painter->setBrush(Qt::NoBrush);
    for (const Arrow* arrow : shown) {
        painter->setPen(kArrowPens[static_cast<size_t>(arrow->look)]);
        painter->drawPath(ArrowPath(*arrow));
    }
    painter->setRenderHint(QPainter::Antialiasing, smooth);
    for (size_t i = 0; i < map_.nodes.size(); ++i) {
        QRectF box = Box(i);
        if (!box.intersects(exposed)) continue;
        const int look = nodeLooks_[i];
        painter->setPen(NodePen(look));
        painter->setBrush(kNodeStyles[static_cast<size_t>(look)].fill);
        if (look == kComputedNode) {
            painter->drawEllipse(box);
        } else {
            painter->drawRoundedRect(box, 6, 6);
        }
        // The text pen comes after the shape so the name takes the look's text colour, not its
        // outline colour.
        painter->setPen(kNodeStyles[static_cast<size_t>(look)].text);
        painter->drawText(box, Qt::AlignCenter, Label(i));
    }
}

} // namespace kiln::ui
