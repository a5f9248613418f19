#include "player/language/value.h"

#include "gamefile/cp1251.h"
#include "player/language/number_text.h"
#include "player/language/script_error.h"

#include <cmath>
#include <limits>

namespace orb {

int32_t RoundToInt32(double d) {
    // nearbyint rounds ties to even in the default rounding mode.
    double rounded = std::nearbyint(d);
    if (!(rounded >= std::numeric_limits<int32_t>::min() &&
          rounded <= std::numeric_limits<int32_t>::max())) {
        Raise(kErrOverflow);
    }
    return static_cast<int32_t>(rounded);
}

Value JoinTexts(std::string_view a, std::string_view b) {
    if (a.size() + b.size() > kMaxTextLength) Raise(kErrOutOfMemory);
    std::string joined;
    joined.reserve(a.size() + b.size());
    joined.append(a).append(b);
    return Value::String(std::move(joined));
}

double ToNumber(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Empty:
        return 0;
    case Value::Kind::Integer:
        return v.integer();
    case Value::Kind::Real:
        return v.real();
    case Value::Kind::String:
        break;
    }
    std::optional<double> number = ReadNumber(v.string());
    if (!number) Raise(kErrTypeMismatch);
    return *number;
}

int32_t ToInteger(const Value& v) {
    if (v.kind() == Value::Kind::Integer) return v.integer();
    return RoundToInt32(ToNumber(v));
}

std::string ToText(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Empty:
        return {};
    case Value::Kind::Integer:
        return std::to_string(v.integer());
    case Value::Kind::Real:
        return FormatReal(v.real());
    case Value::Kind::String:
        return v.string();
    }
    return {};
}

bool IsTrue(const Value& v) {
    return ToNumber(v) != 0;
}

int CompareValues(const Value& a, const Value& b) {
    if (a.IsString() || b.IsString()) {
        if (a.IsNumber()) return -1;
        if (b.IsNumber()) return 1;
        return gamefile::CompareCodePoints(a.IsString() ? a.string() : std::string_view(),
                                           b.IsString() ? b.string() : std::string_view());
    }
    if (a.kind() == Value::Kind::Real || b.kind() == Value::Kind::Real) {
        double x = ToNumber(a);
        double y = ToNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    int32_t x = a.IsEmpty() ? 0 : a.integer();
    int32_t y = b.IsEmpty() ? 0 : b.integer();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace orb
