// Expressions: the text of an expression is compiled into a postfix program
// with an operator-precedence stack, and the program is run on a value stack.
// Variables are read while the text is compiled, so their values are those
// current when the text is scanned. A text compiles once: its program is kept
// with its operands, which later evaluations read first, in the order of the
// text, before running the operators (the same reads at the same points).
// A text that fails to compile is compiled again each time, so its error
// comes at the same point with the same number.
#pragma once

#include "player/language/expression_link.h"
#include "player/language/language_state.h"
#include "player/language/value.h"

#include <optional>
#include <string>
#include <string_view>

namespace orb {

// Capacities of one evaluation; going beyond any of them is error 9.
inline constexpr int kMaxProgramEntries = 200;
inline constexpr int kMaxStackEntries = 30;

// Evaluates an expression. A script error inside is reported once and the
// result is the empty value. Sets in.lastResultIsString.
Value Evaluate(LanguageState& in, std::string_view text);
// The same where the text stands in prepared code: the link remembers its
// compiled form.
Value Evaluate(LanguageState& in, std::string_view text, const ExpressionLink& link);

// The assignment "$s = $s + x" (or "& x"), once its expression has compiled
// where it stands, appends x to the text cell in place instead of copying
// the text: growing a text step by step then costs each step only its own
// part. False when the form does not allow it or the result would differ in
// any way (a number to add, an error); nothing has changed then and the
// assignment runs as any other. Expressions cannot assign, and x is one that
// reads only constants and plain variables and calls nothing that reaches
// outside, so $s cannot change between its reading and its writing.
bool AppendInPlace(LanguageState& in, const AssignmentForm& form);

// Replaces every <<expression>> outside quotes and brackets by its value as
// text, unless the numeric variable DISABLESUBEX is not 0. Raises error 4009
// for a "<<" without ">>"; errors of the expressions are reported by them.
std::string SubstituteExpressions(LanguageState& in, std::string_view text);

// Compiles an expression without reading any variable or calling anything;
// returns the number of the error the compiler would raise, or nullopt.
// For tools that check a game's code.
std::optional<int> CheckExpressionSyntax(std::string_view text);

} // namespace orb
