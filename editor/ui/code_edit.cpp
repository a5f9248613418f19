#include "editor/ui/code_edit.h"

#include "editor/ui/editor_settings.h"

#include <QContextMenuEvent>
#include <QTextBlock>

namespace kiln::ui {

QString LeadingBlanks(const QString& line) {
    qsizetype n = 0;
    while (n < line.size() && (line.at(n) == QLatin1Char(' ') || line.at(n) == QLatin1Char('\t')))
        ++n;
    return line.left(n);
}

CodeEdit::CodeEdit(const EditorSettings& settings, QWidget* parent)
    : QPlainTextEdit(parent), settings_(settings) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!refilling_) emit Edited(toPlainText());
    });
}

void CodeEdit::SetText(const QString& text) {
    if (text == toPlainText()) return;
    refilling_ = true;
    setPlainText(text);
    refilling_ = false;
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
