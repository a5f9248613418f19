#include "player/ui/command_line.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace orb::ui {

CommandLine::CommandLine(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // completion follows our own rule
    lineEdit()->installEventFilter(this);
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

bool CommandLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit()) return QComboBox::eventFilter(watched, event);
    auto* key = dynamic_cast<QKeyEvent*>(event);
    if (!key) return QComboBox::eventFilter(watched, event);
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter acts when pressed: a release left over from closing a message
    // box with Enter must not run the command once more.
    if (enter) {
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) Submit();
        return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    }
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
        switch (key->key()) {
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
            break;
        default:
            if (autoInsert_) Complete();
        }
    }
    return QComboBox::eventFilter(watched, event);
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
