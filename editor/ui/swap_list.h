// A list box whose entries are reordered by dragging one onto another: the
// drop swaps the dragged (selected) entry with the one under the drop point,
// or with the last entry when dropped below it. Drops from any other list,
// even one of the same kind in another window, are ignored. The list itself
// changes nothing: it asks for the swap, and the owner decides.
#pragma once

#include <QListWidget>

class QMimeData;

namespace kiln::ui {

class SwapList : public QListWidget {
    Q_OBJECT
public:
    explicit SwapList(QWidget* parent = nullptr);

    // The row under a point of the viewport; past the last entry, kNoRow.
    int RowAt(int y) const;
    // What a drag from this list carries.
    QMimeData* DragData() const;

    static constexpr int kNoRow = -1;

signals:
    void SwapRequested(int source, int target);
    // Enter or a double click on an entry.
    void Activated();
    void ContextRequested(const QPoint& globalPos);
    void DeleteReleased();
    void EscapePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool FromHere(const QMimeData* carried) const;

    QPoint pressedAt_;
    bool pressed_ = false;
};

} // namespace kiln::ui
