// Wildcard patterns of strcomp: "?" one character, "*" any run, "#" one digit,
// "[list]" one character of the list, "[!list]" one not in it; a list may hold
// ascending ranges "a-z". Letter case is ignored (Russian rules).
#pragma once

#include <string_view>

namespace orb {

// Whether the whole text matches the whole pattern; a malformed pattern (an
// unclosed "[" or a descending range) matches nothing.
bool MatchesPattern(std::string_view text, std::string_view pattern);

} // namespace orb
