/*
 * Shows a picture in a top-level window and keeps it fitted there. FitPicture computes the largest
 * centred rectangle that keeps the picture's proportions, and the scaled-contents label is given
 * that rectangle when a picture is shown and on every resize. ShowPicture sizes the window to the
 * picture, centres it on the screen, then shrinks it to fit the screen.
 */
#include "player/ui/picture_window.h"

#include "qt_common/screen_fit.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QScreen>

namespace orb::ui {

// For a frame of 800×600 and a picture of 400×400: w = 600 and h = 800; 800 < 600 is false, so h =
// 600, which gives (100, 0, 600, 600). An empty picture gives an empty rectangle.
QRect FitPicture(const QSize& frame, const QSize& picture) {
    if (picture.isEmpty()) return {};
    // 64 bits: a large window times a large picture overflows an int.
    int64_t wf = frame.width();
    int64_t hf = frame.height();
    int64_t wp = picture.width();
    int64_t hp = picture.height();
    int64_t w = wp * hf / hp;
    int64_t h = hp * wf / wp;
    if (wf < w) {
        w = wf;
    } else {
        h = hf;
    }
    return QRect(static_cast<int>((wf - w) / 2), static_cast<int>((hf - h) / 2),
                 static_cast<int>(w), static_cast<int>(h));
}

PictureWindow::PictureWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), imgView_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmPic"));
    imgView_->setObjectName(QStringLiteral("imgView"));
    // Scaled contents stretch the pixmap to the label's geometry, so the size FitPicture gives is
    // the size shown.
    imgView_->setScaledContents(true);
    // Clicks on the picture go to the window's own handlers, so hiding and dragging work over the
    // picture too.
    imgView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
}

bool PictureWindow::ShowPicture(const QString& file) {
    QImageReader reader(file);
    // Applies the orientation stored in the image's metadata, so a photo taken on its side is
    // shown upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return false;
    picture_ = QPixmap::fromImage(std::move(image));
    imgView_->setPixmap(picture_);
    // The window is restored first, so that a maximised window does not ignore the resize to the
    // picture's size.
    showNormal();
    resize(picture_.size());
    if (QScreen* screen = this->screen()) {
        QRect area = screen->geometry();
        move(area.x() + (area.width() - picture_.width()) / 2,
             area.y() + (area.height() - picture_.height()) / 2);
    }
    // A picture larger than the screen is shown as large as the screen.
    qt_common::FitToScreen(*this);
    // The window may have been shrunk to fit the screen, so the picture is fitted to the window's
    // final size.
    imgView_->setGeometry(FitPicture(size(), picture_.size()));
    return true;
}

void PictureWindow::SetBackground(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

QRect PictureWindow::PictureArea() const {
    return imgView_->geometry();
}

void PictureWindow::resizeEvent(QResizeEvent*) {
    imgView_->setGeometry(FitPicture(size(), picture_.size()));
}

void PictureWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        hide();
        return;
    }
    drag_.Press(*this, *event);
}

void PictureWindow::mouseMoveEvent(QMouseEvent* event) {
    drag_.Move(*this, *event);
}

void PictureWindow::mouseReleaseEvent(QMouseEvent*) {
    drag_.Release();
}

void PictureWindow::mouseDoubleClickEvent(QMouseEvent*) {
    // Any drag is ended before the window's state changes.
    drag_.Release();
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
}

} // namespace orb::ui
