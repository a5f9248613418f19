// How the forms of statements are read: multi-line blocks closed by "end",
// labels, and the heads of act, if and cmd. Code is prepared by these rules
// (prepared_code.h), by which the player runs it and the editor's check
// reads it.
#pragma once

#include "player/language/keywords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

// Whether a statement line is the header of a multi-line act or if: its
// line ends with the colon.
bool OpensBlock(std::string_view line, int code);

// The name of a label line ":name & ...": trimmed, in lower case.
std::string LabelName(std::string_view line);

// Whether the "&" after a statement's colon belongs to its code (act, if,
// cmd) rather than chaining the next statement.
bool KeepsItsAmpersands(int code);

// A statement "keyword head: body" (act, if, cmd).
struct HeadForm {
    std::string_view head; // between the keyword and the colon
    std::string_view body; // after the colon
    size_t colon = 0;
};
// nullopt when the statement has no colon outside quotes and brackets.
std::optional<HeadForm> ReadHead(std::string_view text, size_t argumentStart);

// The branches of a single-line if: the body up to the word "else" (in lower
// case, outside quotes and brackets), and what follows that word.
struct IfBranches {
    std::string_view then;
    std::optional<std::string_view> otherwise;
};
IfBranches SplitIfBody(std::string_view text, const HeadForm& form);

} // namespace orb
