// A fight: the hero and an enemy exchange blows, one turn per tick of the
// fight window's timer, until one side's health reaches 0. The game prepares
// it in variables and reads the outcome from HHEALTH and EHEALTH.
#pragma once

#include <cstdint>
#include <string>

namespace orb {

struct World;

// Milliseconds between turns when FTIMER is 0.
inline constexpr int kDefaultFightInterval = 500;

struct FightSide {
    std::string name;
    std::string healthName;
    std::string hitName;
    std::string defenseName;
    int32_t health = 0;
    int32_t hit = 0;
    int32_t defense = 0;
};

class Fight {
public:
    // Reads the fight's variables ($HNAME, HHEALTH, ... FTIMER).
    explicit Fight(World& world);

    const FightSide& Hero() const { return hero_; }
    const FightSide& Enemy() const { return enemy_; }
    int Interval() const { return interval_; }
    // Whether, after a turn, a side's health has reached 0 ("Продолжить" is
    // enabled). The window runs at least one turn: a fight that starts at 0
    // ends after its first turn.
    bool Over() const { return hero_.health < 1 || enemy_.health < 1; }

    // One turn: the enemy's blow, then the hero's, each landing half of the
    // time and taking at least 1 point.
    void Turn();
    // "Продолжить": stores both healths into HHEALTH and EHEALTH.
    void Finish();

private:
    World& world_;
    FightSide hero_;
    FightSide enemy_;
    int interval_ = kDefaultFightInterval;
};

// The `fighting` statement: runs a fight in the front end's window.
void RunFight(World& world);

} // namespace orb
