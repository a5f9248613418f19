/*
 * Draws a keyboard-focus frame over the list's viewport after the list has painted itself; the
 * focus events repaint the viewport so the frame appears and disappears with the focus.
 */
#include "player/ui/game_list.h"

#include <QPainter>

namespace orb::ui {

GameList::GameList(QWidget* parent) : QListWidget(parent) {
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void GameList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(viewport());
    const QColor colour = palette().color(QPalette::Text);
    const int w = viewport()->width();
    const int h = viewport()->height();
    const int k = kFocusFrameWidth;
    // Four strips, each k pixels thick: top, bottom, left and right.
    for (QRect edge :
         {QRect(0, 0, w, k), QRect(0, h - k, w, k), QRect(0, 0, k, h), QRect(w - k, 0, k, h)}) {
        painter.fillRect(edge, colour);
    }
}

void GameList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void GameList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

} // namespace orb::ui
