// orb-text's interactive play on a terminal.
#pragma once

#include "player/text/json_session.h"

#include <string>
#include <string_view>

namespace orb {

// Plays the game reading the player's lines from standard input; returns the
// process's exit status.
int RunInteractive(std::string_view gamePath, const SessionOptions& options);

} // namespace orb
