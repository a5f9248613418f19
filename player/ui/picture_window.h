// The picture window "frmPic": a game's picture at its natural size, centred
// on the screen; resized, the picture keeps its proportions and is centred
// on the window's background, which has the panes' back colour. A double
// click maximises or restores the window, the right button hides it, any
// other button drags it.
#pragma once

#include "player/ui/window_drag.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace orb::ui {

// Where a picture of `picture` size is shown in a window of `frame` size:
// as large as fits with its proportions kept, centred.
QRect FitPicture(const QSize& frame, const QSize& picture);

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    explicit PictureWindow(QWidget* parent = nullptr);

    // False when the file holds no picture that can be read; the window is
    // left as it was.
    bool ShowPicture(const QString& file);
    void SetBackground(const QColor& color);

    const QPixmap& Picture() const { return picture_; }
    // The shown picture's place in the window.
    QRect PictureArea() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* imgView_;
    QPixmap picture_;
    WindowDrag drag_;
};

} // namespace orb::ui
