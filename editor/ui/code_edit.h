// The multi-line text box of location windows and of the declarations window:
// plain text in the editor font, tab stops every four characters, Tab as four
// blanks when the settings ask for it, and Enter that keeps the indentation of
// the line. It tells apart the author's edits (Edited) from the window's own
// refills (SetText), so only the former reach the document.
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
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const EditorSettings& settings_;
    bool refilling_ = false;
};

// The blanks and tabs a line begins with.
QString LeadingBlanks(const QString& line);

} // namespace kiln::ui
