#include "editor/ui/swap_list.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace kiln::ui {
namespace {

const QString kMimeType = QStringLiteral("application/x-kiln-list-entry");

} // namespace

SwapList::SwapList(QWidget* parent) : QListWidget(parent) {
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The drag is the list's own (mouseMoveEvent), never the view's.
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int SwapList::RowAt(int y) const {
    if (count() == 0) return kNoRow;
    QModelIndex index = indexAt(QPoint(1, y));
    if (index.isValid()) return index.row();
    QRect last = visualItemRect(item(count() - 1));
    return y >= last.bottom() ? kNoRow : 0;
}

QMimeData* SwapList::DragData() const {
    auto* carried = new QMimeData;
    carried->setData(kMimeType, QByteArray::number(reinterpret_cast<quintptr>(this)));
    return carried;
}

bool SwapList::FromHere(const QMimeData* carried) const {
    return carried && carried->hasFormat(kMimeType) &&
           carried->data(kMimeType) == QByteArray::number(reinterpret_cast<quintptr>(this));
}

void SwapList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    pressed_ = event->button() == Qt::LeftButton;
    pressedAt_ = event->position().toPoint();
}

void SwapList::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressedAt_).manhattanLength() <
            QApplication::startDragDistance()) {
        QListWidget::mouseMoveEvent(event);
        return;
    }
    pressed_ = false;
    if (currentRow() < 0) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
}

void SwapList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && currentRow() >= 0) emit Activated();
}

void SwapList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (currentRow() >= 0) emit Activated();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit EscapePressed();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void SwapList::keyReleaseEvent(QKeyEvent* event) {
    QListWidget::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) emit DeleteReleased();
}

void SwapList::contextMenuEvent(QContextMenuEvent* event) {
    emit ContextRequested(event->globalPos());
}

void SwapList::dragEnterEvent(QDragEnterEvent* event) {
    if (FromHere(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void SwapList::dragMoveEvent(QDragMoveEvent* event) {
    if (FromHere(event->mimeData())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void SwapList::dropEvent(QDropEvent* event) {
    // The list never moves entries itself: the owner swaps them.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (!FromHere(event->mimeData()) || count() == 0) return;
    int target = RowAt(event->position().toPoint().y());
    if (target == kNoRow) target = count() - 1;
    int source = currentRow();
    if (source < 0) return;
    emit SwapRequested(source, target);
}

} // namespace kiln::ui
