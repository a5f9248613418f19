// The numbers by which orb-text's player names actions and objects (from 1;
// 0 is no object), and what is said for one the lists do not have.
#pragma once

#include "player/world/world.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace orb {

// A number as the player types it: decimal digits with an optional minus,
// nothing else.
inline std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

inline bool ActionExists(const World& world, int number) {
    return number >= 1 && number <= world.actions.Count();
}
// 0 selects no object.
inline bool ObjectNumberExists(const World& world, int number) {
    return number >= 0 && number <= world.objects.Count();
}

// UTF-8.
inline std::string NoSuchAction(int number) {
    return "Нет действия с номером " + std::to_string(number) + ".";
}
inline std::string NoSuchObject(int number) {
    return "Нет предмета с номером " + std::to_string(number) + ".";
}

} // namespace orb
