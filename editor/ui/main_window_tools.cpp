// The main window's tools for authors: the check of the game in its dock,
// renaming a location with the references to it, the map, and opening a
// location's window at a place the tools found.
#include "editor/check/references.h"
#include "editor/document/texts.h"
#include "editor/ui/code_edit.h"
#include "editor/ui/edit_commands.h"
#include "editor/ui/location_window.h"
#include "editor/ui/main_window.h"
#include "editor/ui/map_window.h"
#include "editor/ui/qt_text.h"
#include "editor/ui/swap_list.h"

#include <QMdiArea>
#include <QMdiSubWindow>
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

// The question of a rename whose location the code names. Names in it are
// quoted as every question quotes them.
QString ReferencesQuestion(const std::string& oldName, const std::string& name,
                           ReferenceCount count, int computed) {
    QString question = MainWindow::tr("Ссылок на локацию %1 в коде квеста: %2.")
                           .arg(ToQt(texts::Quoted(oldName)))
                           .arg(count.literal);
    if (count.rewritable < count.literal) {
        question += MainWindow::tr("\nИз них разорваны переносом строки: %1, их исправьте сами.")
                        .arg(count.literal - count.rewritable);
    }
    if (computed > 0) {
        question += MainWindow::tr("\nИмён локаций, вычисляемых при игре: %1. Их не исправить, "
                                   "их показывает \"Проверить квест\".")
                        .arg(computed);
    }
    return question + MainWindow::tr("\n\nИсправить ссылки на новое название %1?")
                          .arg(ToQt(texts::Quoted(name)));
}

} // namespace

QUndoCommand* MainWindow::RenameStep(int entry, const std::string& name) {
    LocationId id = document_.IdAt(entry);
    std::vector<Reference> references = FindReferences(document_.Locations());
    ReferenceCount count = CountReferences(references, entry);
    if (count.literal == 0) return new RenameLocationCommand(document_, id, name);
    int computed = static_cast<int>(std::count_if(references.begin(), references.end(),
                                                  [](const Reference& r) { return !r.name; }));
    const std::string& oldName = document_.Locations()[static_cast<size_t>(entry)].name;
    Answer answer = frontend_->AskYesNoCancel(
        FromQt(ReferencesQuestion(oldName, name, count, computed)), texts::kLocationRenameTitle);
    if (answer == Answer::Cancel) return nullptr;
    if (answer == Answer::No) return new RenameLocationCommand(document_, id, name);
    // One step: the name and every text it is written in.
    auto* step = new QUndoCommand(tr("переименование локации со ссылками"));
    new RenameLocationCommand(document_, id, name, step);
    std::vector<Rewrite> rewrites;
    for (TextRewrite& rewrite : RenameReferences(document_.Locations(), references, entry, name)) {
        TextField field = rewrite.at.field == GameField::Description ? TextField::Description
                          : rewrite.at.field == GameField::Visit     ? TextField::Visit
                                                                     : TextField::Reaction;
        rewrites.push_back({{field, document_.IdAt(rewrite.at.record), rewrite.at.slot},
                            rewrite.at.field == GameField::ActionName,
                            std::move(rewrite.text)});
    }
    AddRewrites(document_, rewrites, step);
    return step;
}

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

MapWindow* MainWindow::ShowMap() {
    if (!map_) {
        auto* window = new MapWindow(document_);
        connect(window, &MapWindow::OpenLocation, this, [this](LocationId location) {
            ShowPlace({location, GameField::Location, -1, 0});
        });
        map_ = AddChild(window);
    }
    mdiArea_->setActiveSubWindow(map_);
    auto* window = qobject_cast<MapWindow*>(map_->widget());
    window->View()->setFocus();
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
