// Values described as short texts for tests: "i:14", "r:2147483648",
// "s:текст" (UTF-8), "empty".
#pragma once

#include "gamefile/cp1251.h"
#include "player/language/value.h"

#include <string>

namespace testing_support {

inline std::string Describe(const orb::Value& v) {
    switch (v.kind()) {
    case orb::Value::Kind::Empty:
        return "empty";
    case orb::Value::Kind::Integer:
        return "i:" + std::to_string(v.integer());
    case orb::Value::Kind::Real:
        return "r:" + orb::ToText(v);
    case orb::Value::Kind::String:
        return "s:" + gamefile::Utf8FromCp1251(v.string());
    }
    return "?";
}

} // namespace testing_support
