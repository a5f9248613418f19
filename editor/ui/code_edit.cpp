#include "editor/ui/code_edit.h"

#include "editor/ui/editor_settings.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QTextBlock>
#include <algorithm>

namespace kiln::ui {
namespace {

// Runs of typing are numbered across all boxes, so that a box opened anew
// never continues the run of one closed before.
int lastTypingRun = 0;

} // namespace

bool IsHistoryKey(const QKeyEvent* event) {
    QKeyCombination keys = event->keyCombination();
    return event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
           keys == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
           keys == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
           keys == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

QString LeadingBlanks(const QString& line) {
    qsizetype n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return line.left(n);
}

CodeEdit::CodeEdit(const EditorSettings& settings, QWidget* parent)
    : QPlainTextEdit(parent), settings_(settings) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setUndoRedoEnabled(false);
    BreakTypingRun();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!refilling_) emit Edited(toPlainText());
    });
}

void CodeEdit::SetText(const QString& text) {
    if (text == toPlainText()) return;
    BreakTypingRun();
    refilling_ = true;
    setPlainText(text);
    refilling_ = false;
}

void CodeEdit::ShowChange(const QString& text) {
    QString old = toPlainText();
    if (text == old) return;
    // What the texts share at their ends is untouched; the caret goes behind
    // the part that differs.
    qsizetype shorter = std::min(old.size(), text.size());
    qsizetype head = 0;
    while (head < shorter && old.at(head) == text.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           old.at(old.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    SetText(text);
    QTextCursor cursor = textCursor();
    cursor.setPosition(static_cast<int>(text.size() - tail));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CodeEdit::BreakTypingRun() {
    run_ = ++lastTypingRun;
}

bool CodeEdit::event(QEvent* event) {
    // The box would take these keys for an undo of its own: they go to the
    // document's history instead.
    if (event->type() == QEvent::ShortcutOverride && IsHistoryKey(static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return false;
    }
    return QPlainTextEdit::event(event);
}

void CodeEdit::focusInEvent(QFocusEvent* event) {
    BreakTypingRun();
    QPlainTextEdit::focusInEvent(event);
}

void CodeEdit::focusOutEvent(QFocusEvent* event) {
    BreakTypingRun();
    QPlainTextEdit::focusOutEvent(event);
}

void CodeEdit::ApplyFont(const QFont& font) {
    setFont(font);
    setTabStopDistance(4 * QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')));
}

void CodeEdit::InsertAtCaret(const QString& text) {
    QTextCursor cursor = textCursor();
    int at = cursor.position();
    QTextCursor insert(document());
    insert.setPosition(at);
    insert.insertText(text);
    cursor.setPosition(at + static_cast<int>(text.size()));
    setTextCursor(cursor);
}

void CodeEdit::keyPressEvent(QKeyEvent* event) {
    bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (event->key() == Qt::Key_Tab && plain && settings_.replaceTabs && !isReadOnly()) {
        InsertAtCaret(QStringLiteral("    "));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain &&
        !isReadOnly()) {
        QTextCursor cursor = textCursor();
        QString line = cursor.block().text().left(cursor.positionInBlock());
        InsertAtCaret(QLatin1Char('\n') + LeadingBlanks(line));
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit EscapePressed();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CodeEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The editor's own "Текст" menu instead of the box's.
    setFocus(Qt::MouseFocusReason);
    emit TextMenuRequested(event->globalPos());
}

void CodeEdit::mouseMoveEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseMoveEvent(event);
    emit MouseOverPosition(cursorForPosition(event->position().toPoint()).position() + 1);
}

} // namespace kiln::ui
