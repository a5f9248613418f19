#include "player/world/fight.h"

#include "player/world/world.h"

#include <algorithm>
#include <limits>

namespace orb {
namespace {

FightSide ReadSide(const World& world, char side) {
    auto text = [&](const char* suffix) {
        return GetVariable(world.in, std::string("$") + side + suffix, 0).string();
    };
    auto number = [&](const char* suffix) {
        return GetVariable(world.in, std::string(1, side) + suffix, 0).integer();
    };
    return {text("NAME"),     text("HEALTHNAME"), text("HITNAME"),  text("DEFENSENAME"),
            number("HEALTH"), number("HIT"),      number("DEFENSE")};
}

int32_t Clamp(int64_t n) {
    return static_cast<int32_t>(std::clamp<int64_t>(n, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// A blow lands when a draw of 0..9 is below this.
constexpr int kLandsBelow = 5;

} // namespace

Fight::Fight(World& world)
    : world_(world), hero_(ReadSide(world, 'H')), enemy_(ReadSide(world, 'E')) {
    int32_t interval = GetVariable(world.in, "FTIMER", 0).integer();
    interval_ = interval <= 0 ? kDefaultFightInterval : interval; // no negative periods
}

void Fight::Turn() {
    world_.in.random.Reseed();
    auto blow = [&](const FightSide& attacker, FightSide& defender) {
        if (static_cast<int>(world_.in.random.Next() * 10) >= kLandsBelow) return;
        int64_t damage = int64_t{attacker.hit} - defender.defense / 2;
        defender.health = Clamp(defender.health - std::max<int64_t>(damage, 1));
    };
    blow(enemy_, hero_);
    blow(hero_, enemy_);
    hero_.health = std::max(hero_.health, 0);
    enemy_.health = std::max(enemy_.health, 0);
}

void Fight::Finish() {
    SetVariable(world_.in, "HHEALTH", Value::Integer(hero_.health));
    SetVariable(world_.in, "EHEALTH", Value::Integer(enemy_.health));
}

void RunFight(World& world) {
    Fight fight(world);
    world.frontend.RunFight(fight);
    fight.Finish();
}

} // namespace orb
