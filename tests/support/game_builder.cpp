/*
 * Builds small in-memory games for tests from UTF-8 text: GameText turns each string into the
 * game's own encoding with CR LF line ends, and MakeGame sets the password and adds one location
 * per spec, in the order given.
 */
#include "support/game_builder.h"

#include "gamefile/cp1251.h"

namespace testing_support {
std::string GameText(const std::string& utf8) {
    std::string crlf;
    // Each LF gets a CR put before it, so "a\nb" becomes "a\r\nb" before the conversion to
    // Windows-1251.
    for (char c : utf8) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return gamefile::Cp1251FromUtf8(crlf);
}

gamefile::GameFile MakeGame(std::initializer_list<LocationSpec> locations,
                            const std::string& password) {
    gamefile::GameFile game;
    game.SetPassword(GameText(password));
    for (const LocationSpec& given : locations) {
        gamefile::Location location;
        location.name = GameText(given.name);
        location.description = GameText(given.description);
        location.visit = GameText(given.visit);
        // Actions past location.actions.size() are ignored, so a spec with extra captions never
        // grows the location's action list.
        for (size_t i = 0; i < given.actions.size() && i < location.actions.size(); ++i) {
            location.actions[i] = {GameText(given.actions[i].first),
                                   GameText(given.actions[i].second)};
        }
        game.locations.push_back(std::move(location));
    }
    return game;
}

} // namespace testing_support
