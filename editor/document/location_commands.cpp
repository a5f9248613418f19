#include "editor/document/location_commands.h"

#include "editor/document/progress.h"
#include "editor/document/texts.h"

#include <functional>

namespace kiln {
using namespace gamefile::literals;

namespace {

struct NamePrompt {
    std::string prompt;
    std::string title;
    std::string initial;
};

// The name typed into an input box; empty when the user gives none.
std::string AskName(EditorFrontend& frontend, const NamePrompt& ask, bool trim) {
    std::optional<std::string> answer = frontend.AskText(ask.prompt, ask.title, ask.initial);
    if (!answer) return {};
    return trim ? TrimName(*answer) : *answer;
}

// Asks again while `clashes` holds for the name. Returns the unique name, or
// an empty one together with the last clashing name in `clash`.
std::string AskUntilUnique(EditorFrontend& frontend, const std::string& typed, bool trim,
                           std::string (*clashPrompt)(std::string_view, std::string_view),
                           std::string_view retryPrompt,
                           const std::function<bool(std::string_view)>& clashes,
                           std::string& clash) {
    std::string name = typed;
    while (clashes(name)) {
        clash = name;
        name = AskName(frontend, {clashPrompt(name, retryPrompt), texts::kErrorTitle, name}, trim);
        if (name.empty()) return {};
    }
    return name;
}

std::string RenamePrompt(const std::string& prompt, std::string_view oldName) {
    return prompt + " " + texts::Quoted(oldName);
}

const Location* RecordAt(const GameDocument& document, int record) {
    if (record < 0 || static_cast<size_t>(record) >= document.LocationCount()) return nullptr;
    return &document.Locations()[static_cast<size_t>(record)];
}

bool Confirm(GameDocument& document, EditorFrontend& frontend, int entry, const char* verb,
             const std::string& title) {
    const std::string& name = document.List()[static_cast<size_t>(entry)];
    return frontend.AskYesNo(texts::LocationQuestion(gamefile::Cp1251FromUtf8(verb), name), title);
}

bool ValidEntry(const GameDocument& document, int entry) {
    return entry >= 0 && static_cast<size_t>(entry) < document.List().size();
}

} // namespace

CommandResult CreateLocationCommand(GameDocument& document, EditorFrontend& frontend) {
    std::string name =
        AskName(frontend, {texts::kNewLocationPrompt, texts::kNewLocationTitle, ""}, true);
    if (name.empty()) return {};
    std::string clash;
    name = AskUntilUnique(
        frontend, name, true, texts::LocationExists, texts::kLocationRenamePrompt,
        [&](std::string_view n) { return document.FindListEntry(n) != kNoIndex; }, clash);
    if (name.empty()) return {false, document.FindListEntry(clash)};
    document.AddLocation(name);
    return {true, static_cast<int>(document.List().size()) - 1};
}

CommandResult RenameLocationCommand(GameDocument& document, EditorFrontend& frontend, int entry) {
    if (entry <= 0 || !ValidEntry(document, entry)) return {};
    std::string oldName = document.List()[static_cast<size_t>(entry)];
    std::string name = AskName(
        frontend,
        {RenamePrompt(texts::kLocationRenamePrompt, oldName), texts::kLocationRenameTitle, oldName},
        true);
    if (name.empty()) return {};
    // After the sync a list entry and its record share their index.
    document.SyncTableToList();
    std::string clash;
    name = AskUntilUnique(
        frontend, name, true, texts::LocationExists, texts::kLocationRenamePrompt,
        [&](std::string_view n) { return document.FindLocationIndex(n, entry) != kNoIndex; },
        clash);
    if (name.empty()) return {false, document.FindListEntry(clash)};
    document.RenameLocation(entry, name);
    return {true, entry};
}

bool DeleteLocationCommand(GameDocument& document, EditorFrontend& frontend, int entry) {
    if (entry <= 0 || !ValidEntry(document, entry)) return false;
    if (!Confirm(document, frontend, entry, "удалить", texts::kDeleteLocationTitle)) return false;
    return document.DeleteLocation(entry);
}

bool PasteLocationCommand(GameDocument& document, EditorFrontend& frontend, int entry) {
    if (!ValidEntry(document, entry) || !document.HasCopiedLocation()) return false;
    if (!Confirm(document, frontend, entry, "заменить", texts::kPasteLocationTitle)) return false;
    return document.PasteLocation(entry);
}

bool ClearLocationCommand(GameDocument& document, EditorFrontend& frontend, int entry) {
    const Location* location = RecordAt(document, document.RecordOfEntry(entry));
    if (!location || MeasureLocation(*location).size == 0) return false;
    if (!Confirm(document, frontend, entry, "очистить", texts::kClearLocationTitle)) return false;
    return document.ClearLocation(entry);
}

CommandResult CreateActionCommand(GameDocument& document, EditorFrontend& frontend, int record) {
    const Location* location = RecordAt(document, record);
    if (!location) return {};
    if (ActionCount(*location) >= kActionSlots) {
        ReportFailure(frontend, texts::kTooManyActions);
        return {};
    }
    std::string name =
        AskName(frontend, {texts::kNewActionPrompt, texts::kNewActionTitle, ""}, false);
    if (name.empty()) return {};
    std::string clash;
    name = AskUntilUnique(
        frontend, name, false, texts::ActionExists, texts::kActionRenamePrompt,
        [&](std::string_view n) { return FindActionIndex(*location, n) != kNoIndex; }, clash);
    if (name.empty()) return {false, FindActionIndex(*location, clash)};
    document.AddAction(record, name);
    return {true, ActionCount(*location) - 1};
}

CommandResult RenameActionCommand(GameDocument& document, EditorFrontend& frontend, int record,
                                  int slot) {
    const Location* location = RecordAt(document, record);
    if (!location || slot < 0 || slot >= ActionCount(*location)) return {};
    std::string oldName = location->actions[static_cast<size_t>(slot)].name;
    std::string name = AskName(
        frontend,
        {RenamePrompt(texts::kActionRenamePrompt, oldName), texts::kActionRenameTitle, oldName},
        false);
    if (name.empty()) return {};
    std::string clash;
    name = AskUntilUnique(
        frontend, name, false, texts::ActionExists, texts::kActionRenamePrompt,
        [&](std::string_view n) { return FindActionIndex(*location, n, slot) != kNoIndex; }, clash);
    if (name.empty()) return {false, FindActionIndex(*location, clash, slot)};
    document.RenameAction(record, slot, name);
    return {true, slot};
}

} // namespace kiln
