/*
 * Implements the game document. Locations sit in a vector kept in step with a vector of
 * identities, and new identities come from a counter that only grows, so an identity is never
 * given out twice. Each edit finds its location by identity, changes it, and then tells the
 * observers through a copy of their list. Only a fresh Replace and SetModified touch the
 * unsaved-changes flag. The constructor runs Replace, so the document holds at least one location
 * from the start.
 */
#include "editor/document/game_document.h"

#include "editor/document/texts.h"
#include "gamefile/cp1251.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace kiln {

// Actions with an empty name are skipped whole, even when their code has text. Example: a
// description of 10 bytes, an empty visit text and one action named "go" with code "x" give size
// 13, namedActions 1 and actionsWithoutCode 0.
LocationMeasure MeasureLocation(const Location& location) {
    LocationMeasure measure;
    measure.size = location.description.size() + location.visit.size();
    for (const LocationAction& action : location.actions) {
        if (action.name.empty()) continue;
        measure.size += action.name.size() + action.reaction.size();
        ++measure.namedActions;
        if (!HasVisibleText(action.reaction)) ++measure.actionsWithoutCode;
    }
    return measure;
}

// The cast to unsigned char makes bytes above 127, such as CP1251 letters, count as visible
// instead of as negative values.
bool HasVisibleText(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 32; });
}

int ActionCount(const Location& location) {
    int count = 0;
    // Counting stops at the first empty name, so named slots after a gap are not counted.
    // kActionSlots caps the count.
    while (count < kActionSlots && !location.actions[count].name.empty())
        ++count;
    return count;
}

int FindActionIndex(const Location& location, std::string_view name, int excluded) {
    int count = ActionCount(location);
    for (int i = 0; i < count; ++i) {
        // Only the listed slots below ActionCount are compared, so a named action after a gap is
        // never found.
        if (i != excluded && gamefile::EqualsIgnoreCase(location.actions[i].name, name)) return i;
    }
    return kNoIndex;
}

std::string TrimName(std::string_view typed) {
    // Only spaces are trimmed, not tabs. "  Лес " gives "Лес", and a text of nothing but spaces
    // gives an empty name.
    size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

Location EmptyLocation(std::string_view name) {
    Location location;
    location.name = name;
    return location;
}

GameDocument::GameDocument() {
    Replace(NewGameContent());
}

DocumentContent GameDocument::NewGameContent() {
    DocumentContent content;
    content.locations.push_back(EmptyLocation(texts::kStartLocation));
    std::error_code ec;
    content.filePath = std::filesystem::current_path(ec) / texts::kNewFileName;
    return content;
}

void GameDocument::AddObserver(DocumentObserver* observer) {
    observers_.push_back(observer);
}

void GameDocument::RemoveObserver(DocumentObserver* observer) {
    std::erase(observers_, observer);
}

template <typename Call>
void GameDocument::Notify(Call call) {
    // A copy, so an observer may remove itself while being told.
    std::vector<DocumentObserver*> observers = observers_;
    for (DocumentObserver* observer : observers)
        call(*observer);
}

void GameDocument::Replace(DocumentContent content, Replacement why) {
    // A game always has its first location.
    if (content.locations.empty())
        content.locations.push_back(EmptyLocation(texts::kStartLocation));
    locations_ = std::move(content.locations);
    // The given identities are used only when there is one per location. Raising lastId_ to the
    // largest of them keeps NewId from issuing any of them again.
    if (content.ids.size() == locations_.size()) {
        ids_ = std::move(content.ids);
        for (LocationId id : ids_)
            lastId_ = std::max(lastId_, id);
    } else {
        ids_.clear();
        for (size_t i = 0; i < locations_.size(); ++i)
            ids_.push_back(NewId());
    }
    declarations_ = std::move(content.declarations);
    password_ = std::move(content.password);
    filePath_ = std::move(content.filePath);
    untitled_ = content.untitled;
    // Observers hear of the replacement before the flag is cleared. An Edit replacement leaves the
    // flag as it was.
    Notify([why](DocumentObserver& o) { o.DocumentReplaced(why); });
    if (why == Replacement::Fresh) SetModified(false);
}

DocumentContent GameDocument::Content() const {
    return {locations_, ids_, declarations_, password_, filePath_, untitled_};
}

LocationId GameDocument::IdAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= ids_.size()) return kNoLocation;
    return ids_[static_cast<size_t>(index)];
}

int GameDocument::IndexOf(LocationId id) const {
    // The search is linear over ids_, so its cost grows with the number of locations.
    if (id == kNoLocation) return kNoIndex;
    auto at = std::find(ids_.begin(), ids_.end(), id);
    return at == ids_.end() ? kNoIndex : static_cast<int>(at - ids_.begin());
}

const Location* GameDocument::Find(LocationId id) const {
    int index = IndexOf(id);
    return index == kNoIndex ? nullptr : &locations_[static_cast<size_t>(index)];
}

// The pointer stays valid only until locations_ is inserted into, compacted or reordered.
Location* GameDocument::Mutable(LocationId id) {
    int index = IndexOf(id);
    return index == kNoIndex ? nullptr : &locations_[static_cast<size_t>(index)];
}

int GameDocument::FindLocationIndex(std::string_view name, int excluded) const {
    for (size_t i = 0; i < locations_.size(); ++i) {
        if (static_cast<int>(i) == excluded) continue;
        if (gamefile::EqualsIgnoreCase(locations_[i].name, name)) return static_cast<int>(i);
    }
    return kNoIndex;
}

// The ordinal counts same-named entries up to and including this one. Example: names "Лес", "лес",
// "Лес" at index 2 give count 3 and ordinal 3. Each call scans the whole list.
std::string GameDocument::EntryText(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= locations_.size()) return {};
    const std::string& name = locations_[static_cast<size_t>(index)].name;
    int ordinal = 0;
    int count = 0;
    for (size_t i = 0; i < locations_.size(); ++i) {
        if (!gamefile::EqualsIgnoreCase(locations_[i].name, name)) continue;
        ++count;
        if (static_cast<int>(i) <= index) ++ordinal;
    }
    return count == 1 ? name : texts::NumberedName(name, ordinal, count);
}

std::vector<std::string> GameDocument::EntryTexts() const {
    // Counted in one pass, so a list of thousands is built at once.
    std::vector<std::string> keys;
    // Counting by lowercased key replaces the per-entry scan of EntryText with two passes over the
    // list.
    std::unordered_map<std::string, int> counts;
    for (const Location& location : locations_) {
        keys.push_back(gamefile::LowerCase(location.name));
        ++counts[keys.back()];
    }
    std::unordered_map<std::string, int> seen;
    std::vector<std::string> shown;
    for (size_t i = 0; i < locations_.size(); ++i) {
        int count = counts[keys[i]];
        const std::string& name = locations_[i].name;
        // ++seen gives a 1-based ordinal in list order for each group of equal names.
        shown.push_back(count == 1 ? name : texts::NumberedName(name, ++seen[keys[i]], count));
    }
    return shown;
}

std::vector<LocationId> GameDocument::InsertLocations(int index, std::vector<Location> locations,
                                                      const std::vector<LocationId>& ids) {
    // An out-of-range index is clamped: -5 inserts at the front, and any index past the end
    // appends.
    auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(locations_.size())));
    std::vector<LocationId> inserted = ids;
    // The given ids are used only when there is one per location; otherwise every inserted
    // location gets a new one.
    if (inserted.size() != locations.size()) {
        inserted.clear();
        for (size_t i = 0; i < locations.size(); ++i)
            inserted.push_back(NewId());
    }
    // Raising lastId_ keeps later NewId calls above any restored identity.
    for (LocationId id : inserted)
        lastId_ = std::max(lastId_, id);
    locations_.insert(locations_.begin() + static_cast<std::ptrdiff_t>(at),
                      std::make_move_iterator(locations.begin()),
                      std::make_move_iterator(locations.end()));
    ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
    Notify([](DocumentObserver& o) { o.ListChanged(); });
    return inserted;
}

std::vector<Location> GameDocument::RemoveLocations(const std::vector<LocationId>& ids) {
    // The first location stays whatever is asked.
    std::vector<Location> removed;
    std::unordered_set<LocationId> gone;
    for (LocationId id : ids) {
        const Location* location = Find(id);
        // Unknown identities and the first location's identity are skipped. removed follows the
        // order of `ids`.
        if (!location || id == IdAt(0)) continue;
        removed.push_back(*location);
        gone.insert(id);
    }
    size_t kept = 0;
    // A single stable pass moves the kept entries forward in both vectors together, so ids_[i]
    // still names locations_[i].
    for (size_t i = 0; i < locations_.size(); ++i) {
        if (gone.contains(ids_[i])) continue;
        if (kept != i) {
            locations_[kept] = std::move(locations_[i]);
            ids_[kept] = ids_[i];
        }
        ++kept;
    }
    locations_.resize(kept);
    ids_.resize(kept);
    Notify([](DocumentObserver& o) { o.ListChanged(); });
    return removed;
}

void GameDocument::SetName(LocationId id, std::string_view name) {
    Location* location = Mutable(id);
    if (!location) return;
    location->name = name;
    Notify([](DocumentObserver& o) { o.ListChanged(); });
}

void GameDocument::SetContent(LocationId id, const Location& content) {
    Location* location = Mutable(id);
    if (!location) return;
    // The name is saved and restored around the whole-struct assignment, so `content.name` never
    // takes effect.
    std::string name = std::move(location->name);
    *location = content;
    location->name = std::move(name);
    Notify([id](DocumentObserver& o) { o.LocationChanged(id); });
}

bool GameDocument::SetOrder(const std::vector<LocationId>& order) {
    // A list of the wrong size, an empty list or a list with a different first entry is refused
    // before any state changes.
    if (order.size() != ids_.size() || order.empty() || order.front() != ids_.front()) return false;
    std::unordered_map<LocationId, size_t> position;
    for (size_t i = 0; i < ids_.size(); ++i)
        position[ids_[i]] = i;
    std::vector<Location> ordered;
    ordered.reserve(order.size());
    for (LocationId id : order) {
        auto at = position.find(id);
        if (at == position.end()) return false;
        ordered.push_back(locations_[at->second]);
        // Erasing makes a repeated identity fail the lookup. With the sizes equal and no repeats,
        // every location appears exactly once. locations_ is only assigned after the loop, so a
        // failure leaves it unchanged.
        position.erase(at); // each identity once
    }
    locations_ = std::move(ordered);
    ids_ = order;
    Notify([](DocumentObserver& o) { o.ListChanged(); });
    return true;
}

// One body serves both const and non-const documents. Text becomes const std::string for a const
// document, so every return has the same pointer type.
template <typename Document>
auto* GameDocument::TextOf(Document& document, const TextPlace& place) {
    using Text = std::conditional_t<std::is_const_v<Document>, const std::string, std::string>;
    Text* none = nullptr;
    // The declarations ignore the location and slot fields of the place.
    if (place.field == TextField::Declarations) return &document.declarations_;
    int index = document.IndexOf(place.location);
    if (index == kNoIndex) return none;
    auto& location = document.locations_[static_cast<size_t>(index)];
    switch (place.field) {
    case TextField::Description:
        return &location.description;
    case TextField::Visit:
        return &location.visit;
    case TextField::Reaction:
        if (place.slot < 0 || place.slot >= kActionSlots) return none;
        return &location.actions[static_cast<size_t>(place.slot)].reaction;
    case TextField::Declarations:
        break;
    }
    return none;
}

const std::string& GameDocument::Text(const TextPlace& place) const {
    // A static empty string keeps the returned reference valid after the call.
    static const std::string kNone;
    const std::string* text = TextOf(*this, place);
    return text ? *text : kNone;
}

void GameDocument::SetText(const TextPlace& place, std::string_view text) {
    std::string* target = TextOf(*this, place);
    if (!target) return;
    *target = text;
    Notify([&place](DocumentObserver& o) { o.TextChanged(place); });
}

LocationAction* GameDocument::MutableAction(LocationId id, int slot) {
    Location* location = Mutable(id);
    if (!location || slot < 0 || slot >= kActionSlots) return nullptr;
    return &location->actions[static_cast<size_t>(slot)];
}

void GameDocument::SetAction(LocationId id, int slot, const LocationAction& action) {
    LocationAction* target = MutableAction(id, slot);
    if (!target) return;
    *target = action;
    Notify([id](DocumentObserver& o) { o.LocationChanged(id); });
}

void GameDocument::InsertAction(LocationId id, int slot, const LocationAction& action) {
    // MutableAction is called only to check the identity and slot. Insert then shifts the whole
    // action array.
    if (!MutableAction(id, slot)) return;
    Mutable(id)->actions.Insert(static_cast<size_t>(slot), action);
    Notify([id](DocumentObserver& o) { o.LocationChanged(id); });
}

LocationAction GameDocument::TakeAction(LocationId id, int slot) {
    if (!MutableAction(id, slot)) return {};
    LocationAction taken = Mutable(id)->actions.Take(static_cast<size_t>(slot));
    Notify([id](DocumentObserver& o) { o.LocationChanged(id); });
    return taken;
}

void GameDocument::SwapActions(LocationId id, int slot, int otherSlot) {
    // Passing the same slot twice swaps it with itself but still notifies observers.
    LocationAction* first = MutableAction(id, slot);
    LocationAction* second = MutableAction(id, otherSlot);
    if (!first || !second) return;
    std::swap(*first, *second);
    Notify([id](DocumentObserver& o) { o.LocationChanged(id); });
}

bool GameDocument::CopyLocation(int index) {
    const Location* location = Find(IdAt(index));
    // The name does not count toward the measure, so a location that has only a name is refused,
    // and the earlier copy stays.
    if (!location || MeasureLocation(*location).size == 0) return false;
    copied_ = *location;
    return true;
}

void GameDocument::SetModified(bool modified) {
    // Observers hear of the flag only when its value actually changes.
    if (modified_ == modified) return;
    modified_ = modified;
    Notify([modified](DocumentObserver& o) { o.ModifiedChanged(modified); });
}

} // namespace kiln
