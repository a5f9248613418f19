#include "player/ui/picture_window.h"

#include <QMouseEvent>
#include <QScreen>

namespace orb::ui {

PictureWindow::PictureWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), imgView_(new QLabel(this)) {
    setObjectName(QStringLiteral("frmPic"));
    imgView_->setObjectName(QStringLiteral("imgView"));
    imgView_->setScaledContents(true);
    imgView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
}

bool PictureWindow::ShowPicture(const QString& file) {
    QPixmap picture(file);
    if (picture.isNull()) return false;
    picture_ = picture;
    imgView_->setPixmap(picture_);
    showNormal();
    resize(picture_.size());
    if (QScreen* screen = this->screen()) {
        QRect area = screen->geometry();
        move((area.width() - picture_.width()) / 2, (area.height() - picture_.height()) / 2);
    }
    return true;
}

void PictureWindow::SetBackground(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
}

void PictureWindow::resizeEvent(QResizeEvent*) {
    if (picture_.isNull()) return;
    int wf = width();
    int hf = height();
    int wp = picture_.width();
    int hp = picture_.height();
    int w = wp * hf / hp;
    int h = hp * wf / wp;
    if (wf < w) {
        w = wf;
    } else {
        h = hf;
    }
    imgView_->setGeometry((wf - w) / 2, (hf - h) / 2, w, h);
}

void PictureWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) hide();
}

void PictureWindow::mouseDoubleClickEvent(QMouseEvent*) {
    if (isMaximized()) {
        showNormal();
    } else {
        showMaximized();
    }
}

} // namespace orb::ui
