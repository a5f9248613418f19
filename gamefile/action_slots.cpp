#include "gamefile/action_slots.h"

#include <algorithm>
#include <utility>

namespace gamefile {

ActionSlots::ActionSlots(std::span<LocationAction> slots) {
    slots = slots.first(std::min(slots.size(), size()));
    size_t used = slots.size();
    while (used > 0 && slots[used - 1].empty())
        --used;
    stored_.reserve(used);
    for (size_t i = 0; i < used; ++i)
        stored_.push_back(std::move(slots[i]));
}

const LocationAction& ActionSlots::operator[](size_t slot) const {
    static const LocationAction kEmpty;
    return slot < stored_.size() ? stored_[slot] : kEmpty;
}

LocationAction& ActionSlots::operator[](size_t slot) {
    if (slot >= stored_.size()) stored_.resize(slot + 1);
    return stored_[slot];
}

void ActionSlots::Insert(size_t slot, LocationAction action) {
    if (slot >= size()) return;
    if (slot > stored_.size()) stored_.resize(slot);
    stored_.insert(stored_.begin() + static_cast<std::ptrdiff_t>(slot), std::move(action));
    if (stored_.size() > size()) stored_.resize(size());
    DropEmptyTail();
}

LocationAction ActionSlots::Take(size_t slot) {
    if (slot >= stored_.size()) return {};
    LocationAction taken = std::move(stored_[slot]);
    stored_.erase(stored_.begin() + static_cast<std::ptrdiff_t>(slot));
    DropEmptyTail();
    return taken;
}

bool ActionSlots::operator==(const ActionSlots& other) const {
    return std::equal(begin(), end(), other.begin());
}

void ActionSlots::DropEmptyTail() {
    while (!stored_.empty() && stored_.back().empty())
        stored_.pop_back();
}

} // namespace gamefile
