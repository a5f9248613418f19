// From tokens to the syntax tree.
#pragma once

#include "player/script/vbs_ast.h"

#include <string_view>

namespace orb::vbs {

// A whole text of declarations and statements. Raises VbsError with the line
// of the first error.
Program ParseProgram(std::string_view text);

// One expression, the whole text (for eval).
ExprPtr ParseExpressionText(std::string_view text);

} // namespace orb::vbs
