// What a game's code says of its locations by name: every transfer (goto,
// xgoto, gosub, menu items, the locations of $USERCOM, $COUNTER, $ONGSAVE and
// $ONGLOAD) and the other references (desc('...'), $curloc compared with a
// name), read as the player reads the code: statements cut as it cuts them,
// comments and lines it never runs left out, names found as it finds them
// (blanks around ignored, letter case too, the first of equal names). A name
// written as a quoted literal is known; one built by an expression is
// computed and can only be shown as such. The map draws the transfers;
// renaming a location rewrites the literal references to it.
#pragma once

#include "editor/check/game_place.h"
#include "gamefile/game_file.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

enum class ReferenceKind {
    Goto,
    XGoto,
    Gosub,
    MenuItem,        // "caption:location" in an array some menu statement shows
    UserCommand,     // $USERCOM
    Counter,         // $COUNTER
    OnSave,          // $ONGSAVE
    OnLoad,          // $ONGLOAD
    Description,     // desc('location')
    CurrentLocation, // $curloc = 'location' (or <>)
};

// Whether the player goes to the location, or runs its code, by it.
bool IsTransfer(ReferenceKind kind);

struct Reference {
    ReferenceKind kind = ReferenceKind::Goto;
    GamePlace at; // the text that holds it, and the line
    // A literal name as written, blanks around it kept; nullopt when computed.
    std::optional<std::string> name;
    std::string expression; // the expression of a computed name
    int target = -1;        // the location the player finds; -1 for none or computed
    // Where the quoted literal lies in its text, for rewriting it; `length`
    // is 0 where it cannot be rewritten (continued over several lines).
    size_t offset = 0;
    size_t length = 0;
};

// Every reference of the game, location by location in table order.
std::vector<Reference> FindReferences(std::span<const gamefile::Location> locations);

// A text of a location as a rename leaves it.
struct TextRewrite {
    GamePlace at; // the location, the text; the line is 0
    std::string text;
};

// The texts that change when location `record` is given the name `name`:
// every literal reference to it that can be rewritten, written with the new
// name (the blanks around the old one and a menu item's caption kept).
std::vector<TextRewrite> RenameReferences(std::span<const gamefile::Location> locations,
                                          const std::vector<Reference>& references, int record,
                                          std::string_view name);

// How many references lead to `record` by a literal name, and how many of
// them can be rewritten.
struct ReferenceCount {
    int literal = 0;
    int rewritable = 0;
};
ReferenceCount CountReferences(const std::vector<Reference>& references, int record);

} // namespace kiln
