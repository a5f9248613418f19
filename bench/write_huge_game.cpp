// Writes the 20,000-location game of the speed targets to the file named on
// the command line, for measuring the player on it from outside.
#include "large_game.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orb_bench_huge_game FILE.gam\n";
        return 2;
    }
    return gamefile::WriteGameFile(argv[1], bench::MakeLargeGame(bench::kHugeGameLocations)) ? 0
                                                                                             : 1;
}
