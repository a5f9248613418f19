#include "player/language/interpreter.h"

namespace orb {

NestingGuard::NestingGuard(Interpreter& in) : in_(in) {
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (in.nesting == 0) in.stackBase = here;
    bool deepStack = here < in.stackBase && in.stackBase - here > kStackBudget;
    if (in.nesting >= kMaxNesting || deepStack) Raise(kErrStackOverflow);
    ++in.nesting;
}

} // namespace orb
