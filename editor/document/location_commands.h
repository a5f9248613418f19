// What the location and action commands ask before they change anything,
// with the name rules: location names are trimmed of blanks, action names
// taken as typed; names are unique ignoring letter case, and a clash is asked
// again until the name is unique or the answer is empty. Destroying commands
// ask Yes/No with No as the default. The windows ask through these and then
// make the change as one step of the undo history.
#pragma once

#include "editor/document/editor_frontend.h"
#include "editor/document/game_document.h"

#include <optional>
#include <string>
#include <vector>

namespace kiln {

// A name the author gave, or none when they gave up; on giving up at a clash,
// `select` is the location (index) or action (slot) whose name clashed.
struct NameAnswer {
    std::optional<std::string> name;
    int select = kNoIndex;
};

// Refuses a location beyond the most a game file holds, with a message.
NameAnswer AskNewLocationName(const GameDocument& document, EditorFrontend& frontend);
// Not for the first location (index 0).
NameAnswer AskLocationRename(const GameDocument& document, EditorFrontend& frontend, int index);
// Not for the first location.
bool ConfirmDeleteLocation(const GameDocument& document, EditorFrontend& frontend, int index);
bool ConfirmPasteLocation(const GameDocument& document, EditorFrontend& frontend, int index);
// False without a question for an empty location.
bool ConfirmClearLocation(const GameDocument& document, EditorFrontend& frontend, int index);
bool ConfirmSortLocations(EditorFrontend& frontend);

// Refuses a twenty-first action with a message.
NameAnswer AskNewActionName(const GameDocument& document, EditorFrontend& frontend, int index);
NameAnswer AskActionRename(const GameDocument& document, EditorFrontend& frontend, int index,
                           int slot);
bool ConfirmDeleteAction(const GameDocument& document, EditorFrontend& frontend, int index,
                         int slot);

// The order "Сортировать" gives: the locations behind the first one sorted by
// the characters' codes of their names (upper case before lower case, Latin
// before Cyrillic), by a selection sort as the list always sorted.
std::vector<LocationId> SortedOrder(const GameDocument& document);
// The order with two locations swapped (dragging one onto another); the
// current order when either is the first location or out of range.
std::vector<LocationId> SwappedOrder(const GameDocument& document, int index, int otherIndex);

} // namespace kiln
