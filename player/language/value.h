// The value of an expression: empty, a 32-bit integer, a real or a text, with
// the conversions between them. Conversions that fail raise script errors:
// 13 for a text that is not a number, 6 for a number outside 32 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace orb {

class Value {
public:
    enum class Kind { Empty, Integer, Real, String };

    Value() = default;
    static Value Integer(int32_t n) { return Value(n); }
    static Value Real(double d) { return Value(d); }
    static Value String(std::string s) { return Value(std::move(s)); }
    static Value Boolean(bool b) { return Value(b ? int32_t{-1} : int32_t{0}); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsEmpty() const { return kind() == Kind::Empty; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsNumber() const { return kind() == Kind::Integer || kind() == Kind::Real; }

    int32_t integer() const { return std::get<int32_t>(data_); }
    double real() const { return std::get<double>(data_); }
    const std::string& string() const { return std::get<std::string>(data_); }
    // The text, taken out of a value that is no longer needed.
    std::string TakeString() && { return std::move(std::get<std::string>(data_)); }

    bool operator==(const Value&) const = default;

private:
    template <class T>
    explicit Value(T v) : data_(std::move(v)) {}
    std::variant<std::monostate, int32_t, double, std::string> data_;
};

// The longest text a value may hold; a longer join is refused (error 7)
// rather than exhausting memory.
inline constexpr size_t kMaxTextLength = 64u << 20;

// The two texts joined; error 7 beyond kMaxTextLength.
Value JoinTexts(std::string_view a, std::string_view b);

// Rounds to the nearest integer, ties to even; error 6 outside 32 bits.
int32_t RoundToInt32(double d);

// Integer: a real is rounded (ties to even), the empty value is 0, a text is
// read as a number (error 13 if it is not one) and rounded.
int32_t ToInteger(const Value& v);

// A number of either kind; texts are read as numbers (error 13 if not one).
double ToNumber(const Value& v);

// Text: integers in plain decimal, reals with up to 15 significant digits,
// the empty value as the empty text.
std::string ToText(const Value& v);

// True when the value, as a number, is not 0; a text that is not a number is
// error 13.
bool IsTrue(const Value& v);

// The order of the comparison operators: numbers numerically, texts by their
// characters' Unicode codes, case-sensitively; a number is below any text; an
// empty value is 0 against a number and the empty text against a text.
int CompareValues(const Value& a, const Value& b);

} // namespace orb
