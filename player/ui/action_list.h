// The actions list: the item under the pointer becomes the selected one (its
// caption shown as the tooltip), and any mouse button or Enter chooses the
// selected action.
#pragma once

#include "player/ui/game_list.h"

namespace orb::ui {

class ActionList : public GameList {
    Q_OBJECT
public:
    explicit ActionList(QWidget* parent = nullptr);

    // The list position under a point of the viewport, by the item height
    // from the top item; it may lie past the last item.
    int RowAt(int y) const;

signals:
    // The pointer has moved onto the action at `row`.
    void Hovered(int row);
    // A mouse button or Enter on the list: choose the selected action.
    void Chosen();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace orb::ui
