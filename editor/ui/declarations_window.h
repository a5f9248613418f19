// "Функции и процедуры пользователя" (frmUsrDecl): the game's declarations
// in one text box filling the window, written into the document as typed,
// each run of typing a step of the undo history.
#pragma once

#include "editor/document/game_document.h"

#include <QWidget>

class QUndoStack;

namespace kiln::ui {

class CodeEdit;
struct EditorSettings;

class DeclarationsWindow : public QWidget, public DocumentObserver {
    Q_OBJECT
public:
    DeclarationsWindow(GameDocument& document, const EditorSettings& settings, QUndoStack& history,
                       QWidget* parent = nullptr);
    ~DeclarationsWindow() override;

    CodeEdit* Box() const { return txtMain_; }
    // The declarations and the font from the document and the settings.
    void Reload();

    void DocumentReplaced(Replacement) override { Reload(); }
    void TextChanged(const TextPlace& place) override;

signals:
    void TextMenuRequested(const QPoint& globalPos);
    void EscapePressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GameDocument& document_;
    const EditorSettings& settings_;
    QUndoStack& history_;
    CodeEdit* txtMain_;
    bool typing_ = false; // the box's typing is going into the document
};

} // namespace kiln::ui
