// Quoted texts of the game's language as the check and the references read
// and write them: the apostrophe is the only quote, doubled inside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kiln {

// The text of a quoted literal that makes up the whole expression (blanks
// around it aside); nullopt for any other expression.
std::optional<std::string> Literal(std::string_view expression);

// The length of the quoted literal at the start of `text` (from its opening
// apostrophe to its closing one); 0 when it is not closed.
size_t LiteralLength(std::string_view text);

// A text as a quoted literal.
std::string QuoteLiteral(std::string_view value);

} // namespace kiln
