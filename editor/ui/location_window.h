// A location window "frmLocation": the description, the on-visit code, the
// action list and the code of the selected action of one location. The
// window is bound to its location by the location's identity, so locations
// of equal names each have a window of their own; its caption is the name as
// the list shows it. Every edit of a box goes into the document as a step of
// the undo history, and the window follows the document's changes.
#pragma once

#include "editor/document/game_document.h"

#include <QWidget>
#include <string>

class QLabel;
class QUndoStack;

namespace kiln::ui {

class CodeEdit;
class SwapList;
struct EditorSettings;

class LocationWindow : public QWidget, public DocumentObserver {
    Q_OBJECT
public:
    LocationWindow(GameDocument& document, const EditorSettings& settings, LocationId location,
                   QUndoStack& history, QWidget* parent = nullptr);
    ~LocationWindow() override;

    LocationId Id() const { return location_; }
    // The location's place in the list; kNoIndex once it is gone.
    int Index() const;
    // False once the window is on its way out (its location was removed or
    // the document replaced).
    bool IsOpen() const { return open_; }

    // Fills every control from the document, applies the font and redoes the
    // layout; the selected action stays selected where it still exists.
    void Reload();
    void DoLayout();
    // Selects an action and shows its code, as a click does.
    void SelectAction(int slot);
    int SelectedAction() const;
    int ActionCount() const;

    CodeEdit* Description() const { return txtDescription_; }
    CodeEdit* Visit() const { return txtVisit_; }
    CodeEdit* Reaction() const { return txtActionReaction_; }
    SwapList* Actions() const { return lstActions_; }
    // The focused text box of the window, if any.
    CodeEdit* ActiveBox() const;

    void DocumentReplaced(Replacement why) override;
    void ListChanged() override;
    void LocationChanged(LocationId location) override;
    void TextChanged(const TextPlace& place) override;

signals:
    void TextMenuRequested(const QPoint& globalPos);
    void ActionsMenuRequested(const QPoint& globalPos);
    void EscapePressed();
    // The mouse is over a position of a box (counted as for the caret help).
    void MouseOverPosition(CodeEdit* box, int pos);
    void ActionSelectionChanged();
    // The Delete key in the action list.
    void DeleteActionRequested();
    // An action dragged onto another.
    void SwapActionsRequested(int slot, int otherSlot);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void ConnectBox(CodeEdit* box, TextField field);
    void Typed(TextField field, const QString& text);
    void EnableReactionBox(bool enabled);
    void ShowSelectedReaction();
    void UpdateCaption();
    void Close();

    GameDocument& document_;
    const EditorSettings& settings_;
    LocationId location_;
    QUndoStack& history_;
    bool open_ = true;

    QLabel* lblDescription_ = nullptr;
    CodeEdit* txtDescription_ = nullptr;
    QLabel* lblVisit_ = nullptr;
    CodeEdit* txtVisit_ = nullptr;
    QLabel* lblActions_ = nullptr;
    SwapList* lstActions_ = nullptr;
    CodeEdit* txtActionReaction_ = nullptr;
    // The box whose typing is going into the document just now.
    const CodeEdit* typingIn_ = nullptr;
};

// The editor font of every list and text box.
QFont EditorFont(const EditorSettings& settings);

} // namespace kiln::ui
