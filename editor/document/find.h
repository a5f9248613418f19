// Find across locations: the next location of the list, from a start entry
// on, whose texts contain a text, ignoring letter case.
#pragma once

#include "editor/document/game_document.h"

#include <optional>
#include <string_view>

namespace kiln {

// Where the search starts, relative to the selected list entry.
enum class FindOrigin { Selected, AfterSelected, First };

// Where a hit lies, by the precedence of the search: a hit in the
// description wins over one in the on-visit code, which wins over the first
// action that holds the text (its name before its code).
enum class FindKind { Description = 1, Visit = 2, ActionName = 3, ActionCode = 4 };

struct FindHit {
    int entry = kNoIndex; // the location's index in the list
    FindKind kind = FindKind::Description;
    int slot = kNoIndex; // the action slot for the action kinds
    size_t offset = 0;   // of the first occurrence in the field, 0-based
};

// The first location from the start entry to the end of the list (without
// wrapping round) that contains `text`; nullopt for an empty text or no hit.
// `selected` is the selected list entry, kNoIndex for none. A start beyond the
// list starts at the first entry.
std::optional<FindHit> FindText(const GameDocument& document, std::string_view text, int selected,
                                FindOrigin origin);

} // namespace kiln
