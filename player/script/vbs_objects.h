// The objects the engine makes itself, the two that old scripts create most:
// "Scripting.Dictionary" (CreateObject) and RegExp (New RegExp). They reach
// nothing outside the engine.
#pragma once

#include "player/script/vbs_object.h"

#include <memory>
#include <string>

namespace orb::vbs {

class Interpreter;

// The object of that lower-cased name: by CreateObject ("scripting.dictionary")
// or by New ("regexp"); nullptr for any other.
std::shared_ptr<Object> MakeBuiltinObject(Interpreter& in, const std::string& name, bool viaNew);

std::shared_ptr<Object> MakeDictionary(Interpreter& in);
std::shared_ptr<Object> MakeRegExp(Interpreter& in);

} // namespace orb::vbs
