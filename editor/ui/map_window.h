// "Карта квеста": the game's locations as boxes with an arrow for every
// literal transfer between them, laid out from the start down. A dashed
// arrow to "?" stands for transfers whose target is computed, a red box for
// a target no location has, a grey box for a location the start does not
// lead to. Ctrl+wheel and Ctrl+plus/minus zoom, Ctrl+0 fits the whole map,
// dragging pans; a double click opens the location's window. The map follows
// the game's edits a moment after they are made.
#pragma once

#include "editor/check/game_map.h"
#include "editor/document/game_document.h"

#include <QGraphicsView>
#include <QTimer>
#include <QWidget>

class QGraphicsScene;
class QLabel;

namespace kiln::ui {

class MapPicture;

class MapView : public QGraphicsView {
    Q_OBJECT
public:
    MapView(QGraphicsScene* scene, const MapPicture* picture, QWidget* parent = nullptr);

    // Zooms by `steps` (positive: closer) around the point under the mouse.
    void Zoom(double steps);
    void FitAll();
    double Scale() const;

signals:
    void NodeActivated(int node);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The tip names the box under the mouse.
    bool viewportEvent(QEvent* event) override;

private:
    void Smooth();

    const MapPicture* picture_;
};

class MapWindow : public QWidget, public DocumentObserver {
    Q_OBJECT
public:
    MapWindow(GameDocument& document, QWidget* parent = nullptr);
    ~MapWindow() override;

    MapView* View() const { return view_; }
    QLabel* Summary() const { return lblSummary_; }
    const GameMap& Map() const;
    // Builds the map of the game as it is now.
    void Rebuild();
    // Where node `node` lies in the view's viewport.
    QPoint NodeInView(int node) const;

    void DocumentReplaced(Replacement) override { RebuildSoon(); }
    void ListChanged() override { RebuildSoon(); }
    void LocationChanged(LocationId) override { RebuildSoon(); }
    void TextChanged(const TextPlace&) override { RebuildSoon(); }

signals:
    void OpenLocation(LocationId location);

private:
    void RebuildSoon();
    void Activated(int node);

    GameDocument& document_;
    QLabel* lblSummary_;
    QGraphicsScene* scene_;
    MapPicture* picture_; // owned by the scene
    MapView* view_;
    // The identities of the locations the map was built on.
    std::vector<LocationId> ids_;
    QTimer rebuild_;
    bool fitted_ = false;
};

} // namespace kiln::ui
