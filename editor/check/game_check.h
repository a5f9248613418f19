// The check of a game's code that `kiln --check` prints: transfers and menu
// items that name no location, multi-line forms without their end, jumps to
// labels the code does not have, expressions that do not compile, and
// locations that nothing visibly leads to; and transfers whose target is
// computed, which renaming a location cannot update.
#pragma once

#include "editor/check/game_place.h"
#include "gamefile/game_file.h"

#include <span>
#include <string>
#include <vector>

namespace kiln {

enum class Severity {
    Error, // the player will fail here
    Note,  // worth a look, but code built at run time may make it fine
};

struct Problem {
    Severity severity = Severity::Error;
    std::string location; // the location's name
    std::string place;    // where in the location; empty for the whole location
    std::string text;
    // Where the editor shows it: the location's window at the text and line.
    GamePlace at;
};

// The problems of a game, location by location in table order. All texts are
// Windows-1251.
std::vector<Problem> CheckGame(std::span<const gamefile::Location> locations);

// One line: "<location> (<place>): ошибка: <text>", or "замечание" for notes.
std::string FormatProblem(const Problem& problem);

} // namespace kiln
