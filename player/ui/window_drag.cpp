#include "player/ui/window_drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace orb::ui {

void WindowDrag::Press(const QWidget& window, const QMouseEvent& event) {
    pressed_ = true;
    byWindowSystem_ = false;
    pressedAt_ = event.globalPosition().toPoint();
    offset_ = pressedAt_ - window.frameGeometry().topLeft();
}

void WindowDrag::Move(QWidget& window, const QMouseEvent& event) {
    if (!pressed_ || byWindowSystem_ || event.buttons() == Qt::NoButton) return;
    QPoint at = event.globalPosition().toPoint();
    if ((at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    QWindow* handle = window.windowHandle();
    if (handle && handle->startSystemMove()) {
        byWindowSystem_ = true;
        return;
    }
    window.move(at - offset_);
}

} // namespace orb::ui
