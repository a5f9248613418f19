// A small game opened in an engine for the benchmarks: a start location, the
// location "work" whose on-visit code is the code being measured, and any
// further locations. Nothing is shown and `wait` does not sleep.
#pragma once

#include "gamefile/game_file.h"
#include "player/runtime/engine.h"
#include "player/text/scripted_frontend.h"

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

class PlayedGame {
public:
    explicit PlayedGame(const std::string& code, const std::vector<gamefile::Location>& more = {});
    ~PlayedGame();
    PlayedGame(const PlayedGame&) = delete;
    PlayedGame& operator=(const PlayedGame&) = delete;

    // Runs a statement line as the script engine's ORB.ExecStat does.
    void Run(const std::string& statement) { engine.world().ExecStat(statement); }
    void RunWork() { Run("gosub 'work'"); }

    orb::ScriptedFrontend frontend;
    orb::Engine engine;
    std::filesystem::path folder;
};

// A location of the given name and on-visit code.
gamefile::Location MakeLocation(std::string name, std::string visit);

} // namespace bench
