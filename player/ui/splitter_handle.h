// A handle of the main window's splits: dragging it with the left button
// reports where the pointer is; the window decides whether to follow.
#pragma once

#include <QWidget>

namespace orb::ui {

class SplitterHandle : public QWidget {
    Q_OBJECT
public:
    SplitterHandle(Qt::Orientations directions, QWidget* parent);

    Qt::Orientations Directions() const { return directions_; }

signals:
    void Dragged(const QPoint& globalPosition);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Qt::Orientations directions_;
};

} // namespace orb::ui
