// The game as orb-text shows it on a terminal and in a replay's transcript:
// the panes' new text, then the numbered actions and the objects when they
// have changed.
#pragma once

#include "player/world/world.h"

#include <cstdint>
#include <ostream>
#include <string_view>

namespace orb {

// Shows what changed in the engine's state since the last time.
class Screen {
public:
    Screen(const World& world, std::ostream& out) : world_(world), out_(out) {}

    void Show(bool everything);

private:
    struct Shown {
        uint64_t generation = ~0ull;
        size_t length = 0;
    };

    void ShowPane(const Pane& pane, Shown& shown, bool everything, std::string_view margin);
    void ShowLists();

    const World& world_;
    std::ostream& out_;
    Shown main_;
    Shown extra_;
    uint64_t actionsRevision_ = ~0ull;
    uint64_t objectsRevision_ = ~0ull;
};

} // namespace orb
