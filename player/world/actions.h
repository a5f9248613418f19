// The actions offered to the player: captions in list order, each with the
// code that runs when it is chosen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

struct World;
struct PreparedStatement;

// As many actions as a location has base-action slots.
inline constexpr int kMaxActions = 20;

struct ActionList {
    std::vector<std::string> captions;
    // The code of the action at list position k; slots past the list keep
    // whatever they last held but belong to no action.
    std::array<std::string, kMaxActions> codes;
    int selected = -1;     // the list's selected item, or -1
    uint64_t revision = 0; // changes with every change of the list

    int Count() const { return static_cast<int>(captions.size()); }
    // The first action whose caption equals `caption`, case ignored; -1.
    int Find(std::string_view caption) const;
    // Appends without looking for an equal caption (base actions).
    void Append(std::string caption, std::string code);
    void Clear();
    const std::string& SelectedCaption() const;
};

// act caption: code
void AddAction(World& world, const PreparedStatement& statement);
// delact caption
void DeleteAction(World& world, const PreparedStatement& statement);

} // namespace orb
