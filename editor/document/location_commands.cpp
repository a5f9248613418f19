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

const Location* LocationAt(const GameDocument& document, int index) {
    return document.Find(document.IdAt(index));
}

bool Confirm(const GameDocument& document, EditorFrontend& frontend, int index, const char* verb,
             const std::string& title) {
    // Locations of the same name are told apart as the list shows them.
    return frontend.AskYesNo(
        texts::LocationQuestion(gamefile::Cp1251FromUtf8(verb), document.EntryText(index)), title);
}

} // namespace

NameAnswer AskNewLocationName(const GameDocument& document, EditorFrontend& frontend) {
    // A game of more locations could not be read back.
    if (document.LocationCount() >= static_cast<size_t>(gamefile::kMaxLocations)) {
        ReportFailure(frontend, texts::kTooManyLocations);
        return {};
    }
    std::string name =
        AskName(frontend, {texts::kNewLocationPrompt, texts::kNewLocationTitle, ""}, true);
    if (name.empty()) return {};
    std::string clash;
    name = AskUntilUnique(
        frontend, name, true, texts::LocationExists, texts::kLocationRenamePrompt,
        [&](std::string_view n) { return document.FindLocationIndex(n) != kNoIndex; }, clash);
    if (name.empty()) return {std::nullopt, document.FindLocationIndex(clash)};
    return {name, kNoIndex};
}

NameAnswer AskLocationRename(const GameDocument& document, EditorFrontend& frontend, int index) {
    const Location* location = LocationAt(document, index);
    if (index <= 0 || !location) return {};
    std::string oldName = location->name;
    std::string name = AskName(
        frontend,
        {RenamePrompt(texts::kLocationRenamePrompt, oldName), texts::kLocationRenameTitle, oldName},
        true);
    if (name.empty()) return {};
    std::string clash;
    name = AskUntilUnique(
        frontend, name, true, texts::LocationExists, texts::kLocationRenamePrompt,
        [&](std::string_view n) { return document.FindLocationIndex(n, index) != kNoIndex; },
        clash);
    if (name.empty()) return {std::nullopt, document.FindLocationIndex(clash, index)};
    return {name, kNoIndex};
}

bool ConfirmDeleteLocation(const GameDocument& document, EditorFrontend& frontend, int index) {
    if (index <= 0 || !LocationAt(document, index)) return false;
    return Confirm(document, frontend, index, "удалить", texts::kDeleteLocationTitle);
}

bool ConfirmPasteLocation(const GameDocument& document, EditorFrontend& frontend, int index) {
    if (!LocationAt(document, index) || !document.HasCopiedLocation()) return false;
    return Confirm(document, frontend, index, "заменить", texts::kPasteLocationTitle);
}

bool ConfirmClearLocation(const GameDocument& document, EditorFrontend& frontend, int index) {
    const Location* location = LocationAt(document, index);
    if (!location || MeasureLocation(*location).size == 0) return false;
    return Confirm(document, frontend, index, "очистить", texts::kClearLocationTitle);
}

bool ConfirmSortLocations(EditorFrontend& frontend) {
    return frontend.AskYesNo(texts::kSortLocationsQuestion, texts::kSortLocationsTitle);
}

NameAnswer AskNewActionName(const GameDocument& document, EditorFrontend& frontend, int index) {
    const Location* location = LocationAt(document, index);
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
    if (name.empty()) return {std::nullopt, FindActionIndex(*location, clash)};
    return {name, kNoIndex};
}

NameAnswer AskActionRename(const GameDocument& document, EditorFrontend& frontend, int index,
                           int slot) {
    const Location* location = LocationAt(document, index);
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
    if (name.empty()) return {std::nullopt, FindActionIndex(*location, clash, slot)};
    return {name, kNoIndex};
}

bool ConfirmDeleteAction(const GameDocument& document, EditorFrontend& frontend, int index,
                         int slot) {
    const Location* location = LocationAt(document, index);
    if (!location || slot < 0 || slot >= ActionCount(*location)) return false;
    return frontend.AskYesNo(
        texts::DeleteActionQuestion(location->actions[static_cast<size_t>(slot)].name),
        texts::kDeleteActionTitle);
}

std::vector<LocationId> SortedOrder(const GameDocument& document) {
    // Each pass swaps the smallest remaining name into place; entry 0 stays.
    std::vector<LocationId> order = document.Order();
    std::vector<std::string_view> names;
    for (const Location& location : document.Locations())
        names.push_back(location.name);
    for (size_t pass = 1; pass < names.size(); ++pass) {
        size_t smallest = pass;
        for (size_t i = pass + 1; i < names.size(); ++i) {
            if (gamefile::CompareCodePoints(names[i], names[smallest]) < 0) smallest = i;
        }
        std::swap(names[pass], names[smallest]);
        std::swap(order[pass], order[smallest]);
    }
    return order;
}

std::vector<LocationId> SwappedOrder(const GameDocument& document, int index, int otherIndex) {
    std::vector<LocationId> order = document.Order();
    int count = static_cast<int>(order.size());
    if (index > 0 && otherIndex > 0 && index < count && otherIndex < count) {
        std::swap(order[static_cast<size_t>(index)], order[static_cast<size_t>(otherIndex)]);
    }
    return order;
}

} // namespace kiln
