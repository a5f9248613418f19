// Where an expression's text stands in prepared code (a statement's argument,
// an index, a condition), the compiled form of that text is remembered once it
// has compiled, so that evaluating it there again needs not even a lookup.
#pragma once

#include <memory>

namespace orb {

struct CompiledExpression;

struct ExpressionLink {
    // Filled by the first evaluation that compiles the text; the prepared code
    // holding the link is shared and otherwise unchanging.
    mutable std::shared_ptr<const CompiledExpression> compiled;
};

} // namespace orb
