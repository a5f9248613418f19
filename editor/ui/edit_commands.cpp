#include "editor/ui/edit_commands.h"

#include "editor/document/game_files.h"

#include <QCoreApplication>
#include <algorithm>

namespace kiln::ui {

TextChange ChangeBetween(std::string_view before, std::string_view after) {
    size_t shorter = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    return {head, std::string(before.substr(head, before.size() - head - tail)),
            std::string(after.substr(head, after.size() - head - tail))};
}

TypingCommand::TypingCommand(GameDocument& document, const TextPlace& place, std::string text,
                             int run, QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("kiln::ui::EditCommands", "ввод текста"), parent),
      document_(document), place_(place), text_(std::move(text)), run_(run) {}

std::string TypingCommand::Made(const std::string& text) const {
    return text.substr(0, change_.start) + change_.inserted +
           text.substr(std::min(text.size(), change_.start + change_.removed.size()));
}

std::string TypingCommand::TakenBack(const std::string& text) const {
    return text.substr(0, change_.start) + change_.removed +
           text.substr(std::min(text.size(), change_.start + change_.inserted.size()));
}

void TypingCommand::redo() {
    // The change is measured when the command first runs, so that as the
    // child of a larger edit it sees the changes of the children before it.
    if (!done_) {
        change_ = ChangeBetween(document_.Text(place_), text_);
        text_ = std::string();
        done_ = true;
    }
    document_.SetText(place_, Made(document_.Text(place_)));
}

void TypingCommand::undo() {
    document_.SetText(place_, TakenBack(document_.Text(place_)));
}

bool TypingCommand::mergeWith(const QUndoCommand* other) {
    const auto* typing = static_cast<const TypingCommand*>(other);
    if (typing->place_ != place_ || typing->run_ != run_) return false;
    // The other step has run: the text holds both changes. Both taken back
    // give the text before this step, and one change spans both.
    const std::string& now = document_.Text(place_);
    change_ = ChangeBetween(TakenBack(typing->TakenBack(now)), now);
    // Typed and taken back again: the step changes nothing and goes.
    setObsolete(change_.removed == change_.inserted);
    return true;
}

AddLocationCommand::AddLocationCommand(GameDocument& document, std::string name,
                                       QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("kiln::ui::EditCommands", "создание локации"),
                   parent),
      document_(document), name_(std::move(name)) {}

void AddLocationCommand::redo() {
    // Done again after an undo, the location comes back as itself.
    std::vector<LocationId> kept;
    if (id_ != kNoLocation) kept.push_back(id_);
    id_ = document_
              .InsertLocations(static_cast<int>(document_.LocationCount()), {EmptyLocation(name_)},
                               kept)
              .front();
}

void AddLocationCommand::undo() {
    document_.RemoveLocations({id_});
}

RenameLocationCommand::RenameLocationCommand(GameDocument& document, LocationId id,
                                             std::string name, QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("kiln::ui::EditCommands", "переименование локации"),
                   parent),
      document_(document), id_(id), after_(std::move(name)) {}

void RenameLocationCommand::redo() {
    if (const Location* location = document_.Find(id_)) before_ = location->name;
    document_.SetName(id_, after_);
}

void RenameLocationCommand::undo() {
    document_.SetName(id_, before_);
}

DeleteLocationCommand::DeleteLocationCommand(GameDocument& document, LocationId id,
                                             QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("kiln::ui::EditCommands", "удаление локации"),
                   parent),
      document_(document), id_(id) {}

void DeleteLocationCommand::redo() {
    index_ = document_.IndexOf(id_);
    std::vector<Location> removed = document_.RemoveLocations({id_});
    if (!removed.empty()) removed_ = std::move(removed.front());
}

void DeleteLocationCommand::undo() {
    if (index_ == kNoIndex) return;
    document_.InsertLocations(index_, {removed_}, {id_});
}

SetLocationContentCommand::SetLocationContentCommand(GameDocument& document, LocationId id,
                                                     Location content, const QString& text,
                                                     QUndoCommand* parent)
    : QUndoCommand(text, parent), document_(document), id_(id), after_(std::move(content)) {}

void SetLocationContentCommand::redo() {
    if (const Location* location = document_.Find(id_)) before_ = *location;
    document_.SetContent(id_, after_);
}

void SetLocationContentCommand::undo() {
    document_.SetContent(id_, before_);
}

ReorderLocationsCommand::ReorderLocationsCommand(GameDocument& document,
                                                 std::vector<LocationId> order, const QString& text,
                                                 QUndoCommand* parent)
    : QUndoCommand(text, parent), document_(document), after_(std::move(order)) {}

void ReorderLocationsCommand::redo() {
    before_ = document_.Order();
    document_.SetOrder(after_);
}

void ReorderLocationsCommand::undo() {
    document_.SetOrder(before_);
}

SetActionCommand::SetActionCommand(GameDocument& document, LocationId id, int slot,
                                   LocationAction action, const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), document_(document), id_(id), slot_(slot),
      after_(std::move(action)) {}

void SetActionCommand::redo() {
    if (const Location* location = document_.Find(id_)) {
        before_ = location->actions[static_cast<size_t>(slot_)];
    }
    document_.SetAction(id_, slot_, after_);
}

void SetActionCommand::undo() {
    document_.SetAction(id_, slot_, before_);
}

DeleteActionCommand::DeleteActionCommand(GameDocument& document, LocationId id, int slot,
                                         QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("kiln::ui::EditCommands", "удаление действия"),
                   parent),
      document_(document), id_(id), slot_(slot) {}

void DeleteActionCommand::redo() {
    removed_ = document_.TakeAction(id_, slot_);
}

void DeleteActionCommand::undo() {
    document_.InsertAction(id_, slot_, removed_);
}

SwapActionsCommand::SwapActionsCommand(GameDocument& document, LocationId id, int slot,
                                       int otherSlot, QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("kiln::ui::EditCommands", "перемещение действия"),
                   parent),
      document_(document), id_(id), slot_(slot), otherSlot_(otherSlot) {}

void SwapActionsCommand::redo() {
    document_.SwapActions(id_, slot_, otherSlot_);
}

void SwapActionsCommand::undo() {
    document_.SwapActions(id_, slot_, otherSlot_);
}

MergeCommand::MergeCommand(GameDocument& document, std::vector<Location> locations,
                           std::string declarations, QUndoCommand* parent)
    : QUndoCommand(QCoreApplication::translate("kiln::ui::EditCommands", "присоединение квеста"),
                   parent),
      document_(document), locations_(std::move(locations)), added_(std::move(declarations)) {}

void MergeCommand::redo() {
    before_ = document_.Declarations();
    ids_ = document_.InsertLocations(static_cast<int>(document_.LocationCount()), locations_, ids_);
    document_.SetDeclarations(JoinDeclarations(before_, added_));
}

void MergeCommand::undo() {
    document_.RemoveLocations(ids_);
    document_.SetDeclarations(before_);
}

ReplaceDocumentCommand::ReplaceDocumentCommand(GameDocument& document, DocumentContent content,
                                               const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), document_(document), after_(std::move(content)) {}

void ReplaceDocumentCommand::redo() {
    before_ = document_.Content();
    document_.Replace(after_, Replacement::Edit);
    // The identities given the first time are kept for every redo.
    after_.ids = document_.Order();
}

void ReplaceDocumentCommand::undo() {
    document_.Replace(before_, Replacement::Edit);
}

void AddRewrites(GameDocument& document, const std::vector<Rewrite>& rewrites,
                 QUndoCommand* parent) {
    for (const Rewrite& rewrite : rewrites) {
        if (!rewrite.caption) {
            new TypingCommand(document, rewrite.place, rewrite.text, 0, parent);
            continue;
        }
        const Location* location = document.Find(rewrite.place.location);
        if (!location || rewrite.place.slot < 0 || rewrite.place.slot >= kActionSlots) continue;
        const LocationAction& action = location->actions[static_cast<size_t>(rewrite.place.slot)];
        new SetActionCommand(document, rewrite.place.location, rewrite.place.slot,
                             {rewrite.text, action.reaction}, parent->text(), parent);
    }
}

} // namespace kiln::ui
