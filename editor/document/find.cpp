#include "editor/document/find.h"

#include "gamefile/cp1251.h"

namespace kiln {
namespace {

// The first occurrence of a lower-cased needle in a field, ignoring case.
std::optional<size_t> Occurrence(std::string_view field, std::string_view needle) {
    size_t at = gamefile::LowerCase(field).find(needle);
    if (at == std::string::npos) return std::nullopt;
    return at;
}

std::optional<FindHit> FindInLocation(const Location& location, std::string_view needle) {
    std::optional<FindHit> hit;
    auto take = [&](std::optional<size_t> at, FindKind kind, int slot) {
        if (!at) return false;
        hit = FindHit{kNoIndex, kNoIndex, kind, slot, *at};
        return true;
    };
    // Every slot is searched, empty names too; within the first slot that
    // holds the text its name wins over its code.
    for (int slot = 0; slot < kActionSlots; ++slot) {
        const LocationAction& action = location.actions[static_cast<size_t>(slot)];
        bool inCode = take(Occurrence(action.reaction, needle), FindKind::ActionCode, slot);
        bool inName = take(Occurrence(action.name, needle), FindKind::ActionName, slot);
        if (inCode || inName) break;
    }
    take(Occurrence(location.visit, needle), FindKind::Visit, kNoIndex);
    take(Occurrence(location.description, needle), FindKind::Description, kNoIndex);
    return hit;
}

} // namespace

std::optional<FindHit> FindText(const GameDocument& document, std::string_view text, int selected,
                                FindOrigin origin) {
    std::string needle = gamefile::LowerCase(text);
    if (needle.empty()) return std::nullopt;
    int start = selected;
    if (origin == FindOrigin::AfterSelected) start = selected + 1;
    if (origin == FindOrigin::First) start = 0;
    int count = static_cast<int>(document.List().size());
    if (start < 0 || start >= count) start = 0;

    for (int entry = start; entry < count; ++entry) {
        int record = document.RecordOfEntry(entry);
        if (record == kNoIndex) continue;
        std::optional<FindHit> hit =
            FindInLocation(document.Locations()[static_cast<size_t>(record)], needle);
        if (hit) {
            hit->entry = entry;
            hit->record = record;
            return hit;
        }
    }
    return std::nullopt;
}

} // namespace kiln
