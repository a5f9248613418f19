// The statement keyword at the start of a statement, as the player reads it:
// keywords and aliases ignore case and count only when a delimiter or the
// end of the text follows them. The checker names statements by their main
// keyword ("gt" reads as "goto").
#pragma once

#include <string>
#include <string_view>

namespace kiln {

struct StatementStart {
    std::string keyword; // the main keyword, lower case; empty for none
    size_t argument = 0; // 0-based start of the statement's argument
};

// `text` is one trimmed statement.
StatementStart ReadStatement(std::string_view text);

} // namespace kiln
