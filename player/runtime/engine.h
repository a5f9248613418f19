// The player's engine: the loaded game and its running state. It has no
// window and no terminal; everything it shows or asks goes to a Frontend.
#pragma once

#include "gamefile/game_file.h"
#include "player/runtime/frontend.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orb {

// The game file as the player holds it, with the globals its reader sets.
struct LoadedGame {
    std::vector<gamefile::Location> locations;
    std::string filePath;         // the path it was opened by (native)
    std::filesystem::path folder; // every file name a game gives is taken inside it
    std::string codedPassword;    // line 1 as stored, decoded only when checked
    std::string declarations;     // the game's script declarations
};

class Engine {
public:
    explicit Engine(Frontend& frontend) : frontend_(frontend) {}

    // Reads a game file into a new location table and replaces the current
    // game only when the whole file is good. A failure is reported with the
    // player's message and changes nothing. Surrounding double quotes of a
    // command-line path are removed first.
    bool LoadGameTable(std::string_view commandLinePath);

    bool HasGame() const { return hasGame_; }
    const LoadedGame& Game() const { return game_; }

private:
    Frontend& frontend_;
    LoadedGame game_;
    bool hasGame_ = false;
};

} // namespace orb
