// The multi-line text box of location windows and of the declarations window:
// plain text in the editor font, tab stops every four characters, Tab as four
// blanks when the settings ask for it, and Enter that keeps the indentation of
// the line. It tells apart the author's edits (Edited) from the window's own
// refills (SetText), so only the former reach the document. The box keeps no
// undo of its own: its edits are steps of the document's history, and the
// keys of undo and redo go to the main window's commands. It counts runs of
// typing (broken by leaving the box, by a refill and by the text commands),
// so that the history merges the keys of one run into one step.
#pragma once

#include <QPlainTextEdit>

namespace kiln::ui {

struct EditorSettings;

class CodeEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    CodeEdit(const EditorSettings& settings, QWidget* parent = nullptr);

    // Replaces the text without telling Edited.
    void SetText(const QString& text);
    // A refill after the document changed under the box (undo, redo): the
    // caret goes to the end of what changed.
    void ShowChange(const QString& text);
    // The run of typing the next edit belongs to.
    int TypingRun() const { return run_; }
    void BreakTypingRun();
    // The caret's position plus one, as the keyword help counts.
    int HelpPosition() const { return textCursor().position() + 1; }
    void ApplyFont(const QFont& font);

    // Inserts at the caret without replacing the selection; the caret goes
    // behind the inserted text.
    void InsertAtCaret(const QString& text);

signals:
    void Edited(const QString& text);
    void TextMenuRequested(const QPoint& globalPos);
    void EscapePressed();
    // The position under the mouse, counted as HelpPosition.
    void MouseOverPosition(int pos);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const EditorSettings& settings_;
    bool refilling_ = false;
    int run_ = 0;
};

// True for the keys of undo and redo: Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y and the
// platform's own.
bool IsHistoryKey(const QKeyEvent* event);

// The blanks and tabs a line begins with.
QString LeadingBlanks(const QString& line);

} // namespace kiln::ui
