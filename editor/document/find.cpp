/*
 * Searches the game's texts through a TextMatcher. FindText walks locations from a start entry and
 * returns the first that holds a match. FindAll collects every occurrence with its 1-based line.
 * ReplaceAll groups those occurrences by text and rewrites each text once. Rank and NextHitAfter
 * order hits the way FindAll produces them, and the last two functions format a hit for the
 * results list. Nothing here changes the document: ReplaceAll returns the new texts for the caller
 * to apply.
 */
#include "editor/document/find.h"

#include "editor/document/texts.h"
#include "gamefile/cp1251.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

namespace kiln {
namespace {

using namespace gamefile::literals;

// The lower case of every byte, made once.
const std::array<char, 256>& LowerTable() {
    // A function-local static is built once on first use, so Next reads a table instead of calling
    // LowerChar for each byte.
    static const std::array<char, 256> table = [] {
        std::array<char, 256> lower{};
        for (int c = 0; c < 256; ++c)
            lower[static_cast<size_t>(c)] = gamefile::LowerChar(static_cast<char>(c));
        return lower;
    }();
    return table;
}

bool IsWholeWord(std::string_view text, size_t offset, size_t length) {
    // The text's ends count as non-word neighbours; "дом" inside "дома" fails because "а" follows
    // it.
    bool before = offset > 0 && IsWordChar(text[offset - 1]);
    bool after = offset + length < text.size() && IsWordChar(text[offset + length]);
    return !before && !after;
}

// A location's texts in the order "Начать" weighs them, each with its kind.
std::optional<FindHit> FindInLocation(const Location& location, const TextMatcher& matcher,
                                      const FindScope& scope) {
    // Each successful take overwrites hit, so the field searched last wins: the description over
    // the visit code over the action, and within a slot the name over the code.
    std::optional<FindHit> hit;
    // Only the first occurrence of each field (searched from offset 0) is kept.
    auto take = [&](bool searched, std::string_view field, FindKind kind, int slot) {
        if (!searched) return false;
        std::optional<TextMatch> match = matcher.Next(field, 0);
        if (!match) return false;
        hit = FindHit{kNoIndex, kind, slot, match->offset, match->length};
        return true;
    };
    // Every slot is searched, empty names too; within the first slot that
    // holds the text its name wins over its code.
    for (int slot = 0; slot < kActionSlots; ++slot) {
        const LocationAction& action = location.actions[static_cast<size_t>(slot)];
        bool inCode = take(scope.code, action.reaction, FindKind::ActionCode, slot);
        bool inName = take(scope.captions, action.name, FindKind::ActionName, slot);
        // The loop stops at the first slot with a match. Slots after an empty caption are still
        // searched here, unlike in FindAll.
        if (inCode || inName) break;
    }
    take(scope.code, location.visit, FindKind::Visit, kNoIndex);
    take(scope.descriptions, location.description, FindKind::Description, kNoIndex);
    return hit;
}

void FindInText(std::string_view text, const TextPlace& place, bool caption,
                const TextMatcher& matcher, std::vector<FoundText>& hits) {
    size_t from = 0;
    // Lines are counted incrementally: only the newlines between the previous match and this one
    // are added. With matches at offsets 3 and 10 and a newline at 5, the lines are 1 and 2.
    int line = 1;
    size_t counted = 0; // the line is counted up to here
    while (std::optional<TextMatch> match = matcher.Next(text, from)) {
        line += static_cast<int>(
            std::count(text.begin() + counted, text.begin() + match->offset, '\n'));
        counted = match->offset;
        // Matches never overlap; the matcher's contract rules out empty matches, so from always
        // advances.
        from = match->offset + match->length;
        hits.push_back({place, caption, line, std::move(*match)});
    }
}

// The order of the texts in the results: the location's place in the list,
// then the text within it; the declarations after every location.
std::tuple<int, int> Rank(const GameDocument& document, const FoundText& hit) {
    // The declarations rank after every location index.
    if (hit.place.field == TextField::Declarations)
        return {static_cast<int>(document.LocationCount()), 0};
    // Within a location the description is 0 and the visit is 1. Slot s gives 2+2s for its caption
    // and 3+2s for its code, so slot 1's code ranks 5, as in FindAll's order.
    int text = hit.place.field == TextField::Description ? 0
               : hit.place.field == TextField::Visit     ? 1
                                                         : 2 + 2 * hit.place.slot + !hit.caption;
    return {document.IndexOf(hit.place.location), text};
}

const std::string& TextOf(const GameDocument& document, const FoundText& hit) {
    // Captions are not a Text field, so they are read from the action's name. An unknown location
    // or slot yields the shared empty string.
    if (!hit.caption) return document.Text(hit.place);
    static const std::string none;
    const Location* location = document.Find(hit.place.location);
    if (!location || hit.place.slot < 0 || hit.place.slot >= kActionSlots) return none;
    return location->actions[static_cast<size_t>(hit.place.slot)].name;
}

// Expects each text's hits in ascending offset order, as FindAll gives them.
std::string Rewritten(std::string text, const std::vector<const FoundText*>& hits) {
    // From the last occurrence back, so the earlier offsets still hold.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        const TextMatch& match = (*it)->match;
        // An occurrence that no longer fits the text is skipped.
        if (match.offset + match.length > text.size()) continue;
        text.replace(match.offset, match.length, match.replacement);
    }
    return text;
}

// Whether a caption can take a new name: not empty (the list would end
// before it) and no other action of the location named so.
bool CaptionFits(const std::array<std::string, kActionSlots>& names, int slot,
                 const std::string& name) {
    if (name.empty()) return false;
    for (int other = 0; other < kActionSlots; ++other) {
        // Empty slots and the slot being renamed are not compared, and names compare ignoring
        // case.
        if (other == slot || names[static_cast<size_t>(other)].empty()) continue;
        if (gamefile::EqualsIgnoreCase(names[static_cast<size_t>(other)], name)) return false;
    }
    return true;
}

} // namespace

bool IsWordChar(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Apart from digits and "_", a byte is a word character only if its lower and upper forms
    // differ.
    if (byte == '_' || (byte >= '0' && byte <= '9')) return true;
    // Letters are the characters with a case of the other kind.
    return gamefile::LowerChar(c) != gamefile::UpperChar(c);
}

// The needle is lowered once here, so Next only lowers the text's bytes.
PlainMatcher::PlainMatcher(std::string_view needle, std::string_view replacement,
                           MatchOptions options)
    : needle_(options.matchCase ? std::string(needle) : gamefile::LowerCase(needle)),
      replacement_(replacement), options_(options) {}

std::optional<TextMatch> PlainMatcher::Next(std::string_view text, size_t from) const {
    if (needle_.empty()) return std::nullopt;
    const std::array<char, 256>& lower = LowerTable();
    auto same = [&](char a, char b) {
        return options_.matchCase ? a == b : lower[static_cast<unsigned char>(a)] == b;
    };
    // A needle that can no longer fit ends the search; an empty needle never matches.
    while (from + needle_.size() <= text.size()) {
        auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                              needle_.begin(), needle_.end(), same);
        if (at == text.end()) return std::nullopt;
        size_t offset = static_cast<size_t>(at - text.begin());
        if (!options_.wholeWords || IsWholeWord(text, offset, needle_.size()))
            return TextMatch{offset, needle_.size(), replacement_};
        // An occurrence failing the whole-word test restarts one byte after its start, so an
        // overlapping candidate can still qualify.
        from = offset + 1;
    }
    return std::nullopt;
}

std::optional<FindHit> FindText(const GameDocument& document, std::string_view text, int selected,
                                FindOrigin origin) {
    return FindText(document, PlainMatcher(text), selected, origin);
}

std::optional<FindHit> FindText(const GameDocument& document, const TextMatcher& matcher,
                                int selected, FindOrigin origin, const FindScope& scope) {
    // With AfterSelected and selected 4, the search starts at 5. A start outside the list falls
    // back to 0, and the walk never wraps.
    int start = selected;
    if (origin == FindOrigin::AfterSelected) start = selected + 1;
    if (origin == FindOrigin::First) start = 0;
    int count = static_cast<int>(document.LocationCount());
    if (start < 0 || start >= count) start = 0;

    for (int entry = start; entry < count; ++entry) {
        std::optional<FindHit> hit =
            FindInLocation(document.Locations()[static_cast<size_t>(entry)], matcher, scope);
        if (hit) {
            // FindInLocation leaves the entry unset; the list index is filled in here.
            hit->entry = entry;
            return hit;
        }
    }
    return std::nullopt;
}

std::vector<FoundText> FindAll(const GameDocument& document, const TextMatcher& matcher,
                               const FindScope& scope) {
    std::vector<FoundText> hits;
    for (size_t entry = 0; entry < document.LocationCount(); ++entry) {
        const Location& location = document.Locations()[entry];
        LocationId id = document.IdAt(static_cast<int>(entry));
        if (scope.descriptions) {
            FindInText(location.description, {TextField::Description, id}, false, matcher, hits);
        }
        if (scope.code) FindInText(location.visit, {TextField::Visit, id}, false, matcher, hits);
        // Only the actions the location's window lists: what lies behind an
        // empty caption cannot be shown.
        for (int slot = 0; slot < ActionCount(location); ++slot) {
            const LocationAction& action = location.actions[static_cast<size_t>(slot)];
            TextPlace place{TextField::Reaction, id, slot};
            if (scope.captions) FindInText(action.name, place, true, matcher, hits);
            if (scope.code) FindInText(action.reaction, place, false, matcher, hits);
        }
    }
    if (scope.declarations) {
        FindInText(document.Declarations(), {TextField::Declarations}, false, matcher, hits);
    }
    return hits;
}

size_t NextHitAfter(const GameDocument& document, const std::vector<FoundText>& hits,
                    const FoundText& replaced) {
    // Tuples compare lexicographically. A hit qualifies if it lies in a later text, or in the same
    // text at or after the replacement's end. A match at 4 replaced by 3 bytes admits offsets from
    // 7 on.
    auto rank = Rank(document, replaced);
    size_t end = replaced.match.offset + replaced.match.replacement.size();
    for (size_t i = 0; i < hits.size(); ++i) {
        auto other = Rank(document, hits[i]);
        if (other > rank || (other == rank && hits[i].match.offset >= end)) return i;
    }
    return hits.size();
}

ReplaceResult ReplaceAll(const GameDocument& document, const std::vector<FoundText>& hits) {
    // The occurrences of each text, the texts in the order they first come.
    std::vector<std::pair<const FoundText*, std::vector<const FoundText*>>> texts;
    // The map assigns each distinct text an index into texts, which keeps the order in which texts
    // are first seen.
    std::map<std::tuple<TextField, LocationId, int, bool>, size_t> textIndex;
    for (const FoundText& hit : hits) {
        auto [at, added] = textIndex.try_emplace(
            {hit.place.field, hit.place.location, hit.place.slot, hit.caption}, texts.size());
        if (added) texts.push_back({&hit, {}});
        texts[at->second].second.push_back(&hit);
    }
    ReplaceResult result;
    // The captions of each location as they become, to keep them apart.
    std::map<LocationId, std::array<std::string, kActionSlots>> captions;
    for (const auto& [first, occurrences] : texts) {
        // Each text is rewritten once, with all its occurrences, starting from the document's
        // current text.
        std::string text = Rewritten(TextOf(document, *first), occurrences);
        if (first->caption) {
            // Caption names start from the listed actions and are updated after each accepted
            // rename, so two renames in one location are checked against each other.
            auto [names, added] = captions.try_emplace(first->place.location);
            if (added) {
                const Location* location = document.Find(first->place.location);
                // A missing location's caption is neither replaced nor counted.
                if (!location) continue;
                for (int slot = 0; slot < ActionCount(*location); ++slot)
                    names->second[static_cast<size_t>(slot)] =
                        location->actions[static_cast<size_t>(slot)].name;
            }
            // A rejected caption counts once in captionsKept, however many occurrences it held.
            if (!CaptionFits(names->second, first->place.slot, text)) {
                ++result.captionsKept;
                continue;
            }
            names->second[static_cast<size_t>(first->place.slot)] = text;
        }
        // replaced counts occurrences, not texts.
        result.replaced += static_cast<int>(occurrences.size());
        result.texts.push_back({first->place, first->caption, std::move(text)});
    }
    return result;
}

std::string FoundPlaceText(const GameDocument& document, const FoundText& hit) {
    std::string line = " (строка "_cp + std::to_string(hit.line) + ")";
    if (hit.place.field == TextField::Declarations)
        return "Функции и процедуры пользователя"_cp + line;
    const Location* location = document.Find(hit.place.location);
    // An unknown location yields an empty string.
    if (!location) return {};
    std::string where = location->name + " (";
    switch (hit.place.field) {
    case TextField::Description:
        where += "описание"_cp;
        break;
    case TextField::Visit:
        where += "посещение"_cp;
        break;
    case TextField::Reaction:
    case TextField::Declarations: {
        const std::string& caption = location->actions[static_cast<size_t>(hit.place.slot)].name;
        // A caption entry carries no line number.
        if (hit.caption) return where + "название действия "_cp + texts::Quoted(caption) + ")";
        where += "действие "_cp + texts::Quoted(caption);
        break;
    }
    }
    return where + ", строка "_cp + std::to_string(hit.line) + ")";
}

std::string FoundLineText(const GameDocument& document, const FoundText& hit) {
    std::string_view text = TextOf(document, hit);
    // The offset is clamped so a hit past the text's end cannot index beyond it.
    size_t at = std::min(hit.match.offset, text.size());
    // The line begins after the last newline before the offset, or at 0: offset 7 in "ab\ncdefgh"
    // gives begin 3.
    size_t begin = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    begin = begin == std::string_view::npos ? 0 : begin + 1;
    // The line ends at the next CR or LF, or at the text's end, so a CRLF end leaves no CR in the
    // line.
    size_t end = text.find_first_of("\r\n", at);
    std::string_view line = text.substr(begin, end == std::string_view::npos ? end : end - begin);
    // Every byte up to and including space counts as blank, control bytes too.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return std::string(line);
}

} // namespace kiln
