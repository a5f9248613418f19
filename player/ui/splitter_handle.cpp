#include "player/ui/splitter_handle.h"

#include <QMouseEvent>

namespace orb::ui {

SplitterHandle::SplitterHandle(Qt::Orientations directions, QWidget* parent)
    : QWidget(parent), directions_(directions) {
    if (directions == (Qt::Horizontal | Qt::Vertical)) {
        setCursor(Qt::SizeAllCursor);
    } else {
        setCursor(directions == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    }
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::LeftButton) emit Dragged(event->globalPosition().toPoint());
}

} // namespace orb::ui
