// The picture window "frmPic": a game's picture at its natural size, centred
// on the screen; resized, the picture keeps its proportions. A double click
// maximises or restores it, the right button hides it.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace orb::ui {

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    explicit PictureWindow(QWidget* parent = nullptr);

    // False when the file holds no picture Qt can read.
    bool ShowPicture(const QString& file);
    void SetBackground(const QColor& color);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* imgView_;
    QPixmap picture_;
};

} // namespace orb::ui
