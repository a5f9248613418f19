// The operators of the declarations' language on variants: the subtype of a
// result follows the operands' (Integer + Integer stays Integer and widens to
// Long, then Double, when it overflows), Null propagates except where logic
// decides without it (Null Or True is True), objects give their default value.
#pragma once

#include "player/script/vbs_value.h"

namespace orb::vbs {

enum class BinaryOp {
    Power,
    Multiply,
    Divide,
    IntegerDivide,
    Mod,
    Add,
    Subtract,
    Concat,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp,
};

Variant Apply(BinaryOp op, const Variant& a, const Variant& b);
Variant Negate(const Variant& v);
Variant Not(const Variant& v);
// <0, 0 or >0 as the comparison operators order two values that are not
// Null; texts compared by their characters, or ignoring letter case.
int Compare(const Variant& a, const Variant& b, bool ignoreCase = false);

} // namespace orb::vbs
