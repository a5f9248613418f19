#include "editor/document/game_document.h"

#include "editor/document/texts.h"
#include "gamefile/cp1251.h"

#include <algorithm>

namespace kiln {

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

bool HasVisibleText(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 32; });
}

int ActionCount(const Location& location) {
    int count = 0;
    while (count < kActionSlots && !location.actions[count].name.empty())
        ++count;
    return count;
}

int FindActionIndex(const Location& location, std::string_view name, int excluded) {
    int count = ActionCount(location);
    for (int i = 0; i < count; ++i) {
        if (i != excluded && gamefile::EqualsIgnoreCase(location.actions[i].name, name)) return i;
    }
    return kNoIndex;
}

std::string TrimName(std::string_view typed) {
    size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

GameDocument::GameDocument() {
    Location start;
    start.name = texts::kStartLocation;
    locations_.push_back(std::move(start));
    list_.push_back(texts::kStartLocation);
    password_ = gamefile::kNoPassword;
    std::error_code ec;
    filePath_ = std::filesystem::current_path(ec) / texts::kNewFileName;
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

void GameDocument::Replace(std::vector<Location> locations, std::string_view declarations,
                           std::string_view password, const std::filesystem::path& filePath) {
    locations_ = std::move(locations);
    list_.clear();
    for (const Location& location : locations_)
        list_.push_back(location.name);
    declarations_ = declarations;
    password_ = password;
    filePath_ = filePath;
    Notify([](DocumentObserver& o) { o.DocumentReplaced(); });
    SetModified(false);
}

void GameDocument::AppendLocations(std::vector<Location> locations, std::string_view declarations) {
    // The list is the game's order; the appended records go behind it.
    SyncTableToList();
    for (Location& location : locations) {
        list_.push_back(location.name);
        locations_.push_back(std::move(location));
    }
    if (!declarations_.empty()) declarations_ += "\r\n";
    declarations_ += declarations;
    Notify([](DocumentObserver& o) { o.DocumentReplaced(); });
    MarkModified();
}

int GameDocument::FindLocationIndex(std::string_view name, int excluded) const {
    for (size_t i = 0; i < locations_.size(); ++i) {
        if (static_cast<int>(i) == excluded) continue;
        if (gamefile::EqualsIgnoreCase(locations_[i].name, name)) return static_cast<int>(i);
    }
    return kNoIndex;
}

int GameDocument::FindRecordFrom(std::string_view name, size_t from) const {
    for (size_t i = from; i < locations_.size(); ++i) {
        if (locations_[i].name == name) return static_cast<int>(i);
    }
    for (size_t i = from; i < locations_.size(); ++i) {
        if (gamefile::EqualsIgnoreCase(locations_[i].name, name)) return static_cast<int>(i);
    }
    return kNoIndex;
}

void GameDocument::SyncTableToList() {
    // Records 0..i-1 are in place when entry i is looked for, so the search
    // starts at i; record 0 is the one left over at the end.
    for (size_t i = 1; i < list_.size() && i < locations_.size(); ++i) {
        int j = FindRecordFrom(list_[i], i);
        if (j != kNoIndex) std::swap(locations_[i], locations_[static_cast<size_t>(j)]);
    }
}

void GameDocument::AppendLocation() {
    locations_.emplace_back();
}

void GameDocument::RemoveLocation(std::string_view name) {
    int record = FindRecordFrom(name, 0);
    if (record == kNoIndex) return;
    if (static_cast<size_t>(record) + 1 != locations_.size()) {
        locations_[static_cast<size_t>(record)] = std::move(locations_.back());
    }
    locations_.pop_back();
}

int GameDocument::FindListEntry(std::string_view name) const {
    for (size_t i = 0; i < list_.size(); ++i) {
        if (gamefile::EqualsIgnoreCase(list_[i], name)) return static_cast<int>(i);
    }
    return kNoIndex;
}

bool GameDocument::ValidEntry(int entry) const {
    return entry >= 0 && static_cast<size_t>(entry) < list_.size();
}

bool GameDocument::ValidSlot(int record, int slot) const {
    return record >= 0 && static_cast<size_t>(record) < locations_.size() && slot >= 0 &&
           slot < kActionSlots;
}

int GameDocument::RecordOfEntry(int entry) const {
    if (!ValidEntry(entry)) return kNoIndex;
    const std::string& name = list_[static_cast<size_t>(entry)];
    // Table and list mostly agree (always after a sync): no search then.
    auto at = static_cast<size_t>(entry);
    if (at < locations_.size() && locations_[at].name == name) return entry;
    return FindRecordFrom(name, 0);
}

void GameDocument::SetDescription(int record, std::string_view text) {
    if (ValidSlot(record, 0)) locations_[static_cast<size_t>(record)].description = text;
}

void GameDocument::SetVisit(int record, std::string_view text) {
    if (ValidSlot(record, 0)) locations_[static_cast<size_t>(record)].visit = text;
}

void GameDocument::SetReaction(int record, int slot, std::string_view text) {
    if (ValidSlot(record, slot)) {
        locations_[static_cast<size_t>(record)].actions[static_cast<size_t>(slot)].reaction = text;
    }
}

void GameDocument::SetDeclarations(std::string_view text) {
    declarations_ = text;
}

void GameDocument::AddLocation(std::string_view name) {
    list_.emplace_back(name);
    AppendLocation();
    locations_.back().name = name;
    Notify([](DocumentObserver& o) { o.ListChanged(); });
    MarkModified();
}

bool GameDocument::RenameLocation(int entry, std::string_view newName) {
    if (entry <= 0 || !ValidEntry(entry)) return false;
    SyncTableToList();
    std::string oldName = list_[static_cast<size_t>(entry)];
    int record = RecordOfEntry(entry);
    if (record == kNoIndex) return false;
    locations_[static_cast<size_t>(record)].name = newName;
    list_[static_cast<size_t>(entry)] = newName;
    std::string renamed(newName);
    Notify([&](DocumentObserver& o) { o.LocationRenamed(oldName, renamed); });
    Notify([](DocumentObserver& o) { o.ListChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::DeleteLocation(int entry) {
    if (entry <= 0 || !ValidEntry(entry)) return false;
    std::string name = list_[static_cast<size_t>(entry)];
    RemoveLocation(name);
    list_.erase(list_.begin() + entry);
    Notify([&](DocumentObserver& o) { o.LocationRemoved(name); });
    Notify([](DocumentObserver& o) { o.ListChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::CopyLocation(int entry) {
    int record = RecordOfEntry(entry);
    if (record == kNoIndex) return false;
    const Location& location = locations_[static_cast<size_t>(record)];
    if (MeasureLocation(location).size == 0) return false;
    copied_ = location;
    return true;
}

bool GameDocument::PasteLocation(int entry) {
    int record = RecordOfEntry(entry);
    if (record == kNoIndex || !copied_) return false;
    Location& target = locations_[static_cast<size_t>(record)];
    std::string name = std::move(target.name);
    target = *copied_;
    target.name = std::move(name);
    Notify([](DocumentObserver& o) { o.LocationsChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::ClearLocation(int entry) {
    int record = RecordOfEntry(entry);
    if (record == kNoIndex) return false;
    Location& target = locations_[static_cast<size_t>(record)];
    if (MeasureLocation(target).size == 0) return false;
    Location empty;
    empty.name = std::move(target.name);
    target = std::move(empty);
    Notify([](DocumentObserver& o) { o.LocationsChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::SortList() {
    // A selection sort, as the list always sorted: each pass swaps the
    // smallest remaining entry into place. Below three entries there is
    // nothing to sort behind the first.
    if (list_.size() < 3) return false;
    for (size_t pass = 1; pass < list_.size(); ++pass) {
        size_t smallest = pass;
        for (size_t i = pass + 1; i < list_.size(); ++i) {
            if (gamefile::CompareCodePoints(list_[i], list_[smallest]) < 0) smallest = i;
        }
        std::swap(list_[pass], list_[smallest]);
    }
    Notify([](DocumentObserver& o) { o.ListChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::SwapListEntries(int source, int target) {
    if (source <= 0 || target <= 0 || !ValidEntry(source) || !ValidEntry(target)) return false;
    std::swap(list_[static_cast<size_t>(source)], list_[static_cast<size_t>(target)]);
    Notify([](DocumentObserver& o) { o.ListChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::AddAction(int record, std::string_view name) {
    if (!ValidSlot(record, 0) || name.empty()) return false;
    Location& location = locations_[static_cast<size_t>(record)];
    int slot = ActionCount(location);
    if (slot >= kActionSlots) return false;
    location.actions[static_cast<size_t>(slot)] = {std::string(name), ""};
    Notify([](DocumentObserver& o) { o.LocationsChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::RenameAction(int record, int slot, std::string_view name) {
    if (!ValidSlot(record, slot) || name.empty()) return false;
    locations_[static_cast<size_t>(record)].actions[static_cast<size_t>(slot)].name = name;
    Notify([](DocumentObserver& o) { o.LocationsChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::DeleteAction(int record, int slot) {
    if (!ValidSlot(record, slot)) return false;
    auto& actions = locations_[static_cast<size_t>(record)].actions;
    std::move(actions.begin() + slot + 1, actions.end(), actions.begin() + slot);
    actions.back() = {};
    Notify([](DocumentObserver& o) { o.LocationsChanged(); });
    MarkModified();
    return true;
}

bool GameDocument::SwapActions(int record, int slot, int otherSlot) {
    if (!ValidSlot(record, slot) || !ValidSlot(record, otherSlot)) return false;
    auto& actions = locations_[static_cast<size_t>(record)].actions;
    std::swap(actions[static_cast<size_t>(slot)], actions[static_cast<size_t>(otherSlot)]);
    Notify([](DocumentObserver& o) { o.LocationsChanged(); });
    MarkModified();
    return true;
}

void GameDocument::SetModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    Notify([modified](DocumentObserver& o) { o.ModifiedChanged(modified); });
}

} // namespace kiln
