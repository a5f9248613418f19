// A readable listing of a game's location table, for authors.
#pragma once

#include "player/runtime/engine.h"

#include <ostream>

namespace orb {

// Prints the game's header and every location with its description, on-visit
// code and actions, in UTF-8.
void DumpGame(const LoadedGame& game, std::ostream& out);

} // namespace orb
