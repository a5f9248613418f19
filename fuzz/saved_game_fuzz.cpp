// Any bytes given to the saved-game reader either parse into a state that
// writes out and reads back the same, or fail cleanly.
#include "player/runtime/saved_game.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<orb::SavedState> state = orb::ParseSavedGame(bytes);
    if (!state) return 0;
    std::string written = orb::SerializeSavedGame(*state);
    std::optional<orb::SavedState> again = orb::ParseSavedGame(written);
    if (!again || orb::SerializeSavedGame(*again) != written) std::abort();
    return 0;
}
