// Tokens of the declarations' language. Letter case is ignored in names and
// keywords; a line break ends a statement (EndOfStatement) and ":" separates
// statements on one line; " _" at the end of a line continues it; "'" and Rem
// start comments.
#pragma once

#include "player/script/vbs_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace orb::vbs {

enum class TokenKind { Name, Number, String, Symbol, EndOfStatement, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;     // names lower-cased; symbols as written ("<=", "(", ...)
    std::string spelling; // names as written
    Variant value;        // numbers and strings
    int line = 0;
    bool spaceBefore = false;

    bool Is(std::string_view symbolOrName) const {
        return (kind == TokenKind::Symbol || kind == TokenKind::Name) && text == symbolOrName;
    }
};

// The tokens of a whole text, ending with one End token. Raises VbsError on
// an unterminated string, a malformed number or a character that belongs to
// no token.
std::vector<Token> Tokenize(std::string_view text);

} // namespace orb::vbs
