#include "player/world/locations.h"

#include "gamefile/cp1251.h"
#include "player/language/evaluator.h"
#include "player/language/scanning.h"
#include "player/world/executor.h"
#include "player/world/world.h"

namespace orb {
namespace {

// A caption or description with its <<...>> parts filled in; a failure is
// reported and gives the empty text.
std::string Substituted(World& world, std::string_view text) {
    return Reporting(world.in, std::string(),
                     [&] { return SubstituteExpressions(world.in, text); });
}

} // namespace

int FindLocation(const World& world, std::string_view name) {
    auto it = world.game.index.find(gamefile::LowerCase(TrimWhite(name)));
    return it == world.game.index.end() ? -1 : it->second;
}

void EnterLocation(World& world, bool showDescription) {
    world.actions.Clear();
    int i = FindLocation(world, world.curLocName);
    if (i < 0) {
        world.ReportScriptError(kErrNoLocation);
        return;
    }
    // Copies: the location's own code may replace the whole table.
    const gamefile::Location location = world.game.locations[static_cast<size_t>(i)];
    if (showDescription) world.mainPane.Replace(Substituted(world, location.description));
    for (const gamefile::LocationAction& slot : location.actions) {
        std::string caption = Substituted(world, slot.name);
        if (caption.empty()) break;
        world.actions.Append(std::move(caption), slot.reaction);
    }
    RunCode(world, location.visit);
}

} // namespace orb
