// The lexical helpers every layer of the script language shares: trimming,
// and searching a line outside quoted text and bracketed groups. The only
// quote is the apostrophe; two apostrophes inside a quoted text stand for one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orb {

inline constexpr size_t kNotFound = std::string_view::npos;

// Removes leading and trailing characters whose Windows-1251 code is 32 or
// less. The non-breaking space (160) is not removed.
std::string_view TrimWhite(std::string_view text);

enum class SearchMode {
    Plain,            // the sought text itself
    WholeWord,        // a word between delimiters, or between a delimiter and the end
    WholeWordAnyCase, // the same with letter case ignored; `sought` in lower case
};

// Finds `sought` at or after `start` (0-based), skipping quoted sections and
// any text inside round or square brackets. The bracket that closes a group
// started at `start` does match, so searching "]" from a "[" finds its mate.
// An unclosed quote hides everything after it. Returns kNotFound when absent.
size_t FindOutside(std::string_view text, std::string_view sought, size_t start = 0,
                   SearchMode mode = SearchMode::Plain);

// FindOutside(text, "]", open) for every "[" of a text at once, found in one
// scan of it: the indexes nested in an index are parts of the same text, and
// searching each one's mate anew would scan the rest of the text once per
// level. Asked about a part of the text (a view into it), it answers for the
// part alone.
class BracketMates {
public:
    explicit BracketMates(std::string_view text);

    // Whether `part` lies inside the text.
    bool Covers(std::string_view part) const {
        return part.data() >= text_.data() &&
               part.data() + part.size() <= text_.data() + text_.size();
    }
    // FindOutside(part, "]", open) for a "[" at `open` of a covered part.
    size_t MateOf(std::string_view part, size_t open) const;

private:
    static constexpr uint32_t kNoMate = ~uint32_t{0};
    std::string_view text_;
    // Every "[" outside quoted text, in order, with its mate or kNoMate.
    std::vector<std::pair<uint32_t, uint32_t>> mates_;
};

// The delimiters that end a word for SearchMode::WholeWord.
bool IsWordDelimiter(char c);

} // namespace orb
