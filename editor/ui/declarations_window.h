// "Функции и процедуры пользователя" (frmUsrDecl): the game's declarations
// in one text box filling the window, written into the document as typed.
#pragma once

#include "editor/document/game_document.h"

#include <QWidget>

namespace kiln::ui {

class CodeEdit;
struct EditorSettings;

class DeclarationsWindow : public QWidget, public DocumentObserver {
    Q_OBJECT
public:
    DeclarationsWindow(GameDocument& document, const EditorSettings& settings,
                       QWidget* parent = nullptr);
    ~DeclarationsWindow() override;

    CodeEdit* Box() const { return txtMain_; }
    // The declarations and the font from the document and the settings.
    void Reload();

    void DocumentReplaced() override { Reload(); }

signals:
    void TextMenuRequested(const QPoint& globalPos);
    void EscapePressed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GameDocument& document_;
    const EditorSettings& settings_;
    CodeEdit* txtMain_;
};

} // namespace kiln::ui
