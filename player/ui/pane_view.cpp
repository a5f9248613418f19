#include "player/ui/pane_view.h"

#include "gamefile/cp1251.h"

#include <QAccessible>
#include <QScrollBar>
#include <QTextCursor>

namespace orb::ui {

QString DisplayText(std::string_view cp1251) {
    // CR LF breaks lines; a CR or LF of its own does too, as no game means
    // anything else by it.
    std::string text;
    text.reserve(cp1251.size());
    for (size_t i = 0; i < cp1251.size(); ++i) {
        char c = cp1251[i];
        if (c == '\r') {
            if (i + 1 < cp1251.size() && cp1251[i + 1] == '\n') ++i;
            c = '\n';
        }
        text += c;
    }
    return QString::fromStdString(gamefile::Utf8FromCp1251(text));
}

PaneView::PaneView(QWidget* parent) : QPlainTextEdit(parent) {
    // Output only: the text can be selected and copied but there is no caret.
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTabChangesFocus(true);
}

void PaneView::Sync(const Pane& pane) {
    const std::string& text = pane.Text();
    // A CR at the end may be the first half of a CR LF still to come: it is
    // shown with the next tail.
    size_t complete = text.ends_with('\r') ? text.size() - 1 : text.size();
    bool grown = synced_ && pane.Generation() == shownGeneration_ && complete >= shownLength_;
    if (grown && complete == shownLength_) return;
    if (grown) {
        QString tail =
            DisplayText(std::string_view(text).substr(shownLength_, complete - shownLength_));
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        int position = cursor.position();
        cursor.insertText(tail);
        Announce(position, tail);
        emit Shown(tail, false);
    } else {
        QString whole = DisplayText(std::string_view(text).substr(0, complete));
        setPlainText(whole);
        Announce(0, whole);
        emit Shown(whole, true);
    }
    shownGeneration_ = pane.Generation();
    shownLength_ = complete;
    synced_ = true;
    atEnd_ = pane.CaretAtEnd();
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(atEnd_ ? bar->maximum() : bar->minimum());
}

void PaneView::Announce(int position, const QString& text) {
    if (!announces_ || text.isEmpty()) return;
    QAccessibleTextInsertEvent event(this, position, text);
    QAccessible::updateAccessibility(&event);
    emit Announced(text);
}

void PaneView::KeepItsPlace() {
    if (atEnd_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

} // namespace orb::ui
