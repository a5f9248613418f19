// The action slots of a location. A file gives every location 20 of them, but
// most locations use a few: only the slots up to the last one in use are
// stored, so a game of tens of thousands of locations does not carry hundreds
// of thousands of empty texts. Every slot still reads as in the file: those
// past the stored ones read empty.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace gamefile {

inline constexpr int kActionSlots = 20;

struct LocationAction {
    std::string name;     // the caption; an empty caption ends the base actions
    std::string reaction; // code run when the action is chosen
    bool operator==(const LocationAction&) const = default;
    bool empty() const { return name.empty() && reaction.empty(); }
};

class ActionSlots {
public:
    ActionSlots() = default;
    // Takes the texts of all the slots given (at most kActionSlots).
    explicit ActionSlots(std::span<LocationAction> slots);

    static constexpr size_t size() { return kActionSlots; }

    // An empty action for a slot past the stored ones.
    const LocationAction& operator[](size_t slot) const;
    // Stores the slots up to this one, for writing it.
    LocationAction& operator[](size_t slot);

    // Puts an action at a slot; the later ones move down and the last slot's
    // action falls off the end.
    void Insert(size_t slot, LocationAction action);
    // Removes a slot's action; the later ones move up and the last slot
    // becomes empty.
    LocationAction Take(size_t slot);

    // Walks all kActionSlots slots, the empty ones too.
    class const_iterator {
    public:
        using value_type = LocationAction;
        using difference_type = std::ptrdiff_t;
        using reference = const LocationAction&;
        using pointer = const LocationAction*;
        using iterator_category = std::forward_iterator_tag;

        const_iterator() = default;
        const_iterator(const ActionSlots* slots, size_t at) : slots_(slots), at_(at) {}
        reference operator*() const { return (*slots_)[at_]; }
        pointer operator->() const { return &(*slots_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const ActionSlots* slots_ = nullptr;
        size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = LocationAction;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Equal when every slot reads the same.
    bool operator==(const ActionSlots& other) const;

private:
    void DropEmptyTail();

    std::vector<LocationAction> stored_;
};

} // namespace gamefile
