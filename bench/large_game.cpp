#include "large_game.h"

namespace bench {

gamefile::GameFile MakeLargeGame(int locations) {
    gamefile::GameFile game;
    game.SetPassword(gamefile::kNoPassword);
    for (int i = 0; i < locations; ++i) {
        gamefile::Location location;
        location.name = "Location " + std::to_string(i);
        for (int line = 0; line < 8; ++line) {
            location.description +=
                "A line of the description of this place, line " + std::to_string(line) + ".\r\n";
        }
        location.visit = "if visited = 0:\r\n  visited = 1\r\n  pl 'First visit'\r\nend";
        for (int a = 0; a < 6; ++a) {
            location.actions[a] = {"Action " + std::to_string(a),
                                   "pl 'You do it.'\r\ngoto 'Location " + std::to_string(a) + "'"};
        }
        game.locations.push_back(std::move(location));
    }
    return game;
}

} // namespace bench
