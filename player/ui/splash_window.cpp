#include "player/ui/splash_window.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

namespace orb::ui {

SplashWindow::SplashWindow(const QColor& color, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      color_(color) {
    setObjectName(QStringLiteral("frmAbout"));
    QFont font(QStringLiteral("Comic Sans MS"), 60);
    font.setBold(true);
    const QString text = QStringLiteral("ORB");
    QFontMetrics metrics(font);
    QSize size(metrics.horizontalAdvance(text), metrics.height());
    outline_.addText(0, metrics.ascent(), font, text);
    setFixedSize(size);

    // The window is exactly the shape of the letters.
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(outline_, Qt::color1);
    painter.end();
    setMask(mask);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, color_.lighter(150));
    gradient.setColorAt(1, color_.darker(200));
    painter.fillRect(rect(), gradient);
    painter.setPen(QPen(color_.darker(300), 2));
    painter.drawPath(outline_);
}

} // namespace orb::ui
