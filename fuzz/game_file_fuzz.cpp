// Any bytes given to the game file reader either parse into a table whose
// every location has all its fields, or fail cleanly.
#include "gamefile/game_file.h"
#include "gamefile/version.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    gamefile::GameFileResult result = gamefile::ParseGameFile(bytes);
    if (result.game) {
        if (result.game->locations.empty()) std::abort();
        // What was read must write back into a file that reads again, with
        // every location in its place, and writes out the same once more.
        std::string again = gamefile::SerializeGameFile(*result.game, gamefile::kVersionText);
        gamefile::GameFileResult reread = gamefile::ParseGameFile(again);
        if (!reread.game || reread.game->locations.size() != result.game->locations.size() ||
            gamefile::SerializeGameFile(*reread.game, gamefile::kVersionText) != again) {
            std::abort();
        }
    } else if (result.error == gamefile::GameFileError::None) {
        std::abort();
    }
    return 0;
}
