// Built-in functions on texts.
#include "gamefile/cp1251.h"
#include "player/script/vbs_builtin_functions.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_operators.h"

#include <algorithm>

namespace orb::vbs::text {
namespace {

Variant Text(std::string s) {
    return Variant::String(std::move(s));
}

// A position argument: from 1, error 5 below it.
size_t Position(const Variant& v) {
    // ToLong rounds first, so 0.6 becomes 1 and is accepted, while 0.4 becomes 0 and fails.
    int32_t n = ToLong(v);
    if (n < 1) Fail(kInvalidCall);
    return static_cast<size_t>(n);
}

// A length argument: from 0, error 5 below it.
size_t Count(const Variant& v) {
    int32_t n = ToLong(v);
    if (n < 0) Fail(kInvalidCall);
    return static_cast<size_t>(n);
}

// Text comparison mode: 0 binary, 1 letter case ignored.
bool IgnoresCase(const Args& a, size_t i) {
    // Only exactly 1 ignores case. A missing argument and every other number compare bytes as they
    // are.
    return IntegerArgument(a, i, 0) == 1;
}

// Finds one text in another again and again; with letter case ignored both
// are lowered once, not at every search.
class Finder {
public:
    // lowered_ is declared before text_, so it is built first and text_ can view it. Without case
    // folding, text_ views the caller's string, which must outlive the Finder.
    Finder(const std::string& text, const std::string& sought, bool ignoreCase)
        : lowered_(ignoreCase ? gamefile::LowerCase(text) : std::string()),
          sought_(ignoreCase ? gamefile::LowerCase(sought) : sought),
          text_(ignoreCase ? std::string_view(lowered_) : std::string_view(text)) {}
    size_t Next(size_t from) const { return text_.find(sought_, from); }
    // Finds the last match that ends at or before `before`. For "abcabc" and "bc", Last(6) gives 4
    // and Last(4) gives 1.
    size_t Last(size_t before) const {
        return before < sought_.size() ? std::string::npos
                                       : text_.rfind(sought_, before - sought_.size());
    }

private:
    std::string lowered_;
    std::string sought_;
    std::string_view text_;
};

template <class Make>
Variant NullOr(const Variant& v, Make&& make) {
    // Null passes through. Every other value is turned into text first.
    return v.IsNull() ? Variant::Null() : make(ToText(v));
}

Variant Trimmed(const Variant& v, bool left, bool right) {
    return NullOr(v, [&](const std::string& text) {
        size_t first = 0, last = text.size();
        // Only spaces are removed, not tabs or line breaks.
        while (left && first < last && text[first] == ' ')
            ++first;
        while (right && last > first && text[last - 1] == ' ')
            --last;
        return Text(text.substr(first, last - first));
    });
}

Variant Made(size_t count, char c) {
    // A request above kMaxTextBytes fails as out of memory before any allocation.
    if (count > kMaxTextBytes) Fail(kOutOfMemory);
    return Text(std::string(count, c));
}

// The Unicode code point of a character of the code page, and back ("?" for
// a code point the code page lacks).
int32_t CodePoint(char c) {
    // The byte is converted to UTF-8 and the 1 to 3 bytes are decoded. For example, 'A' stays one
    // byte and gives 65.
    std::string utf8 = gamefile::Utf8FromCp1251(std::string_view(&c, 1));
    auto b = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if (utf8.size() == 1) return b(0);
    if (utf8.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

std::string FromCodePoint(int32_t code) {
    std::string utf8;
    // Encodes codes up to 0xFFFF as one, two or three UTF-8 bytes before converting to the code
    // page. ChrW and Unescape never pass more than 0xFFFF.
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    return gamefile::Cp1251FromUtf8(utf8);
}

std::string InRadix(const Variant& v, int radix) {
    uint32_t bits = 0;
    if (v.Is(Variant::Type::Integer) || v.Is(Variant::Type::Byte) || v.IsEmpty() ||
        v.Is(Variant::Type::Boolean)) {
        // Integer-sized subtypes are masked to 16 bits and the rest to 32, so Hex of Integer -1 is
        // "FFFF" but of Long -1 is "FFFFFFFF".
        bits = static_cast<uint16_t>(ToLong(v));
    } else {
        bits = static_cast<uint32_t>(ToLong(v));
    }
    char buffer[16];
    // Sixteen bytes hold the 11 octal digits of any 32-bit value and the terminator.
    std::snprintf(buffer, sizeof buffer, radix == 16 ? "%X" : "%o", bits);
    return buffer;
}

} // namespace

Variant Asc(Interpreter&, Args& a) {
    std::string text = ToText(a[0]);
    if (text.empty()) Fail(kInvalidCall);
    // Gives the first byte's value in the code page, from 0 to 255.
    return Variant::Integer(static_cast<unsigned char>(text[0]));
}

Variant AscW(Interpreter&, Args& a) {
    std::string text = ToText(a[0]);
    if (text.empty()) Fail(kInvalidCall);
    return Variant::Whole(CodePoint(text[0]));
}

Variant Chr(Interpreter&, Args& a) {
    int32_t code = ToLong(a[0]);
    if (code < 0 || code > 255) Fail(kInvalidCall);
    return Text(std::string(1, static_cast<char>(code)));
}

Variant ChrW(Interpreter&, Args& a) {
    int32_t code = ToLong(a[0]);
    if (code < -32768 || code > 65535) Fail(kInvalidCall);
    // Negative codes wrap into the upper half, so ChrW(-1) gives code 65535.
    if (code < 0) code += 65536;
    return Text(FromCodePoint(code));
}

// Letters, digits and @*_+-./ stay; other characters become %XX.
Variant Escape(Interpreter&, Args& a) {
    return NullOr(a[0], [](const std::string& text) {
        static const std::string kept = "@*_+-./";
        std::string out;
        char buffer[8];
        for (char c : text) {
            auto u = static_cast<unsigned char>(c);
            // isalnum is only asked about ASCII bytes, so the C library's locale cannot widen the
            // set of bytes kept.
            if ((u < 0x80 && std::isalnum(u)) || kept.find(c) != std::string::npos) {
                out += c;
                continue;
            }
            int32_t code = CodePoint(c);
            // Codes below 0x100 become %XX, and higher ones become %uXXXX. A space becomes "%20".
            // Eight bytes fit "%uFFFF" and its terminator.
            std::snprintf(buffer, sizeof buffer, code < 0x100 ? "%%%02X" : "%%u%04X", code);
            out += buffer;
        }
        return Text(out);
    });
}

Variant Unescape(Interpreter&, Args& a) {
    return NullOr(a[0], [](const std::string& text) {
        std::string out;
        auto hex = [&](size_t at, size_t digits, int32_t& value) {
            if (at + digits > text.size()) return false;
            value = 0;
            for (size_t i = 0; i < digits; ++i) {
                char c = text[at + i];
                if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
                // c | 0x20 lowers A-F, so either case of hex digit is read.
                value = value * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
            }
            return true;
        };
        for (size_t i = 0; i < text.size(); ++i) {
            int32_t code = 0;
            // The %uXXXX form is tried first. Malformed escapes such as "%zz" are copied as they
            // are.
            if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'u' &&
                hex(i + 2, 4, code)) {
                out += FromCodePoint(code);
                // Together with the loop's own step, this skips all six characters of %uXXXX.
                i += 5;
            } else if (text[i] == '%' && hex(i + 1, 2, code)) {
                // The two-digit form is also treated as a code point and goes through the code
                // page, not stored as a raw byte.
                out += FromCodePoint(code);
                i += 2;
            } else {
                out += text[i];
            }
        }
        return Text(out);
    });
}

// Filter(items, value[, include[, compare]]): the items that hold the value
// (or, with include False, do not).
Variant Filter(Interpreter&, Args& a) {
    if (!a[0].IsArray()) Fail(kTypeMismatch);
    // Only one-dimensional arrays are accepted.
    if (a[0].array().upper.size() != 1) Fail(kTypeMismatch);
    std::string sought = ToText(a[1]);
    bool include = !Given(a, 2) || ToBoolean(a[2]);
    bool ignoreCase = IgnoresCase(a, 3);
    std::vector<Variant> kept;
    for (const Variant& item : a[0].array().items) {
        // Each item is compared as text, so a Null item fails in ToText, and the kept items are
        // all Strings.
        std::string text = ToText(item);
        bool holds = Finder(text, sought, ignoreCase).Next(0) != std::string::npos;
        if (holds == include) kept.push_back(Text(text));
    }
    return Variant::Array(ArrayData::Of(std::move(kept)));
}

Variant Hex(Interpreter&, Args& a) {
    return a[0].IsNull() ? Variant::Null() : Text(InRadix(a[0], 16));
}

Variant Oct(Interpreter&, Args& a) {
    return a[0].IsNull() ? Variant::Null() : Text(InRadix(a[0], 8));
}

// InStr([start,] text, sought[, compare])
Variant InStr(Interpreter&, Args& a) {
    size_t start = 1;
    size_t first = 0;
    if (a.size() >= 3) {
        // With three or more arguments the first one is the start. A Null start is an error,
        // whereas Null texts give Null.
        if (a[0].IsNull()) Fail(kInvalidUseOfNull);
        start = Position(a[0]);
        first = 1;
    }
    if (a[first].IsNull() || a[first + 1].IsNull()) return Variant::Null();
    std::string text = ToText(a[first]);
    std::string sought = ToText(a[first + 1]);
    // A start past the end gives 0. The exception is InStr(1, "", ""), which gives 1.
    if (start > text.size()) return Variant::Long(sought.empty() && start == 1 ? 1 : 0);
    // An empty sought text matches right at start.
    if (sought.empty()) return Variant::Long(static_cast<int32_t>(start));
    // The compare argument's index moves with the optional start. The 0-based match becomes a
    // 1-based position.
    size_t at = Finder(text, sought, IgnoresCase(a, first + 2)).Next(start - 1);
    return Variant::Long(at == std::string::npos ? 0 : static_cast<int32_t>(at + 1));
}

// InStrRev(text, sought[, start[, compare]]): the last match that lies
// within the first `start` characters.
Variant InStrRev(Interpreter&, Args& a) {
    if (a[0].IsNull() || a[1].IsNull()) return Variant::Null();
    std::string text = ToText(a[0]);
    std::string sought = ToText(a[1]);
    int32_t start = IntegerArgument(a, 2, -1);
    // -1 means the whole text. 0 and other negatives are invalid calls.
    if (start == 0 || start < -1) Fail(kInvalidCall);
    size_t end = start == -1 ? text.size() : static_cast<size_t>(start);
    if (end > text.size()) return Variant::Long(0);
    if (sought.empty()) return Variant::Long(static_cast<int32_t>(end));
    // For "abcabc" and "bc" the last match ends at 6, starts at index 3, and gives 4.
    size_t at = Finder(text, sought, IgnoresCase(a, 3)).Last(end);
    return Variant::Long(at == std::string::npos ? 0 : static_cast<int32_t>(at + 1));
}

Variant Join(Interpreter&, Args& a) {
    if (!a[0].IsArray()) Fail(kTypeMismatch);
    // The delimiter defaults to one space. Null items join as empty texts.
    std::string delimiter = Given(a, 1) ? ToText(a[1]) : " ";
    std::string out;
    const auto& items = a[0].array().items;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string item = items[i].IsNull() ? "" : ToText(items[i]);
        // The size limit is checked before appending, so the text never grows past kMaxTextBytes.
        if (out.size() + delimiter.size() + item.size() > kMaxTextBytes) Fail(kOutOfMemory);
        if (i > 0) out += delimiter;
        out += item;
    }
    return Text(out);
}

Variant LCase(Interpreter&, Args& a) {
    return NullOr(a[0], [](const std::string& t) { return Text(gamefile::LowerCase(t)); });
}

Variant UCase(Interpreter&, Args& a) {
    return NullOr(a[0], [](const std::string& t) { return Text(gamefile::UpperCase(t)); });
}

Variant Left(Interpreter&, Args& a) {
    // Count is checked before the Null test, so Left(Null, -1) still fails.
    size_t n = Count(a[1]);
    return NullOr(a[0], [n](const std::string& t) { return Text(t.substr(0, n)); });
}

Variant Right(Interpreter&, Args& a) {
    size_t n = Count(a[1]);
    return NullOr(a[0], [n](const std::string& t) {
        size_t kept = std::min(n, t.size());
        return Text(t.substr(t.size() - kept));
    });
}

Variant Len(Interpreter&, Args& a) {
    return NullOr(
        a[0], [](const std::string& t) { return Variant::Long(static_cast<int32_t>(t.size())); });
}

Variant LTrim(Interpreter&, Args& a) {
    return Trimmed(a[0], true, false);
}

Variant RTrim(Interpreter&, Args& a) {
    return Trimmed(a[0], false, true);
}

Variant Trim(Interpreter&, Args& a) {
    return Trimmed(a[0], true, true);
}

Variant Mid(Interpreter&, Args& a) {
    size_t start = Position(a[1]);
    size_t length = Given(a, 2) ? Count(a[2]) : std::string::npos;
    return NullOr(a[0], [&](const std::string& t) {
        // A start past the end gives "". A missing length takes the rest, and substr clamps a
        // length that runs past the end.
        if (start > t.size()) return Text("");
        return Text(t.substr(start - 1, length));
    });
}

// Replace(text, from, to[, start[, count[, compare]]]): the text from
// `start` on, with `count` (all when -1) matches replaced.
Variant Replace(Interpreter&, Args& a) {
    // Unlike most text functions, Null in any of the first three arguments is an error rather than
    // giving Null.
    if (a[0].IsNull() || a[1].IsNull() || a[2].IsNull()) Fail(kInvalidUseOfNull);
    std::string text = ToText(a[0]);
    std::string from = ToText(a[1]);
    std::string to = ToText(a[2]);
    size_t start = Given(a, 3) ? Position(a[3]) : 1;
    int32_t count = IntegerArgument(a, 4, -1);
    if (count < -1) Fail(kInvalidCall);
    bool ignoreCase = IgnoresCase(a, 5);
    if (start > text.size()) return Text("");
    // The result begins at start. Text before it is dropped, not kept unchanged.
    text = text.substr(start - 1);
    if (from.empty() || count == 0) return Text(text);
    std::string out;
    size_t pos = 0;
    Finder finder(text, from, ignoreCase);
    // Matches are searched after the previous one, so they never overlap. Replace("aXbXc", "X",
    // "-", 1, 1) gives "a-bXc".
    for (int32_t done = 0; count < 0 || done < count; ++done) {
        size_t at = finder.Next(pos);
        if (at == std::string::npos) break;
        // Each piece is checked against kMaxTextBytes before it is appended.
        if (out.size() + (at - pos) + to.size() > kMaxTextBytes) Fail(kOutOfMemory);
        out.append(text, pos, at - pos).append(to);
        pos = at + from.size();
    }
    return Text(JoinedTexts(out, std::string_view(text).substr(pos)));
}

Variant Space(Interpreter&, Args& a) {
    return Made(Count(a[0]), ' ');
}

Variant String(Interpreter&, Args& a) {
    if (a[1].IsNull() || a[0].IsNull()) return Variant::Null();
    size_t count = Count(a[0]);
    if (a[1].IsString()) {
        // A string gives its first byte, and an empty string is an invalid call.
        if (a[1].string().empty()) Fail(kInvalidCall);
        return Made(count, a[1].string()[0]);
    }
    int32_t code = ToLong(a[1]);
    // Numbers are taken modulo 256 into 0 to 255, so -1 gives byte 255.
    return Made(count, static_cast<char>(((code % 256) + 256) % 256));
}

// Split(text[, delimiter[, limit[, compare]]])
Variant Split(Interpreter&, Args& a) {
    if (a[0].IsNull()) Fail(kInvalidUseOfNull);
    std::string text = ToText(a[0]);
    std::string delimiter = Given(a, 1) ? ToText(a[1]) : " ";
    int32_t limit = IntegerArgument(a, 2, -1);
    std::vector<Variant> items;
    // An empty text or a limit of 0 gives an empty array.
    if (!text.empty() && limit != 0) {
        size_t pos = 0;
        Finder finder(text, delimiter, IgnoresCase(a, 3));
        // A positive limit caps the number of items, and the last item holds the rest.
        // Split("a,b,c", ",", 2) gives "a" and "b,c". An empty delimiter leaves the whole text as
        // one item.
        while (limit < 0 || static_cast<int32_t>(items.size()) < limit - 1) {
            size_t at = delimiter.empty() ? std::string::npos : finder.Next(pos);
            if (at == std::string::npos) break;
            // Each item is checked against kMaxArrayElements before it is pushed.
            if (items.size() + 1 >= kMaxArrayElements) Fail(kOutOfMemory);
            items.push_back(Text(text.substr(pos, at - pos)));
            pos = at + delimiter.size();
        }
        items.push_back(Text(text.substr(pos)));
    }
    return Variant::Array(ArrayData::Of(std::move(items)));
}

Variant StrComp(Interpreter&, Args& a) {
    if (a[0].IsNull() || a[1].IsNull()) return Variant::Null();
    // Both arguments become Strings first, so numbers are compared as text. The result is narrowed
    // to 16 bits.
    Variant x = Text(ToText(a[0])), y = Text(ToText(a[1]));
    return Variant::Integer(static_cast<int16_t>(Compare(x, y, IgnoresCase(a, 2))));
}

Variant StrReverse(Interpreter&, Args& a) {
    if (a[0].IsNull()) Fail(kInvalidUseOfNull);
    std::string t = ToText(a[0]);
    // The reversal is byte by byte, which is a character reversal in this single-byte code page.
    std::reverse(t.begin(), t.end());
    return Text(t);
}

} // namespace orb::vbs::text
