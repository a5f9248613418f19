// Small games for tests, written with the project's own writer.
#pragma once

#include "gamefile/game_file.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// One location given in UTF-8; actions as caption/code pairs.
struct LocationSpec {
    std::string name;
    std::string description;
    std::string visit;
    std::vector<std::pair<std::string, std::string>> actions = {};
};

// A UTF-8 text as the game holds it: Windows-1251, "\n" turned into CR LF.
std::string GameText(const std::string& utf8);

// A game of the given locations, texts converted to Windows-1251, "\n" in the
// texts turned into CR LF.
gamefile::GameFile MakeGame(std::initializer_list<LocationSpec> locations,
                            const std::string& password = "No");

} // namespace testing_support
