// The large game the benchmarks work on: 5,000 locations (or as many as
// asked) with multi-line texts and six actions each.
#pragma once

#include "gamefile/game_file.h"

namespace bench {

inline constexpr int kLargeGameLocations = 5000;
// The game of the speed targets for opening and playing.
inline constexpr int kHugeGameLocations = 20000;

gamefile::GameFile MakeLargeGame(int locations = kLargeGameLocations);

} // namespace bench
