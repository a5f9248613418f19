// The drawing of the game's map: one scene item that paints every box and
// arrow itself. A game of thousands of locations would otherwise be tens of
// thousands of items, each indexed, sorted and painted on its own. The item
// draws only what lies in the exposed part of the view; zoomed out, boxes
// are plain rectangles and arrows straight lines, drawn a batch per look.
#pragma once

#include "editor/check/game_map.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

namespace kiln::ui {

// Below this scale the boxes are too small to read: they are drawn without
// their names and the arrows as straight lines.
inline constexpr double kMapNamesFromScale = 0.35;

class MapPicture : public QGraphicsItem {
public:
    MapPicture();

    // Takes the map to draw: the whole picture changes.
    void SetMap(GameMap map);
    const GameMap& Map() const { return map_; }

    // The node whose box holds `point` (in the scene), or -1.
    int NodeAt(QPointF point) const;
    // What the tip over node `node` says.
    QString ToolTip(int node) const;

    QRectF boundingRect() const override { return bounds_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override;

    // An arrow's curve: where it leaves, its two control points, where it
    // enters; the head is drawn back along the last direction.
    struct Arrow {
        QPointF start;
        QPointF control1;
        QPointF control2;
        QPointF end;
        QRectF bounds;
        int look = 0;
    };

private:
    void PaintOutline(QPainter* painter, const QRectF& exposed) const;
    void PaintDetailed(QPainter* painter, const QRectF& exposed);
    QRectF Box(size_t node) const;
    const QString& Label(size_t node);

    GameMap map_;
    std::vector<Arrow> arrows_;
    std::vector<int> nodeLooks_;
    // The boxes' names cut to fit, made when a box is first drawn closely.
    std::vector<QString> labels_;
    std::vector<bool> labelled_;
    QRectF bounds_;
};

} // namespace kiln::ui
