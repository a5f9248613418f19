// The built-in functions and constants of the declarations' language.
#pragma once

#include "player/script/vbs_value.h"

#include <string>
#include <vector>

namespace orb::vbs {

class Interpreter;

struct BuiltinRow;

bool IsBuiltinFunction(const std::string& name);
// The built-in function of that name, or nullptr.
const BuiltinRow* FindBuiltin(const std::string& name);
// Runs a built-in function on its evaluated arguments; error 450 for a wrong
// number of them.
Variant CallBuiltin(Interpreter& in, const BuiltinRow& row, std::vector<Variant>& arguments);

// vbCrLf, vbYesNo, ... or nullptr.
const Variant* BuiltinConstant(const std::string& name);

} // namespace orb::vbs
