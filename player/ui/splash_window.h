// The splash window "frmAbout": the word "ORB" in large letters, the window
// cut to the outline of the letters.
#pragma once

#include <QPainterPath>
#include <QWidget>

namespace orb::ui {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(const QColor& color, QWidget* parent = nullptr);

    // The outline the window is cut to, in window coordinates.
    const QPainterPath& Outline() const { return outline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath outline_;
    QColor color_;
};

} // namespace orb::ui
