/*
 * Reads and writes apostrophe-quoted literals: LiteralLength finds where one closes, Literal
 * unquotes an expression that is one literal, and QuoteLiteral quotes a text, each treating a
 * doubled apostrophe as one apostrophe of the text.
 */
#include "editor/check/literals.h"

#include "player/language/scanning.h"

namespace kiln {

size_t LiteralLength(std::string_view text) {
    if (text.empty() || text.front() != '\'') return 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '\'') continue;
        // A doubled apostrophe is passed over as one character of text: in 'it''s' the scan skips
        // indexes 3 and 4, closes at 6 and returns 7.
        if (i + 1 < text.size() && text[i + 1] == '\'') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return 0;
}

std::optional<std::string> Literal(std::string_view expression) {
    std::string_view text = orb::TrimWhite(expression);
    size_t length = LiteralLength(text);
    if (length == 0 || length != text.size()) return std::nullopt;
    std::string value;
    for (size_t i = 1; i + 1 < length; ++i) {
        value += text[i];
        if (text[i] == '\'') ++i; // the second of a doubled quote
    }
    return value;
}

std::string QuoteLiteral(std::string_view value) {
    std::string quoted = "'";
    for (char c : value) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

} // namespace kiln
