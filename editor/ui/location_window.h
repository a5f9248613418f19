// A location window "frmLocation": the description, the on-visit code, the
// action list and the code of the selected action of one location. The
// window is bound to its location by its caption, the location's name; every
// edit of a box goes into the document at once, and the window reloads
// itself when the document tells it that locations changed.
#pragma once

#include "editor/document/game_document.h"

#include <QWidget>
#include <string>

class QLabel;

namespace kiln::ui {

class CodeEdit;
class SwapList;
struct EditorSettings;

class LocationWindow : public QWidget, public DocumentObserver {
    Q_OBJECT
public:
    LocationWindow(GameDocument& document, const EditorSettings& settings, std::string name,
                   QWidget* parent = nullptr);
    ~LocationWindow() override;

    // The location's name in Windows-1251: the window's caption.
    const std::string& Name() const { return name_; }
    // The location's record, found by the caption; kNoIndex when it is gone.
    int Record() const;
    // False once the window is on its way out (its location was removed or
    // the document replaced).
    bool IsOpen() const { return open_; }

    // Fills every control from the document, applies the font and redoes the
    // layout; the first action is selected.
    void Reload();
    void DoLayout();
    // Selects an action and shows its code, as a click does.
    void SelectAction(int slot);
    int SelectedAction() const;
    int ActionCount() const;
    // Deletes the selected action, without a question.
    void DeleteSelectedAction();

    CodeEdit* Description() const { return txtDescription_; }
    CodeEdit* Visit() const { return txtVisit_; }
    CodeEdit* Reaction() const { return txtActionReaction_; }
    SwapList* Actions() const { return lstActions_; }
    // The focused text box of the window, if any.
    CodeEdit* ActiveBox() const;

    void LocationsChanged() override;
    void LocationRenamed(const std::string& oldName, const std::string& newName) override;
    void LocationRemoved(const std::string& name) override;
    void DocumentReplaced() override;

signals:
    void TextMenuRequested(const QPoint& globalPos);
    void ActionsMenuRequested(const QPoint& globalPos);
    void EscapePressed();
    // The mouse is over a position of a box (counted as for the caret help).
    void MouseOverPosition(CodeEdit* box, int pos);
    void ActionSelectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void ConnectBox(CodeEdit* box);
    void EnableReactionBox(bool enabled);
    void ShowSelectedReaction();
    void Close();

    GameDocument& document_;
    const EditorSettings& settings_;
    std::string name_;
    bool open_ = true;

    QLabel* lblDescription_ = nullptr;
    CodeEdit* txtDescription_ = nullptr;
    QLabel* lblVisit_ = nullptr;
    CodeEdit* txtVisit_ = nullptr;
    QLabel* lblActions_ = nullptr;
    SwapList* lstActions_ = nullptr;
    CodeEdit* txtActionReaction_ = nullptr;
};

// The editor font of every list and text box.
QFont EditorFont(const EditorSettings& settings);

} // namespace kiln::ui
