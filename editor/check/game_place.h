// A place in a game's texts: where the check finds a problem and where code
// refers to a location, as the editor opens it (the location's window at the
// text and line).
#pragma once

namespace kiln {

// Which text of a location.
enum class GameField {
    Location,    // the location as a whole (its name)
    Description, // its description, with the <<...>> substitutions
    Visit,       // its on-visit code
    ActionName,  // the caption of action `slot`
    ActionCode,  // the code of action `slot`
};

struct GamePlace {
    int record = -1; // the location's index in the table; -1 for the game as a whole
    GameField field = GameField::Location;
    int slot = -1; // the action, for the action fields
    int line = 0;  // 1-based line of the text; 0 for the text as a whole
    bool operator==(const GamePlace&) const = default;
};

} // namespace kiln
