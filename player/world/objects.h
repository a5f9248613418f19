// The inventory: the objects the player carries, in the order they were
// added, duplicates allowed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

struct World;
struct PreparedStatement;

struct ObjectList {
    std::vector<std::string> items;
    int selected = -1;     // the selected object, or -1
    uint64_t revision = 0; // changes with every change of the list

    int Count() const { return static_cast<int>(items.size()); }
    // The first object equal to `name`, case ignored; -1.
    int Find(std::string_view name) const;
    void Add(std::string name);
    void RemoveAt(int index);
    void Clear();
    void Select(int index); // -1 for none
    const std::string& SelectedName() const;
};

// addobj name
void InsertObject(World& world, const PreparedStatement& statement);
// delobj name
void RemoveObject(World& world, const PreparedStatement& statement);

} // namespace orb
