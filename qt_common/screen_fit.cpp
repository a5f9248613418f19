#include "qt_common/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qt_common {
namespace {

// Menus, tooltips and the splash place themselves.
bool IsFitted(const QWidget& widget) {
    if (!widget.isWindow()) return false;
    switch (widget.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
        return false;
    default:
        return true;
    }
}

void FitIfShown(QWidget* window) {
    if (window && window->isVisible()) FitToScreen(*window);
}

class ScreenFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (IsFitted(*widget)) {
                FitToScreen(*widget);
                // Some windows size themselves as they are shown (a message
                // box fits its text): they are fitted again after that.
                QPointer<QWidget> shown(widget);
                QMetaObject::invokeMethod(
                    widget, [shown] { FitIfShown(shown.data()); }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FitWindowsToScreen() {
    static ScreenFitter* fitter = nullptr;
    if (fitter || !qApp) return;
    fitter = new ScreenFitter(qApp);
    qApp->installEventFilter(fitter);
}

void FitToScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen() || window.isMinimized()) return;
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Before a window is first shown its frame is not known yet.
    QMargins frame = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    QSize most = area.size().shrunkBy(frame);
    // What the window's contents ask for at the least gives way to the screen.
    if (window.minimumWidth() > most.width() || window.minimumHeight() > most.height())
        window.setMinimumSize(window.minimumSize().boundedTo(most));
    QSize size = window.size().boundedTo(most);
    if (size != window.size()) window.resize(size);
    QSize outer = size.grownBy(frame);
    QPoint at = window.pos();
    at.setX(std::clamp(at.x(), area.left(),
                       std::max(area.left(), area.left() + area.width() - outer.width())));
    at.setY(std::clamp(at.y(), area.top(),
                       std::max(area.top(), area.top() + area.height() - outer.height())));
    if (at != window.pos()) window.move(at);
}

} // namespace qt_common
