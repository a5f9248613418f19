// One statement line: comments, "&" chains and every statement.
#pragma once

#include "player/world/executor.h"

#include <string_view>

namespace orb {

struct World;
struct PreparedLine;

// Runs a statement line with the jump label and exit flag of the running code.
void RunStatement(World& world, std::string_view text, Flow& flow);
void RunStatement(World& world, const PreparedLine& line, Flow& flow);

// The refresh step of the game's styling: FNAME, FSIZE, FCOLOR and BCOLOR
// over the user's settings.
void ApplyStyling(World& world);

} // namespace orb
