// Moves a window by a press on its body and a drag, as a grab of its caption
// would. The window system moves it where it can (so it also works where
// programs may not place their windows); elsewhere the window follows the
// pointer itself. A press without a drag stays a click, so double clicks
// still arrive.
#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

namespace orb::ui {

class WindowDrag {
public:
    void Press(const QWidget& window, const QMouseEvent& event);
    void Move(QWidget& window, const QMouseEvent& event);
    void Release() { pressed_ = false; }

private:
    bool pressed_ = false;
    bool byWindowSystem_ = false;
    QPoint pressedAt_;
    QPoint offset_;
};

} // namespace orb::ui
