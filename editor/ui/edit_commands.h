// The steps of the editor's undo history: one QUndoCommand per kind of edit,
// each holding just what it needs to make and to take back its change of the
// document. They name locations by identity, so a step is undone on the
// location it changed whatever happened to names and order since. An edit of
// many locations at once is one step: its commands are children of one
// parent command (or pushed inside a macro), done in order and undone in
// reverse.
#pragma once

#include "editor/document/game_document.h"

#include <QUndoCommand>
#include <string>
#include <vector>

namespace kiln::ui {

// The ids by which QUndoStack offers a command to the one below to merge.
enum EditCommandId { kTypingCommandId = 1 };

// What changed in a text: from `start` on, `removed` gave way to `inserted`.
// A step keeps only this, not the whole text, so a long history of typing in
// long texts stays small.
struct TextChange {
    size_t start = 0;
    std::string removed;
    std::string inserted;
};

// The change that turns `before` into `after`: what lies between their
// common beginning and their common end.
TextChange ChangeBetween(std::string_view before, std::string_view after);

// A text typed, cut, pasted or deleted in one box (or set by a larger edit).
// Consecutive typing into one place in one run of typing merges into one
// step; `run` 0 never merges.
class TypingCommand : public QUndoCommand {
public:
    TypingCommand(GameDocument& document, const TextPlace& place, std::string text, int run,
                  QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;
    int id() const override { return run_ ? kTypingCommandId : -1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    // The text with the change made, or taken back.
    std::string Made(const std::string& text) const;
    std::string TakenBack(const std::string& text) const;

    GameDocument& document_;
    TextPlace place_;
    // The whole new text until the command first runs, then nothing.
    std::string text_;
    TextChange change_;
    int run_;
    bool done_ = false;
};

// "Создать..." of the location menu: a new location at the end of the list.
class AddLocationCommand : public QUndoCommand {
public:
    AddLocationCommand(GameDocument& document, std::string name, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;
    LocationId Added() const { return id_; }

private:
    GameDocument& document_;
    std::string name_;
    LocationId id_ = kNoLocation;
};

class RenameLocationCommand : public QUndoCommand {
public:
    RenameLocationCommand(GameDocument& document, LocationId id, std::string name,
                          QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    LocationId id_;
    std::string before_;
    std::string after_;
};

class DeleteLocationCommand : public QUndoCommand {
public:
    DeleteLocationCommand(GameDocument& document, LocationId id, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    LocationId id_;
    int index_ = kNoIndex;
    Location removed_;
};

// The texts and actions of a location replaced, its name kept ("Вставить",
// "Очистить").
class SetLocationContentCommand : public QUndoCommand {
public:
    SetLocationContentCommand(GameDocument& document, LocationId id, Location content,
                              const QString& text, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    LocationId id_;
    Location before_;
    Location after_;
};

// The list in a new order ("Сортировать", dragging an entry onto another).
class ReorderLocationsCommand : public QUndoCommand {
public:
    ReorderLocationsCommand(GameDocument& document, std::vector<LocationId> order,
                            const QString& text, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    std::vector<LocationId> before_;
    std::vector<LocationId> after_;
};

// One action slot given a name and code (creating and renaming an action).
class SetActionCommand : public QUndoCommand {
public:
    SetActionCommand(GameDocument& document, LocationId id, int slot, LocationAction action,
                     const QString& text, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    LocationId id_;
    int slot_;
    LocationAction before_;
    LocationAction after_;
};

class DeleteActionCommand : public QUndoCommand {
public:
    DeleteActionCommand(GameDocument& document, LocationId id, int slot,
                        QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    LocationId id_;
    int slot_;
    LocationAction removed_;
};

// Dragging an action onto another swaps the two.
class SwapActionsCommand : public QUndoCommand {
public:
    SwapActionsCommand(GameDocument& document, LocationId id, int slot, int otherSlot,
                       QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    LocationId id_;
    int slot_;
    int otherSlot_;
};

// "Присоединить квест...": locations appended and declarations joined.
class MergeCommand : public QUndoCommand {
public:
    MergeCommand(GameDocument& document, std::vector<Location> locations, std::string declarations,
                 QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    std::vector<Location> locations_;
    std::vector<LocationId> ids_;
    std::string added_;
    std::string before_;
};

// The whole document replaced by another ("Импорт"); undoing it brings back
// the game as it was, its path and password included.
class ReplaceDocumentCommand : public QUndoCommand {
public:
    ReplaceDocumentCommand(GameDocument& document, DocumentContent content, const QString& text,
                           QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    GameDocument& document_;
    DocumentContent before_;
    DocumentContent after_;
};

// A text rewritten as part of a larger edit (a rename with its references, a
// replace): a text of the document, or an action's caption.
struct Rewrite {
    TextPlace place;      // for a caption: the location and the action's slot
    bool caption = false; // the action's name rather than its code
    std::string text;
};

// Adds a child of `parent` for every rewrite, in order: the captions of a
// location's actions must come before their code, as the rewrites of a
// rename and a replace are ordered.
void AddRewrites(GameDocument& document, const std::vector<Rewrite>& rewrites,
                 QUndoCommand* parent);

} // namespace kiln::ui
