// Objects code can reach: the player's named objects, the engine's own
// (Err, Dictionary, RegExp and its matches) and instances of the classes
// scripts define. Members are named in lower case; the empty name is the
// default member (obj(1), or obj where a value is wanted).
#pragma once

#include "player/script/vbs_value.h"

#include <optional>
#include <string>
#include <vector>

namespace orb::vbs {

using Arguments = std::vector<Variant>;

class Object {
public:
    virtual ~Object() = default;

    // The name TypeName gives.
    virtual std::string ClassName() const = 0;
    // Reads a property or calls a method; error 438 when there is none.
    virtual Variant Call(const std::string& member, Arguments& arguments) = 0;
    // Writes a property (Let), or stores an object in one (Set).
    virtual void Let(const std::string& member, Arguments& arguments, const Variant& value);
    virtual void SetReference(const std::string& member, Arguments& arguments,
                              const Variant& value);
    // The items For Each walks through, or nullopt when the object is no
    // collection (error 451).
    virtual std::optional<std::vector<Variant>> Items() { return std::nullopt; }
    // Takes out the values the object holds, so that objects holding each
    // other can be freed.
    virtual std::vector<Variant> TakeContents() { return {}; }
};

// The value of an object where a value is wanted: its default member, error
// 91 for Nothing and 438 when it has none. Other values are returned as they are.
Variant ValueOf(const Variant& v);

} // namespace orb::vbs
