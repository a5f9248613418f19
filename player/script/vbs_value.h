// Values of the script engine: the variant of the declarations' language
// with its subtypes (Empty, Null, Integer, Long, Single, Double, Currency,
// Date, String, Object, Error, Boolean, Byte and arrays), and the limits that
// keep what code can make within memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orb::vbs {

class Object;
struct ArrayData;

// The largest array an author may make; beyond it error 7.
inline constexpr size_t kMaxArrayElements = size_t{1} << 20;
// All arrays alive together hold at most this many elements (some two
// hundred megabytes); an array made or copied beyond it is error 7.
inline constexpr size_t kMaxLiveArrayElements = size_t{1} << 22;
// Arrays nest in arrays at most this deep: copying and freeing them recurses.
inline constexpr int kMaxArrayNesting = 64;
// The longest text, as in the game's own language; longer is error 7.
inline constexpr size_t kMaxTextBytes = 64u << 20;
// All texts alive together hold at most this much; beyond it error 7.
inline constexpr size_t kMaxLiveTextBytes = size_t{256} << 20;

// Elements of all arrays and bytes of all texts alive now.
size_t LiveArrayElements();
size_t LiveTextBytes();

// The two texts joined; error 7 beyond kMaxTextBytes.
std::string JoinedTexts(std::string_view a, std::string_view b);

// Arrays are values: copying a variant copies its array. The storage is
// shared with references to its elements (ByRef arguments), which keep it
// alive when the array itself is replaced.
class ArrayBox {
public:
    explicit ArrayBox(ArrayData data);
    ArrayBox(const ArrayBox& other);
    ArrayBox& operator=(const ArrayBox& other);
    ArrayBox(ArrayBox&& other) noexcept;
    ArrayBox& operator=(ArrayBox&& other) noexcept;
    ~ArrayBox();

    ArrayData& operator*() const { return *data_; }
    const std::shared_ptr<ArrayData>& storage() const { return data_; }

private:
    std::shared_ptr<ArrayData> data_;
    size_t counted_ = 0; // the elements this box added to the live count
};

// A text held by a variant. Every text alive counts its bytes against
// kMaxLiveTextBytes, so that copies of long texts cannot exhaust memory.
class TextBox {
public:
    explicit TextBox(std::string text);
    TextBox(const TextBox& other);
    TextBox& operator=(const TextBox& other);
    TextBox(TextBox&& other) noexcept;
    TextBox& operator=(TextBox&& other) noexcept;
    ~TextBox();

    const std::string& text() const { return text_; }

private:
    std::string text_;
    size_t counted_ = 0;
};

struct NullTag {};
struct CurrencyValue {
    int64_t scaled; // units of 1/10000
};
struct DateValue {
    double serial; // days since 30 December 1899, the time as the fraction
};
struct ErrorValue {
    int32_t code;
};

class Variant {
public:
    // ORDER: the alternatives of data_.
    enum class Type {
        Empty,
        Null,
        Integer,
        Long,
        Single,
        Double,
        Currency,
        Date,
        String,
        Object,
        Error,
        Boolean,
        Byte,
        Array
    };

    Variant() = default;
    static Variant Null() { return Variant(NullTag{}); }
    static Variant Boolean(bool b) { return Variant(b); }
    static Variant Byte(uint8_t n) { return Variant(n); }
    static Variant Integer(int16_t n) { return Variant(n); }
    static Variant Long(int32_t n) { return Variant(n); }
    static Variant Single(float f);  // error 6 when not finite
    static Variant Double(double d); // error 6 when not finite
    static Variant Currency(int64_t scaled) { return Variant(CurrencyValue{scaled}); }
    static Variant Date(double serial); // error 5 outside the years 100 to 9999
    static Variant Error(int32_t code) { return Variant(ErrorValue{code}); }
    static Variant String(std::string s); // error 7 beyond kMaxTextBytes
    static Variant Object(std::shared_ptr<vbs::Object> o) { return Variant(std::move(o)); }
    static Variant Array(ArrayData data);
    // The smallest of Integer, Long and Double that holds a whole number.
    static Variant Whole(int64_t n);

    Type type() const { return static_cast<Type>(data_.index()); }
    bool Is(Type t) const { return type() == t; }
    bool IsEmpty() const { return type() == Type::Empty; }
    bool IsNull() const { return type() == Type::Null; }
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }
    // A number of any kind, Boolean and Date included.
    bool IsNumeric() const;

    bool boolean() const { return std::get<bool>(data_); }
    int32_t integer() const { return std::get<int32_t>(data_); } // Long
    int16_t shortInteger() const { return std::get<int16_t>(data_); }
    uint8_t byte() const { return std::get<uint8_t>(data_); }
    float single() const { return std::get<float>(data_); }
    double real() const { return std::get<double>(data_); } // Double
    int64_t currency() const { return std::get<CurrencyValue>(data_).scaled; }
    double date() const { return std::get<DateValue>(data_).serial; }
    int32_t error() const { return std::get<ErrorValue>(data_).code; }
    const std::string& string() const { return std::get<TextBox>(data_).text(); }
    const std::shared_ptr<vbs::Object>& object() const {
        return std::get<std::shared_ptr<vbs::Object>>(data_);
    }
    ArrayData& array() const { return *std::get<ArrayBox>(data_); }
    const std::shared_ptr<ArrayData>& arrayStorage() const {
        return std::get<ArrayBox>(data_).storage();
    }

private:
    template <class T>
    explicit Variant(T v) : data_(std::move(v)) {}
    std::variant<std::monostate, NullTag, int16_t, int32_t, float, double, CurrencyValue, DateValue,
                 TextBox, std::shared_ptr<vbs::Object>, ErrorValue, bool, uint8_t, ArrayBox>
        data_;
};

// An array of one or more dimensions, each from 0 to its upper bound.
struct ArrayData {
    std::vector<int32_t> upper; // per dimension
    std::vector<Variant> items; // the last dimension varies slowest
    bool fixed = false;         // declared with bounds by Dim: not resizable
    int nesting = 1;            // arrays within arrays, this one included

    // The position of an element, error 9 when out of range.
    size_t Offset(const std::vector<int32_t>& indexes) const;
    // An array of Empty elements; error 9 for a bound below -1, error 7 when
    // too large.
    static ArrayData Sized(const std::vector<int32_t>& upper);
    // A one-dimensional array of these values.
    static ArrayData Of(std::vector<Variant> values);
    // Stores an element, keeping `nesting` within kMaxArrayNesting.
    void Store(size_t offset, Variant value);
};

} // namespace orb::vbs
