/*
 * Keeps process-wide counts of the array elements and text bytes held by live values, so that
 * creating or copying a string or an array fails with error 7 once a limit would be passed.
 * TextBox and ArrayBox reserve their amount when built or copied and release it in their
 * destructors, while moves hand the counted amount over. The file also defines the checked Variant
 * constructors, sizing and indexing of arrays with a nesting limit, default Object behaviour, and
 * ValueOf, which turns an object into its default value.
 */
#include "player/script/vbs_value.h"

#include "player/script/vbs_dates.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_object.h"

#include <cmath>
#include <limits>
#include <utility>

namespace orb::vbs {
namespace {

// Process-wide counters with no locking. Only Reserve raises them, and only box destructors and
// failed copies lower them.
size_t liveElements = 0;
size_t liveTextBytes = 0;

// Counts what a box is about to hold: error 7 when all alive would hold too
// much.
size_t Reserve(size_t& live, size_t limit, size_t amount) {
    // Testing against limit - live avoids overflowing live + amount, which holds because live
    // never exceeds limit. For example, with limit 100 and live 90, a request for 20 fails, since
    // 20 > 10.
    if (amount > limit - live) Fail(kOutOfMemory);
    live += amount;
    return amount;
}

size_t ReserveElements(size_t elements) {
    return Reserve(liveElements, kMaxLiveArrayElements, elements);
}

size_t ReserveText(size_t bytes) {
    // A single text over the per-text limit fails even when the total has room.
    if (bytes > kMaxTextBytes) Fail(kOutOfMemory);
    return Reserve(liveTextBytes, kMaxLiveTextBytes, bytes);
}

// Copies `from` into a new box after counting it, and uncounts it again when
// the copy fails.
template <class T, class Copy>
T CountedCopy(size_t& live, size_t counted, Copy&& copy) {
    // The amount is reserved in the member initializer before this copy runs. If the copy throws,
    // the box is never fully built and its destructor does not run, so the reservation must be
    // undone here.
    try {
        return copy();
    } catch (...) {
        live -= counted;
        throw;
    }
}

} // namespace

size_t LiveArrayElements() {
    return liveElements;
}

size_t LiveTextBytes() {
    return liveTextBytes;
}

std::string JoinedTexts(std::string_view a, std::string_view b) {
    // The combined size is checked before allocating. The joined text is counted only once it is
    // put into a box.
    if (a.size() + b.size() > kMaxTextBytes) Fail(kOutOfMemory);
    std::string joined;
    joined.reserve(a.size() + b.size());
    joined.append(a).append(b);
    return joined;
}

// ---- Boxes ------------------------------------------------------------

ArrayBox::ArrayBox(ArrayData data)
    : data_(std::make_shared<ArrayData>(std::move(data))),
      counted_(ReserveElements(data_->items.size())) {}
// counted_ is reserved before data_ is copied, and CountedCopy gives the reservation back if the
// copy throws.
ArrayBox::ArrayBox(const ArrayBox& other) : counted_(ReserveElements(other.data_->items.size())) {
    data_ = CountedCopy<std::shared_ptr<ArrayData>>(
        liveElements, counted_, [&] { return std::make_shared<ArrayData>(*other.data_); });
}
ArrayBox& ArrayBox::operator=(const ArrayBox& other) {
    if (this != &other) {
        // Copying first and then move-assigning leaves *this unchanged if the copy fails. The swap
        // hands the old contents to `copy`, which releases their count when it dies.
        ArrayBox copy(other);
        *this = std::move(copy);
    }
    return *this;
}
// The moved-from box keeps counted_ 0, so its destructor releases nothing twice.
ArrayBox::ArrayBox(ArrayBox&& other) noexcept
    : data_(std::move(other.data_)), counted_(std::exchange(other.counted_, 0)) {}
ArrayBox& ArrayBox::operator=(ArrayBox&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(counted_, other.counted_);
    return *this;
}
ArrayBox::~ArrayBox() {
    // Releases exactly what this box reserved, which is zero after a move.
    liveElements -= counted_;
}

// text_ is built before counted_ reads its size, which relies on text_ being declared first.
TextBox::TextBox(std::string text) : text_(std::move(text)), counted_(ReserveText(text_.size())) {}
TextBox::TextBox(const TextBox& other) : counted_(ReserveText(other.text_.size())) {
    text_ = CountedCopy<std::string>(liveTextBytes, counted_, [&] { return other.text_; });
}
TextBox& TextBox::operator=(const TextBox& other) {
    if (this != &other) {
        TextBox copy(other);
        *this = std::move(copy);
    }
    return *this;
}
TextBox::TextBox(TextBox&& other) noexcept
    : text_(std::move(other.text_)), counted_(std::exchange(other.counted_, 0)) {
    // Clearing the moved-from text keeps its size in step with its zero count, since a moved-from
    // string's contents are unspecified.
    other.text_.clear();
}
TextBox& TextBox::operator=(TextBox&& other) noexcept {
    std::swap(text_, other.text_);
    std::swap(counted_, other.counted_);
    return *this;
}
TextBox::~TextBox() {
    liveTextBytes -= counted_;
}

// ---- Variants ---------------------------------------------------------

Variant Variant::Single(float f) {
    // Infinities and NaN both raise an overflow error.
    if (!std::isfinite(f)) Fail(kOverflow);
    return Variant(f);
}

Variant Variant::Double(double d) {
    if (!std::isfinite(d)) Fail(kOverflow);
    return Variant(d);
}

Variant Variant::Date(double serial) {
    // The negated test also rejects NaN. The upper bound kMaxDate + 1 admits times of day on the
    // last allowed date.
    if (!(serial >= kMinDate && serial < kMaxDate + 1)) Fail(kInvalidCall);
    return Variant(DateValue{serial});
}

Variant Variant::String(std::string s) {
    return Variant(TextBox(std::move(s)));
}

Variant Variant::Array(ArrayData data) {
    return Variant(ArrayBox(std::move(data)));
}

// Picks the narrowest type that holds the value: 100 becomes Integer, 70000 becomes Long, and
// 3000000000 becomes Double.
Variant Variant::Whole(int64_t n) {
    if (n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max())
        return Integer(static_cast<int16_t>(n));
    if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        return Long(static_cast<int32_t>(n));
    return Double(static_cast<double>(n));
}

// Boolean and Date count as numeric here. Every other type, such as String, does not.
bool Variant::IsNumeric() const {
    switch (type()) {
    case Type::Integer:
    case Type::Long:
    case Type::Single:
    case Type::Double:
    case Type::Currency:
    case Type::Date:
    case Type::Boolean:
    case Type::Byte:
        return true;
    default:
        return false;
    }
}

// ---- Arrays -----------------------------------------------------------

ArrayData ArrayData::Sized(const std::vector<int32_t>& upper) {
    ArrayData data;
    data.upper = upper;
    size_t count = 1;
    for (int32_t bound : upper) {
        // An upper bound of -1 makes an empty dimension. After that the count stays 0 whatever the
        // other bounds are.
        if (bound < -1) Fail(kSubscript);
        // For example, upper {2,3} gives 3 × 4 = 12 elements. The limits are checked after each
        // factor.
        count *= static_cast<size_t>(bound) + 1;
        if (count > kMaxArrayElements || count > kMaxLiveArrayElements - LiveArrayElements())
            Fail(kOutOfMemory);
    }
    data.items.resize(count);
    return data;
}

ArrayData ArrayData::Of(std::vector<Variant> values) {
    ArrayData data;
    if (values.size() > kMaxArrayElements) Fail(kOutOfMemory);
    // Gives a single dimension with upper bound size - 1, so an empty list has upper bound -1.
    data.upper = {static_cast<int32_t>(values.size()) - 1};
    for (const Variant& v : values) {
        // nesting is one more than the deepest array among the elements.
        if (v.IsArray()) data.nesting = std::max(data.nesting, v.array().nesting + 1);
    }
    if (data.nesting > kMaxArrayNesting) Fail(kOutOfMemory);
    data.items = std::move(values);
    return data;
}

void ArrayData::Store(size_t offset, Variant value) {
    // Nesting only ever grows here. Storing a scalar over a nested array does not lower it.
    if (value.IsArray()) {
        int deeper = value.array().nesting + 1;
        if (deeper > kMaxArrayNesting) Fail(kOutOfMemory);
        nesting = std::max(nesting, deeper);
    }
    items[offset] = std::move(value);
}

size_t ArrayData::Offset(const std::vector<int32_t>& indexes) const {
    // A dynamic array before its ReDim has no dimensions and no elements.
    if (indexes.size() != upper.size() || upper.empty()) Fail(kSubscript);
    size_t offset = 0;
    size_t stride = 1;
    for (size_t d = 0; d < upper.size(); ++d) {
        // The first index varies fastest. With upper {2,3}, the indexes {1,2} give 1×1 + 2×3 = 7.
        if (indexes[d] < 0 || indexes[d] > upper[d]) Fail(kSubscript);
        offset += static_cast<size_t>(indexes[d]) * stride;
        stride *= static_cast<size_t>(upper[d] + 1);
    }
    return offset;
}

// ---- Objects ----------------------------------------------------------

void Object::Let(const std::string&, Arguments&, const Variant&) {
    // By default an object accepts no assignment. Objects with settable members override Let.
    Fail(kNoSuchMember);
}

void Object::SetReference(const std::string& member, Arguments& arguments, const Variant& value) {
    // By default Set on a member goes the same way as Let.
    Let(member, arguments, value);
}

Variant ValueOf(const Variant& v) {
    // Non-objects are returned as they are, and an object variable that holds Nothing fails.
    // Otherwise the default member is called with no arguments, and a default value that is itself
    // an object is rejected rather than followed.
    if (!v.IsObject()) return v;
    if (!v.object()) Fail(kObjectNotSet);
    Arguments none;
    Variant value = v.object()->Call("", none);
    if (value.IsObject()) Fail(kNoSuchMember);
    return value;
}

} // namespace orb::vbs
