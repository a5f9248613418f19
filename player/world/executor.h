// Running code texts: lines split at CR LF, continuation lines joined, the
// multi-line forms of if and act, labels and jump, exit, and the rule that a
// code text stops once the game has moved to another location or game file.
#pragma once

#include "player/language/expression_link.h"

#include <string>
#include <string_view>

namespace orb {

struct World;
struct PreparedStatement;

// The label a jump asks for and the exit flag of the running code.
struct Flow {
    std::string jumpLabel;
    bool exit = false;
};

// Runs a code text. `flow` is the caller's when the text is the body of a
// multi-line if; a label that is not found is then left in it for the caller
// to look for, and reported only when `reportMissingLabel` is set.
void RunCode(World& world, std::string_view code, Flow& flow, bool reportMissingLabel);

// The usual form: a code text of its own (a location's, an action's, ...).
void RunCode(World& world, std::string_view code);

// The single-line if: `if condition: then-part else else-part`.
void RunSingleLineIf(World& world, const PreparedStatement& statement, Flow& flow);

// A condition's truth: an empty value is false; a text that is not a number
// is error 13.
bool ConditionHolds(World& world, std::string_view expression, const ExpressionLink& link);

} // namespace orb
