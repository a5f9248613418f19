#include "played_game.h"

#include <unistd.h>

namespace bench {

gamefile::Location MakeLocation(std::string name, std::string visit) {
    gamefile::Location location;
    location.name = std::move(name);
    location.visit = std::move(visit);
    return location;
}

PlayedGame::PlayedGame(const std::string& code, const std::vector<gamefile::Location>& more)
    : frontend([](const orb::JsonObject&) {}), engine(frontend) {
    frontend.SetSleeping(false);
    folder = std::filesystem::temp_directory_path() / ("orb-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    gamefile::GameFile game;
    game.SetPassword(gamefile::kNoPassword);
    game.locations.push_back(MakeLocation("\xCD\xE0\xF7\xE0\xEB\xEE", "")); // the start
    game.locations.push_back(MakeLocation("work", code));
    for (const gamefile::Location& location : more)
        game.locations.push_back(location);
    gamefile::WriteGameFile(folder / "bench.gam", game);
    engine.OpenGameFile((folder / "bench.gam").string());
}

PlayedGame::~PlayedGame() {
    std::filesystem::remove_all(folder);
}

} // namespace bench
