#include "player/ui/action_list.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace orb::ui {

ActionList::ActionList(QWidget* parent) : GameList(parent) {
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int ActionList::RowAt(int y) const {
    int top = 0;
    if (QListWidgetItem* first = itemAt(QPoint(1, 1))) top = row(first);
    int height = count() > 0 ? sizeHintForRow(0) : 0;
    if (height <= 0) return top;
    return top + y / height;
}

void ActionList::mouseMoveEvent(QMouseEvent* event) {
    QListWidget::mouseMoveEvent(event);
    int row = RowAt(static_cast<int>(event->position().y()));
    if (row >= 0 && row < count()) {
        setCurrentRow(row);
        setToolTip(item(row)->text());
        emit Hovered(row);
    } else {
        setToolTip({});
    }
}

void ActionList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    emit Chosen();
}

void ActionList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit Chosen();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace orb::ui
