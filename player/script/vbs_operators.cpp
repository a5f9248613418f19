#include "player/script/vbs_operators.h"

#include "gamefile/cp1251.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_object.h"

#include <cmath>
#include <limits>
#include <optional>

namespace orb::vbs {
namespace {

using Type = Variant::Type;

// A value as the operators take it: an object's default value, other values
// as they are (not copied).
const Variant& Plain(const Variant& v, Variant& held) {
    if (!v.IsObject()) return v;
    held = ValueOf(v);
    return held;
}

// How wide a number operand is, for the type of a result.
enum class Width { Byte, Integer, Long, Single, Double, Currency, Date };

Width WidthOf(const Variant& v) {
    switch (v.type()) {
    case Type::Byte:
        return Width::Byte;
    case Type::Empty:
    case Type::Boolean:
    case Type::Integer:
        return Width::Integer;
    case Type::Long:
        return Width::Long;
    case Type::Single:
        return Width::Single;
    case Type::Currency:
        return Width::Currency;
    case Type::Date:
        return Width::Date;
    default:
        return Width::Double; // Double, and texts read as numbers
    }
}

Width Wider(Width a, Width b) {
    if (a == Width::Date || b == Width::Date) return Width::Date;
    if (a == Width::Currency || b == Width::Currency) return Width::Currency;
    // A Single with a Long needs a Double to hold both.
    if ((a == Width::Single && b == Width::Long) || (a == Width::Long && b == Width::Single))
        return Width::Double;
    return std::max(a, b);
}

// A whole result of that width, widened while it does not fit.
Variant WholeOf(Width width, int64_t n) {
    if (width == Width::Byte && n >= 0 && n <= 255) return Variant::Byte(static_cast<uint8_t>(n));
    if (width <= Width::Integer && n >= -32768 && n <= 32767)
        return Variant::Integer(static_cast<int16_t>(n));
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        return Variant::Long(static_cast<int32_t>(n));
    return Variant::Double(static_cast<double>(n));
}

Variant RealOf(Width width, double d) {
    if (width == Width::Single && std::fabs(d) <= std::numeric_limits<float>::max())
        return Variant::Single(static_cast<float>(d));
    return Variant::Double(d);
}

Variant Arithmetic(BinaryOp op, const Variant& a, const Variant& b) {
    Width width = Wider(WidthOf(a), WidthOf(b));
    if (width <= Width::Long) {
        int64_t x = ToLong(a), y = ToLong(b);
        int64_t r = op == BinaryOp::Add ? x + y : (op == BinaryOp::Subtract ? x - y : x * y);
        return WholeOf(width, r);
    }
    if (width == Width::Currency) {
        long double x = static_cast<long double>(ToCurrency(a)) / 10000;
        long double y = static_cast<long double>(ToCurrency(b)) / 10000;
        return CurrencyOf(op == BinaryOp::Add ? x + y : (op == BinaryOp::Subtract ? x - y : x * y));
    }
    double x = ToDouble(a), y = ToDouble(b);
    if (width == Width::Date) {
        if (op == BinaryOp::Subtract && a.Is(Type::Date) && b.Is(Type::Date))
            return Variant::Double(x - y);
        if (op != BinaryOp::Multiply) return Variant::Date(op == BinaryOp::Add ? x + y : x - y);
        return Variant::Double(x * y);
    }
    return RealOf(width, op == BinaryOp::Add ? x + y : (op == BinaryOp::Subtract ? x - y : x * y));
}

Variant Add(const Variant& a, const Variant& b) {
    // "+" joins two texts, and a text with Empty.
    if (a.IsString() && (b.IsString() || b.IsEmpty()))
        return Variant::String(JoinedTexts(a.string(), b.IsString() ? b.string() : ""));
    if (b.IsString() && a.IsEmpty()) return b;
    if (a.IsEmpty() && b.IsEmpty()) return Variant::Integer(0);
    return Arithmetic(BinaryOp::Add, a, b);
}

Variant Divide(const Variant& a, const Variant& b) {
    double x = ToDouble(a), y = ToDouble(b);
    if (y == 0) Fail(x == 0 ? kOverflow : kDivisionByZero);
    Width width = Wider(WidthOf(a), WidthOf(b));
    return RealOf(width == Width::Single ? Width::Single : Width::Double, x / y);
}

Variant IntegerDivision(BinaryOp op, const Variant& a, const Variant& b) {
    Width width = std::max(WidthOf(a), WidthOf(b));
    int64_t x = ToLong(a), y = ToLong(b);
    if (y == 0) Fail(kDivisionByZero);
    int64_t r = op == BinaryOp::Mod ? x % y : x / y;
    return WholeOf(width <= Width::Integer ? width : Width::Long, r);
}

Variant Power(const Variant& a, const Variant& b) {
    double x = ToDouble(a), y = ToDouble(b);
    if (x < 0 && y != std::trunc(y)) Fail(kInvalidCall);
    if (x == 0 && y < 0) Fail(kDivisionByZero);
    return Variant::Double(std::pow(x, y));
}

// The width of a bitwise result: Byte, Integer or Long.
Variant Bits(const Variant& a, const Variant& b, int32_t r) {
    Width width = std::max(WidthOf(a), WidthOf(b));
    return WholeOf(width <= Width::Integer ? width : Width::Long, r);
}

int32_t BitOp(BinaryOp op, int32_t x, int32_t y) {
    switch (op) {
    case BinaryOp::And:
        return x & y;
    case BinaryOp::Or:
        return x | y;
    case BinaryOp::Xor:
        return x ^ y;
    case BinaryOp::Eqv:
        return ~(x ^ y);
    default:
        return ~x | y; // Imp
    }
}

// Null in logic: the result is Null unless the other operand decides it.
Variant NullLogic(BinaryOp op, const Variant& a, const Variant& b) {
    const Variant& other = a.IsNull() ? b : a;
    if (other.IsNull()) return Variant::Null();
    int32_t x = ToLong(other);
    bool booleanOther = other.Is(Type::Boolean);
    auto result = [&](int32_t r) {
        return booleanOther ? Variant::Boolean(r != 0) : WholeOf(WidthOf(other), r);
    };
    switch (op) {
    case BinaryOp::And:
        if (x == 0) return result(0);
        break;
    case BinaryOp::Or:
        if (x == -1) return result(-1);
        break;
    case BinaryOp::Imp:
        // Null Imp True is True; False Imp Null is True.
        if (b.IsNull() ? x == 0 : x == -1) return result(-1);
        break;
    default:
        break;
    }
    return Variant::Null();
}

Variant Logical(BinaryOp op, const Variant& a, const Variant& b) {
    if (a.IsNull() || b.IsNull()) return NullLogic(op, a, b);
    int32_t r = BitOp(op, ToLong(a), ToLong(b));
    if (a.Is(Type::Boolean) && b.Is(Type::Boolean)) return Variant::Boolean(r != 0);
    return Bits(a, b, r);
}

bool IsText(const Variant& v) {
    return v.IsString();
}

Variant Comparison(BinaryOp op, const Variant& a, const Variant& b) {
    int order = Compare(a, b);
    switch (op) {
    case BinaryOp::Equal:
        return Variant::Boolean(order == 0);
    case BinaryOp::NotEqual:
        return Variant::Boolean(order != 0);
    case BinaryOp::Less:
        return Variant::Boolean(order < 0);
    case BinaryOp::Greater:
        return Variant::Boolean(order > 0);
    case BinaryOp::LessEqual:
        return Variant::Boolean(order <= 0);
    default:
        return Variant::Boolean(order >= 0);
    }
}

// The text of a value as "&" joins it (Null as nothing), without copying
// a text.
std::string_view TextOf(const Variant& v, std::string& held) {
    if (v.IsString()) return v.string();
    if (v.IsNull()) return {};
    Variant value;
    held = ToText(Plain(v, value));
    return held;
}

// Integers and Longs, the most common operands, without the general rules.
bool IsShortOrLong(const Variant& v) {
    return v.Is(Type::Integer) || v.Is(Type::Long);
}

int64_t WholeOf(const Variant& v) {
    return v.Is(Type::Integer) ? v.shortInteger() : v.integer();
}

std::optional<Variant> Whole(BinaryOp op, const Variant& a, const Variant& b) {
    int64_t x = WholeOf(a), y = WholeOf(b);
    Width width = a.Is(Type::Long) || b.Is(Type::Long) ? Width::Long : Width::Integer;
    switch (op) {
    case BinaryOp::Add:
        return WholeOf(width, x + y);
    case BinaryOp::Subtract:
        return WholeOf(width, x - y);
    case BinaryOp::Multiply:
        return WholeOf(width, x * y);
    case BinaryOp::Mod:
    case BinaryOp::IntegerDivide:
        if (y == 0) Fail(kDivisionByZero);
        return WholeOf(width, op == BinaryOp::Mod ? x % y : x / y);
    case BinaryOp::Equal:
        return Variant::Boolean(x == y);
    case BinaryOp::NotEqual:
        return Variant::Boolean(x != y);
    case BinaryOp::Less:
        return Variant::Boolean(x < y);
    case BinaryOp::Greater:
        return Variant::Boolean(x > y);
    case BinaryOp::LessEqual:
        return Variant::Boolean(x <= y);
    case BinaryOp::GreaterEqual:
        return Variant::Boolean(x >= y);
    default:
        return std::nullopt;
    }
}

} // namespace

int Compare(const Variant& a, const Variant& b, bool ignoreCase) {
    if (a.IsObject() || b.IsObject()) return Compare(ValueOf(a), ValueOf(b), ignoreCase);
    if (IsText(a) && IsText(b)) {
        int order = ignoreCase ? gamefile::CompareCodePoints(gamefile::LowerCase(a.string()),
                                                             gamefile::LowerCase(b.string()))
                               : gamefile::CompareCodePoints(a.string(), b.string());
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    if (IsText(a) || IsText(b)) {
        const Variant& other = IsText(a) ? b : a;
        const std::string& text = IsText(a) ? a.string() : b.string();
        int order = other.IsEmpty() ? (text.empty() ? 0 : 1) : 1; // a number is below any text
        return IsText(a) ? order : -order;
    }
    if (a.IsArray() || b.IsArray()) Fail(kTypeMismatch);
    double x = ToDouble(a), y = ToDouble(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

Variant Apply(BinaryOp op, const Variant& a, const Variant& b) {
    if (IsShortOrLong(a) && IsShortOrLong(b)) {
        if (std::optional<Variant> result = Whole(op, a, b)) return std::move(*result);
    }
    switch (op) {
    case BinaryOp::Concat: {
        if (a.IsNull() && b.IsNull()) return Variant::Null();
        std::string xHeld, yHeld;
        return Variant::String(JoinedTexts(TextOf(a, xHeld), TextOf(b, yHeld)));
    }
    case BinaryOp::Is:
        if (!a.IsObject() || !b.IsObject()) Fail(kObjectRequired);
        return Variant::Boolean(a.object() == b.object());
    case BinaryOp::And:
    case BinaryOp::Or:
    case BinaryOp::Xor:
    case BinaryOp::Eqv:
    case BinaryOp::Imp:
        if (!a.IsObject() && !b.IsObject()) return Logical(op, a, b);
        return Logical(op, ValueOf(a), ValueOf(b));
    default:
        break;
    }
    Variant xHeld, yHeld;
    const Variant& x = Plain(a, xHeld);
    const Variant& y = Plain(b, yHeld);
    if (x.IsNull() || y.IsNull()) return Variant::Null();
    if (x.IsArray() || y.IsArray()) Fail(kTypeMismatch);
    switch (op) {
    case BinaryOp::Equal:
    case BinaryOp::NotEqual:
    case BinaryOp::Less:
    case BinaryOp::Greater:
    case BinaryOp::LessEqual:
    case BinaryOp::GreaterEqual:
        return Comparison(op, x, y);
    case BinaryOp::Add:
        return Add(x, y);
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
        return Arithmetic(op, x, y);
    case BinaryOp::Divide:
        return Divide(x, y);
    case BinaryOp::IntegerDivide:
    case BinaryOp::Mod:
        return IntegerDivision(op, x, y);
    default:
        return Power(x, y);
    }
}

Variant Negate(const Variant& value) {
    Variant held;
    const Variant& v = Plain(value, held);
    switch (v.type()) {
    case Type::Null:
        return v;
    case Type::Empty:
        return Variant::Integer(0);
    case Type::Boolean:
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
        return WholeOf(Width::Integer, -int64_t{ToLong(v)});
    case Type::Single:
        return Variant::Single(-v.single());
    case Type::Currency:
        return CurrencyOf(-static_cast<long double>(v.currency()) / 10000);
    case Type::Date:
        return Variant::Date(-v.date());
    default:
        return Variant::Double(-ToDouble(v));
    }
}

Variant Not(const Variant& value) {
    Variant held;
    const Variant& v = Plain(value, held);
    switch (v.type()) {
    case Type::Null:
        return v;
    case Type::Boolean:
        return Variant::Boolean(!v.boolean());
    case Type::Byte:
        return Variant::Byte(static_cast<uint8_t>(~v.byte()));
    case Type::Empty:
    case Type::Integer:
        return Variant::Integer(static_cast<int16_t>(~ToLong(v)));
    default:
        return Variant::Long(~ToLong(v));
    }
}

} // namespace orb::vbs
