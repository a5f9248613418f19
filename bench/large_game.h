// The large game the benchmarks work on: 5,000 locations with multi-line
// texts and six actions each.
#pragma once

#include "gamefile/game_file.h"

namespace bench {

inline constexpr int kLargeGameLocations = 5000;

gamefile::GameFile MakeLargeGame();

} // namespace bench
