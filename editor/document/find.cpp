#include "editor/document/find.h"

#include "gamefile/cp1251.h"

#include <algorithm>
#include <array>

namespace kiln {
namespace {

// Searches the fields of locations for a lower-cased needle, ignoring case.
// Every field is lower-cased into one buffer, reused so that a search across
// a large game allocates almost nothing.
class FieldSearch {
public:
    explicit FieldSearch(std::string_view needle) : needle_(needle) {
        for (int c = 0; c < 256; ++c)
            lower_[static_cast<size_t>(c)] = gamefile::LowerChar(static_cast<char>(c));
    }

    // The first occurrence in the field.
    std::optional<size_t> operator()(std::string_view field) {
        if (field.size() < needle_.size()) return std::nullopt;
        buffer_.resize(field.size());
        std::transform(field.begin(), field.end(), buffer_.begin(),
                       [this](char c) { return lower_[static_cast<unsigned char>(c)]; });
        size_t at = buffer_.find(needle_);
        if (at == std::string::npos) return std::nullopt;
        return at;
    }

private:
    std::string_view needle_;
    std::array<char, 256> lower_{};
    std::string buffer_;
};

std::optional<FindHit> FindInLocation(const Location& location, FieldSearch& occurrence) {
    std::optional<FindHit> hit;
    auto take = [&](std::optional<size_t> at, FindKind kind, int slot) {
        if (!at) return false;
        hit = FindHit{kNoIndex, kind, slot, *at};
        return true;
    };
    // Every slot is searched, empty names too; within the first slot that
    // holds the text its name wins over its code.
    for (int slot = 0; slot < kActionSlots; ++slot) {
        const LocationAction& action = location.actions[static_cast<size_t>(slot)];
        bool inCode = take(occurrence(action.reaction), FindKind::ActionCode, slot);
        bool inName = take(occurrence(action.name), FindKind::ActionName, slot);
        if (inCode || inName) break;
    }
    take(occurrence(location.visit), FindKind::Visit, kNoIndex);
    take(occurrence(location.description), FindKind::Description, kNoIndex);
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
    int count = static_cast<int>(document.LocationCount());
    if (start < 0 || start >= count) start = 0;

    FieldSearch search(needle);
    for (int entry = start; entry < count; ++entry) {
        std::optional<FindHit> hit =
            FindInLocation(document.Locations()[static_cast<size_t>(entry)], search);
        if (hit) {
            hit->entry = entry;
            return hit;
        }
    }
    return std::nullopt;
}

} // namespace kiln
