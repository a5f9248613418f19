#include "player/ui/command_line.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orb::ui {

CommandLine::CommandLine(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // completion follows our own rule
    // Typing, an entry taken from the history and a completion all change
    // the line; only ShowText does not count.
    connect(lineEdit(), &QLineEdit::textChanged, this, &CommandLine::Edited);
}

void CommandLine::ShowText(const QString& text) {
    if (currentText() == text) return;
    QSignalBlocker blocker(lineEdit());
    QSignalBlocker comboBlocker(this);
    setEditText(text);
}

void CommandLine::Submit() {
    QString typed = currentText().trimmed();
    if (typed.isEmpty()) return;
    if (findText(typed, Qt::MatchFixedString) < 0) addItem(typed);
    emit Submitted();
}

namespace {

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Keys that move, delete or only modify: nothing is completed after them.
bool CompletesNothing(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

} // namespace

// Enter acts when pressed: a release left over from closing a message box
// with Enter must not run the command once more.
void CommandLine::keyPressEvent(QKeyEvent* event) {
    if (!IsEnter(*event)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) Submit();
    event->accept();
}

void CommandLine::keyReleaseEvent(QKeyEvent* event) {
    if (IsEnter(*event)) {
        event->accept();
        return;
    }
    QComboBox::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && !CompletesNothing(event->key()) && autoInsert_) Complete();
}

// Completes the typed text with the first history entry that begins with
// it, the added part selected so that typing on replaces it.
void CommandLine::Complete() {
    QLineEdit* edit = lineEdit();
    QString typed = edit->text().trimmed();
    if (typed.isEmpty()) return;
    for (int i = 0; i < count(); ++i) {
        QString entry = itemText(i);
        if (!entry.startsWith(typed, Qt::CaseInsensitive)) continue;
        int caret = edit->cursorPosition();
        edit->setText(entry);
        if (entry.size() > typed.size()) {
            edit->setSelection(static_cast<int>(typed.size()),
                               static_cast<int>(entry.size() - typed.size()));
        } else {
            edit->setCursorPosition(caret);
        }
        return;
    }
}

} // namespace orb::ui
