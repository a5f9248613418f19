// The main window's tools for authors: the check of the game in its dock,
// and opening a location's window at a place the tools found.
#include "editor/ui/code_edit.h"
#include "editor/ui/location_window.h"
#include "editor/ui/main_window.h"
#include "editor/ui/swap_list.h"

#include <QTextBlock>

namespace kiln::ui {
namespace {

// Puts the caret on a line of a box (1-based; 0 keeps the caret) with the
// line selected, so the eye finds it.
void ShowLine(CodeEdit* box, int line) {
    if (line > 0) {
        QTextBlock block = box->document()->findBlockByNumber(line - 1);
        if (block.isValid()) {
            QTextCursor cursor(block);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            box->setTextCursor(cursor);
            box->ensureCursorVisible();
        }
    }
    box->setFocus();
}

} // namespace

LocationWindow* MainWindow::ShowPlace(const DocumentPlace& place) {
    int entry = document_.IndexOf(place.location);
    if (entry == kNoIndex) return nullptr;
    lstLocs_->setCurrentRow(entry);
    LocationWindow* window = OpenLocationWindow(entry);
    if (!window) return nullptr;
    switch (place.field) {
    case GameField::Location:
        break;
    case GameField::Description:
        ShowLine(window->Description(), place.line);
        break;
    case GameField::Visit:
        ShowLine(window->Visit(), place.line);
        break;
    case GameField::ActionName:
        window->SelectAction(place.slot);
        window->Actions()->setFocus();
        break;
    case GameField::ActionCode:
        window->SelectAction(place.slot);
        ShowLine(window->Reaction(), place.line);
        break;
    }
    return window;
}

void MainWindow::CheckGameNow() {
    dockCheck_->Check(document_);
    dockCheck_->show();
    dockCheck_->raise();
}

void MainWindow::CheckAfterSave() {
    if (!settings_.checkOnSave) return;
    // A clean check is no news: the dock only comes up for errors, but one
    // shown already shows the new findings.
    if (dockCheck_->Check(document_) > 0) {
        dockCheck_->show();
        dockCheck_->raise();
    }
}

} // namespace kiln::ui
