#include "player/language/scanning.h"

#include "gamefile/cp1251.h"
#include "gamefile/text_lines.h"

#include <algorithm>
#include <unordered_map>

namespace orb {
namespace {

constexpr std::string_view kWordDelimiters = " \t,=!<>()[]+-/*'&:";

// Moves pos from an opening apostrophe to the apostrophe that closes its
// section; returns false when the text ends inside the section.
bool SkipQuoted(std::string_view text, size_t& pos) {
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '\'') continue;
        if (pos + 1 < text.size() && text[pos + 1] == '\'') {
            ++pos; // a doubled apostrophe is part of the section
            continue;
        }
        return true;
    }
    return false;
}

// The groups a scan outside quoted text is inside of, counted from where it
// started (a stray closing bracket makes a count negative).
struct Groups {
    int parens = 0;
    int brackets = 0;

    // Takes the character at pos: a quoted section is passed over (pos moves
    // to its closing apostrophe), a bracket counted. False when the text ends
    // inside a quoted section.
    bool Step(std::string_view text, size_t& pos) {
        switch (text[pos]) {
        case '\'':
            return SkipQuoted(text, pos);
        case '(':
            ++parens;
            break;
        case ')':
            --parens;
            break;
        case '[':
            ++brackets;
            break;
        case ']':
            --brackets;
            break;
        default:
            break;
        }
        return true;
    }
};

// Whole-word match at pos: a delimiter followed by a word equal to `sought`.
bool WordStartsAfter(std::string_view text, size_t pos, std::string_view sought, bool anyCase) {
    if (!IsWordDelimiter(text[pos]) || pos + 1 >= text.size() || IsWordDelimiter(text[pos + 1])) {
        return false;
    }
    size_t end = pos + 1;
    while (end < text.size() && !IsWordDelimiter(text[end]))
        ++end;
    std::string_view word = text.substr(pos + 1, end - pos - 1);
    if (!anyCase) return word == sought;
    if (word.size() != sought.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (gamefile::LowerChar(word[i]) != sought[i]) return false;
    }
    return true;
}

// The characters that open or close a quoted section or a group.
constexpr std::string_view kOpeners = "'([";
constexpr std::string_view kOpenersAndClosers = "'([)]";

// A plain search gives the scan's answer when nothing before the first
// occurrence can open or close anything; and (a rule the player has always
// kept) when nothing at all opens a quoted section or a group.
bool PlainSearchSuffices(std::string_view text, std::string_view sought, size_t start,
                         size_t plain) {
    if (sought.empty() || kOpenersAndClosers.find(sought.front()) != std::string_view::npos) {
        return text.find_first_of(kOpeners, start) == std::string_view::npos;
    }
    size_t special = text.find_first_of(kOpenersAndClosers, start);
    return special >= plain || text.find_first_of(kOpeners, special) == std::string_view::npos;
}

} // namespace

bool IsWordDelimiter(char c) {
    return kWordDelimiters.find(c) != std::string_view::npos;
}

std::string_view TrimWhite(std::string_view text) {
    return gamefile::TrimControlChars(text);
}

size_t FindOutside(std::string_view text, std::string_view sought, size_t start, SearchMode mode) {
    if (start >= text.size()) return kNotFound;
    if (mode != SearchMode::WholeWordAnyCase) {
        size_t plain = text.find(sought, start);
        if (plain == std::string_view::npos) return kNotFound;
        if (mode == SearchMode::Plain && PlainSearchSuffices(text, sought, start, plain)) {
            return plain;
        }
    }
    bool anyCase = mode == SearchMode::WholeWordAnyCase;
    Groups groups;
    for (size_t pos = start; pos < text.size(); ++pos) {
        if (!groups.Step(text, pos)) return kNotFound;
        if (groups.parens != 0 || groups.brackets != 0) continue;
        if (mode == SearchMode::Plain) {
            if (text.compare(pos, sought.size(), sought) == 0) return pos;
        } else if (WordStartsAfter(text, pos, sought, anyCase)) {
            return pos + 1;
        }
    }
    return kNotFound;
}

BracketMates::BracketMates(std::string_view text) : text_(text) {
    // FindOutside from a "[" counts brackets and parentheses from zero there
    // and stops at the first "]" after which both counts are back to zero:
    // here, back to what they were before the "[". The "[" waiting for a
    // mate are kept by those counts.
    std::unordered_map<uint64_t, std::vector<size_t>> waiting;
    auto key = [](int parens, int brackets) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(parens)) << 32) |
               static_cast<uint32_t>(brackets);
    };
    Groups groups;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        // An unclosed quote hides every mate after it.
        if (!groups.Step(text, pos)) return;
        if (text[pos] == '[') {
            waiting[key(groups.parens, groups.brackets - 1)].push_back(mates_.size());
            mates_.emplace_back(static_cast<uint32_t>(pos), kNoMate);
        } else if (text[pos] == ']') {
            auto found = waiting.find(key(groups.parens, groups.brackets));
            if (found == waiting.end()) continue;
            for (size_t k : found->second)
                mates_[k].second = static_cast<uint32_t>(pos);
            waiting.erase(found);
        }
    }
}

size_t BracketMates::MateOf(std::string_view part, size_t open) const {
    auto offset = static_cast<size_t>(part.data() - text_.data());
    auto at = static_cast<uint32_t>(offset + open);
    auto found = std::lower_bound(mates_.begin(), mates_.end(), std::pair(at, uint32_t{0}));
    // A "[" the scan of the whole text saw inside a quoted section.
    if (found == mates_.end() || found->first != at) return FindOutside(part, "]", open);
    if (found->second == kNoMate || found->second >= offset + part.size()) return kNotFound;
    return found->second - offset;
}

} // namespace orb
