// Built-in functions on numbers.
#include "player/script/vbs_builtin_functions.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"
#include "player/script/vbs_operators.h"

#include <cmath>
#include <limits>

namespace orb::vbs::math {
namespace {

using Type = Variant::Type;

Variant Real(double d) {
    return Variant::Double(d);
}

// A whole number of the argument's own subtype: Int, Fix and Round keep it.
Variant SameType(const Variant& v, double whole) {
    switch (v.type()) {
    case Type::Byte:
    case Type::Integer:
    case Type::Long:
    case Type::Boolean:
    case Type::Empty:
        return Variant::Whole(static_cast<int64_t>(whole));
    case Type::Single:
        return Variant::Single(static_cast<float>(whole));
    case Type::Date:
        return Variant::Date(whole);
    default:
        return Real(whole);
    }
}

template <class F>
Variant Whole(Args& a, F&& f) {
    // Null passes through, and Integer, Long and Byte are already whole, so they come back
    // untouched.
    if (a[0].IsNull()) return Variant::Null();
    if (a[0].Is(Type::Integer) || a[0].Is(Type::Long) || a[0].Is(Type::Byte)) return a[0];
    // Currency is rounded in long double units, so it never passes through a double. Int turns
    // -2.5 into -3, while Fix turns it into -2.
    if (a[0].Is(Type::Currency)) return CurrencyOf(f(CurrencyUnits(a[0])));
    // A numeric string is read once and then treated as a Double, so Int("2.7") gives the Double
    // 2.
    Variant v = a[0].IsString() ? Real(ToDouble(a[0])) : a[0];
    return SameType(v, f(ToDouble(v)));
}

template <class F>
Variant OnReal(Args& a, F&& f) {
    if (a[0].IsNull()) return Variant::Null();
    return Real(f(ToDouble(a[0])));
}

} // namespace

Variant Abs(Interpreter&, Args& a) {
    const Variant& v = a[0];
    switch (v.type()) {
    case Type::Null:
        return v;
    case Type::Empty:
        // Empty counts as zero and comes back as Integer 0.
        return Variant::Integer(0);
    case Type::Byte:
        // A Byte is never negative, so it is returned as it is.
        return v;
    case Type::Integer:
    case Type::Long:
    case Type::Boolean:
        // Widening to 64 bits lets the int32 minimum be negated without overflow. Boolean True
        // (-1) gives 1.
        return Variant::Whole(std::llabs(int64_t{ToLong(v)}));
    case Type::Single:
        return Variant::Single(std::fabs(v.single()));
    case Type::Currency:
        // The lowest currency count has no positive counterpart in int64, so it is an overflow.
        if (v.currency() == std::numeric_limits<int64_t>::min()) Fail(kOverflow);
        return Variant::Currency(v.currency() < 0 ? -v.currency() : v.currency());
    default:
        return Real(std::fabs(ToDouble(v)));
    }
}

Variant Atn(Interpreter&, Args& a) {
    return OnReal(a, [](double x) { return std::atan(x); });
}

Variant Cos(Interpreter&, Args& a) {
    return OnReal(a, [](double x) { return std::cos(x); });
}

Variant Sin(Interpreter&, Args& a) {
    return OnReal(a, [](double x) { return std::sin(x); });
}

Variant Tan(Interpreter&, Args& a) {
    return OnReal(a, [](double x) { return std::tan(x); });
}

Variant Exp(Interpreter&, Args& a) {
    return OnReal(a, [](double x) {
        double r = std::exp(x);
        // A result too large for a double comes out infinite and is reported as an overflow.
        if (!std::isfinite(r)) Fail(kOverflow);
        return r;
    });
}

Variant Log(Interpreter&, Args& a) {
    return OnReal(a, [](double x) {
        // Zero and negative numbers are invalid calls instead of giving -inf or NaN.
        if (x <= 0) Fail(kInvalidCall);
        return std::log(x);
    });
}

Variant Sqr(Interpreter&, Args& a) {
    return OnReal(a, [](double x) {
        if (x < 0) Fail(kInvalidCall);
        return std::sqrt(x);
    });
}

Variant Fix(Interpreter&, Args& a) {
    return Whole(a, [](auto x) { return std::trunc(x); });
}

Variant Int(Interpreter&, Args& a) {
    return Whole(a, [](auto x) { return std::floor(x); });
}

// Round(number[, places]): halves go to the even neighbour.
Variant Round(Interpreter&, Args& a) {
    if (a[0].IsNull()) return Variant::Null();
    // places defaults to 0. The negative check comes before the early return for whole subtypes,
    // so Round(5, -1) still fails.
    int32_t places = IntegerArgument(a, 1, 0);
    if (places < 0) Fail(kInvalidCall);
    if (a[0].Is(Type::Integer) || a[0].Is(Type::Long) || a[0].Is(Type::Byte)) return a[0];
    if (a[0].Is(Type::Currency)) {
        // Currency holds four decimal places, so four or more places leave it unchanged. Currency
        // 2.345 with 2 places scales to 234.5, rounds to the even 234, and gives 2.34.
        if (places >= 4) return a[0];
        long double scale = std::pow(10.0L, places);
        return CurrencyOf(std::nearbyint(CurrencyUnits(a[0]) * scale) / scale);
    }
    double value = ToDouble(a[0]);
    // The scale is capped at 10^22. If value * scale overflows, the result is infinite and the
    // unrounded value is kept. Round(2.5) gives 2 and Round(3.5) gives 4.
    double scale = std::pow(10.0, std::min(places, 22));
    double rounded = std::nearbyint(value * scale) / scale;
    if (!std::isfinite(rounded)) rounded = value;
    // Strings and Booleans come back as Double, Empty as Integer 0, and Single and Date keep their
    // subtype.
    Variant v = a[0].IsString() || a[0].Is(Type::Boolean) ? Real(value) : a[0];
    if (v.Is(Type::Single)) return Variant::Single(static_cast<float>(rounded));
    if (v.Is(Type::Date)) return Variant::Date(rounded);
    if (v.IsEmpty()) return Variant::Integer(0);
    return Real(rounded);
}

Variant Sgn(Interpreter&, Args& a) {
    if (a[0].IsNull()) return Variant::Null();
    double x = ToDouble(a[0]);
    // Any numeric argument gives an Integer of -1, 0 or 1.
    return Variant::Integer(x > 0 ? 1 : (x < 0 ? -1 : 0));
}

// Rnd([n]): n < 0 gives the same number for the same n, 0 the last one.
Variant Rnd(Interpreter& in, Args& a) {
    if (Given(a, 0)) {
        double n = ToDouble(a[0]);
        if (n < 0) {
            in.Reseed(n);
            return Variant::Single(static_cast<float>(in.NextRandom()));
        }
        if (n == 0) return Variant::Single(static_cast<float>(in.LastRandom()));
    }
    // A double just below 1 can round up to 1.0f when it is narrowed, so that case is pulled back
    // below 1.
    float r = static_cast<float>(in.NextRandom());
    if (r >= 1.0f) r = 0.99999994f;
    return Variant::Single(r);
}

Variant RGB(Interpreter&, Args& a) {
    auto part = [&](size_t i) {
        // ToLong rounds each part. Negative parts are invalid and parts above 255 are cut to 255.
        // Red takes the low byte, so RGB(1, 2, 3) is 1 + 512 + 196608 = 197121.
        int32_t n = ToLong(a[i]);
        if (n < 0) Fail(kInvalidCall);
        return std::min(n, 255);
    };
    return Variant::Long(part(0) | (part(1) << 8) | (part(2) << 16));
}

} // namespace orb::vbs::math
