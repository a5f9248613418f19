// RegExp, with its Matches, Match and SubMatches: patterns of the
// language's regular expressions (as in scripts for the web: \d \w \s are
// ASCII classes, $ ends only the text unless MultiLine), matched by PCRE2
// on the texts as UTF-8, so that IgnoreCase folds Cyrillic letters too.
// Matching is bounded in steps and memory; results count in characters.
#include "gamefile/cp1251.h"
#include "player/script/vbs_convert.h"
#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"
#include "player/script/vbs_objects.h"

// Defining the code unit width as 8 before including pcre2.h selects the 8-bit API, whose subjects
// and patterns here are UTF-8 byte strings.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace orb::vbs {
namespace {

// A pattern may try this many steps per match, and use this much memory,
// before the match is given up as too costly (error 28).
constexpr uint32_t kMatchSteps = 10'000'000;
// PCRE2 takes the heap limit in kibibytes, so this is 65536 KiB, or 64 MiB, per match.
constexpr uint32_t kMatchHeapKilobytes = 64 * 1024;

// Goes through Variant::String, so every text handed back to the script is counted against the
// live text limits.
Variant Text(std::string s) {
    return Variant::String(std::move(s));
}

// A text in UTF-8 with, for every byte offset, the character it belongs to.
struct Subject {
    // Each UTF-8 lead byte after the first starts a new character, and continuation bytes share
    // the index of their lead. For example, cp1251 "aЖb" becomes UTF-8 bytes a, D0, 96, b, which
    // map to [0,1,1,2], and then the end offset maps to text.size()=3. Since the end entry is
    // text.size(), character indexes are offsets into the cp1251 text.
    explicit Subject(std::string cp1251)
        : text(std::move(cp1251)), utf8(gamefile::Utf8FromCp1251(text)) {
        character.reserve(utf8.size() + 1);
        size_t count = 0;
        for (char c : utf8) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && !character.empty()) ++count;
            character.push_back(count);
        }
        character.push_back(text.size());
    }
    // Any offset past the map, such as the end of the text, clamps to the character count.
    size_t At(size_t byte) const { return byte < character.size() ? character[byte] : text.size(); }

    std::string text;
    std::string utf8;
    std::vector<size_t> character;
};

// Each group is empty when it did not take part in the match, and otherwise is (start, length) in
// characters.
struct Found {
    size_t start = 0, length = 0; // in characters
    std::vector<std::optional<std::pair<size_t, size_t>>> groups;
};

// A read-only, zero-based list. An empty member name, which is the default member, works as Item,
// and Items hands out a copy of the elements.
class Collection : public Object {
public:
    Collection(std::string name, std::vector<Variant> items)
        : name_(std::move(name)), items_(std::move(items)) {}
    std::string ClassName() const override { return name_; }
    Variant Call(const std::string& member, Arguments& a) override {
        if (member == "count") return Variant::Long(static_cast<int32_t>(items_.size()));
        if (member == "item" || member.empty()) {
            if (a.size() != 1) Fail(kArgumentCount);
            int32_t i = ToLong(a[0]);
            if (i < 0 || static_cast<size_t>(i) >= items_.size()) Fail(kInvalidCall);
            return items_[static_cast<size_t>(i)];
        }
        Fail(kNoSuchMember);
    }
    std::optional<std::vector<Variant>> Items() override { return items_; }

private:
    std::string name_;
    std::vector<Variant> items_;
};

// Value and group texts are copied out of the subject here, so a Match does not depend on the
// Subject outliving it. Character positions index the cp1251 text directly.
class Match : public Object {
public:
    Match(const Subject& subject, const Found& found) : start_(found.start), length_(found.length) {
        value_ = subject.text.substr(found.start, found.length);
        std::vector<Variant> groups;
        for (const auto& group : found.groups) {
            groups.push_back(group ? Text(subject.text.substr(group->first, group->second))
                                   : Variant());
        }
        subMatches_ = std::make_shared<Collection>("SubMatches", std::move(groups));
    }
    std::string ClassName() const override { return "Match"; }
    Variant Call(const std::string& member, Arguments& a) override {
        // With arguments, SubMatches(n) indexes the groups directly. Without arguments, the
        // collection object itself is returned.
        if (member == "submatches" && !a.empty()) return subMatches_->Call("", a);
        if (member == "value" || member.empty()) return Text(value_);
        if (member == "firstindex") return Variant::Long(static_cast<int32_t>(start_));
        if (member == "length") return Variant::Long(static_cast<int32_t>(length_));
        if (member == "submatches") return Variant::Object(subMatches_);
        Fail(kNoSuchMember);
    }

private:
    size_t start_, length_;
    std::string value_;
    std::shared_ptr<Collection> subMatches_;
};

// Maps a PCRE2 compile error to the script's regular-expression error numbers. Any code not listed
// becomes the general syntax error.
int CompileError(int code) {
    switch (code) {
    case PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS:
        return kRegexParen;
    case PCRE2_ERROR_MISSING_SQUARE_BRACKET:
        return kRegexBracket;
    case PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER:
    case PCRE2_ERROR_QUANTIFIER_INVALID:
    case PCRE2_ERROR_QUANTIFIER_TOO_BIG:
        return kRegexQuantifier;
    case PCRE2_ERROR_CLASS_RANGE_ORDER:
    case PCRE2_ERROR_CLASS_INVALID_RANGE:
        return kRegexRange;
    default:
        return kRegexSyntax;
    }
}

// Holds the pattern and flags and compiles them lazily on first use. Setting any property drops
// the compiled code, so the next Test, Execute or Replace recompiles it with the current settings.
class RegExp : public Object {
public:
    explicit RegExp(Interpreter& in) : in_(in) {}
    ~RegExp() override { Free(); }

    std::string ClassName() const override { return "IRegExp2"; }

    Variant Call(const std::string& member, Arguments& a) override {
        if (member == "pattern") return Text(pattern_);
        if (member == "global") return Variant::Boolean(global_);
        if (member == "ignorecase") return Variant::Boolean(ignoreCase_);
        if (member == "multiline") return Variant::Boolean(multiLine_);
        // Test needs only to know whether one match exists, so the search stops after the first.
        if (member == "test") return Variant::Boolean(!Search(Subject(Argument(a, 1)), 1).empty());
        if (member == "execute") return Execute(Argument(a, 1));
        if (member == "replace") {
            if (a.size() != 2) Fail(kArgumentCount);
            return Replace(ToText(a[0]), ToText(a[1]));
        }
        Fail(kNoSuchMember);
    }

    // An unknown member fails before Free, so the compiled code survives it. Any accepted
    // assignment, even of the same value, forces a recompile.
    void Let(const std::string& member, Arguments&, const Variant& value) override {
        if (member == "pattern") {
            pattern_ = ToText(value);
        } else if (member == "global") {
            global_ = ToBoolean(value);
        } else if (member == "ignorecase") {
            ignoreCase_ = ToBoolean(value);
        } else if (member == "multiline") {
            multiLine_ = ToBoolean(value);
        } else {
            Fail(kNoSuchMember);
        }
        Free();
    }

private:
    // Checks for exactly `count` arguments and returns the first one as text.
    static std::string Argument(const Arguments& a, size_t count) {
        if (a.size() != count) Fail(kArgumentCount);
        return ToText(a[0]);
    }

    // Resetting code_ to null marks the pattern as not compiled, which also makes a second Free,
    // as from the destructor after Let, pass null to pcre2_code_free.
    void Free() {
        pcre2_code_free(code_);
        code_ = nullptr;
    }

    pcre2_code* Compiled() {
        if (code_) return code_;
        // PCRE2 is given UTF-8 (with PCRE2_UTF), so case folding under IgnoreCase covers Cyrillic
        // letters as well as ASCII.
        std::string utf8 = gamefile::Utf8FromCp1251(pattern_);
        uint32_t options =
            PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_NEVER_BACKSLASH_C;
        if (ignoreCase_) options |= PCRE2_CASELESS;
        // Without MultiLine, DOLLAR_ENDONLY keeps $ from matching before a final newline, so it
        // matches only at the very end.
        options |= multiLine_ ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
        int error = 0;
        PCRE2_SIZE offset = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(), options,
                              &error, &offset, nullptr);
        // On failure code_ stays null, so a later call tries to compile again and fails the same
        // way.
        if (!code_) Fail(CompileError(error));
        return code_;
    }

    // Up to `limit` matches from the start (all when 0), each after the last.
    std::vector<Found> Search(const Subject& subject, size_t limit) {
        // All offsets inside the loop are byte offsets into subject.utf8. They are turned into
        // character positions through subject.At only when stored in Found.
        pcre2_code* code = Compiled();
        std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
            pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
        std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context(
            pcre2_match_context_create(nullptr), pcre2_match_context_free);
        pcre2_set_match_limit(context.get(), kMatchSteps);
        pcre2_set_heap_limit(context.get(), kMatchHeapKilobytes);
        uint32_t groups = 0;
        pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
        std::vector<Found> found;
        size_t at = 0;
        const std::string& utf8 = subject.utf8;
        // Allowing `at` to equal the size lets an empty match at the very end be found.
        while (at <= utf8.size() && (limit == 0 || found.size() < limit)) {
            int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(utf8.data()), utf8.size(), at,
                                 0, data.get(), context.get());
            if (rc == PCRE2_ERROR_NOMATCH) break;
            // Exhausting the step, heap or depth limit becomes error 28. Any other negative result
            // becomes an invalid call.
            if (rc < 0)
                Fail(rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
                             rc == PCRE2_ERROR_DEPTHLIMIT
                         ? kOutOfStack
                         : kInvalidCall);
            PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
            Found f;
            f.start = subject.At(ovector[0]);
            f.length = subject.At(ovector[1]) - f.start;
            for (uint32_t g = 1; g <= groups; ++g) {
                // pcre2_match returns one more than the highest group that was set, so groups at
                // or above rc, or marked unset, become empty entries.
                if (static_cast<int>(g) >= rc || ovector[2 * g] == PCRE2_UNSET) {
                    f.groups.emplace_back();
                } else {
                    size_t s = subject.At(ovector[2 * g]);
                    f.groups.emplace_back(std::make_pair(s, subject.At(ovector[2 * g + 1]) - s));
                }
            }
            found.push_back(std::move(f));
            // Each match costs one unit of interpreter work, and the number of matches is capped
            // like an array's element count.
            if (found.size() >= kMaxArrayElements) Fail(kOutOfMemory);
            in_.Work(1);
            // After an empty match the next search starts one character on.
            at = ovector[1] > ovector[0] ? ovector[1] : NextCharacter(utf8, ovector[1]);
        }
        return found;
    }

    // Skips UTF-8 continuation bytes so the next search never starts inside a character. At the
    // end of the text it returns size()+1.
    static size_t NextCharacter(const std::string& utf8, size_t at) {
        ++at;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80)
            ++at;
        return at;
    }

    // Global chooses between all matches and only the first. The result is a collection of Match
    // objects, possibly empty.
    Variant Execute(const std::string& text) {
        Subject subject(text);
        std::vector<Variant> matches;
        for (const Found& f : Search(subject, global_ ? 0 : 1))
            matches.push_back(Variant::Object(std::make_shared<Match>(subject, f)));
        return Variant::Object(
            std::make_shared<Collection>("IMatchCollection2", std::move(matches)));
    }

    // $1..$99 the groups, $& the match, $` before it, $' after it, $$ a "$".
    static void Expand(const std::string& replacement, const Subject& s, const Found& f,
                       std::string& out) {
        // "$12" with only one group takes "$1" and leaves "2" literal. With twelve or more groups
        // it takes group 12.
        for (size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
            // A lone "$" at the end of the replacement is copied as it is.
            if (c != '$' || next == '\0') {
                out += c;
            } else if (next == '$') {
                out += '$', ++i;
            } else if (next == '&') {
                out.append(s.text, f.start, f.length), ++i;
            } else if (next == '`') {
                out.append(s.text, 0, f.start), ++i;
            } else if (next == '\'') {
                out.append(s.text, f.start + f.length, std::string::npos), ++i;
            } else if (next >= '0' && next <= '9') {
                size_t n = static_cast<size_t>(next - '0');
                size_t used = 1;
                char third = i + 2 < replacement.size() ? replacement[i + 2] : '\0';
                if (third >= '0' && third <= '9' && n * 10 + (third - '0') <= f.groups.size()) {
                    n = n * 10 + static_cast<size_t>(third - '0');
                    used = 2;
                }
                // "$0", or a number past the last group, copies only the "$". The loop then copies
                // the digits as ordinary characters on the next steps.
                if (n == 0 || n > f.groups.size()) {
                    out += c;
                    continue;
                }
                // A group that did not take part adds nothing.
                if (f.groups[n - 1])
                    out.append(s.text, f.groups[n - 1]->first, f.groups[n - 1]->second);
                i += used;
            } else {
                out += c;
            }
            // The output is checked after every step, so an expansion such as a repeated "$'"
            // cannot grow it past the single-text limit.
            if (out.size() > kMaxTextBytes) Fail(kOutOfMemory);
        }
    }

    // Text between matches is copied unchanged from the cp1251 subject. `done` marks the end of
    // the last match, so the rest of the text after it is appended once at the end.
    Variant Replace(const std::string& text, const std::string& replacement) {
        Subject subject(text);
        std::string out;
        size_t done = 0;
        for (const Found& f : Search(subject, global_ ? 0 : 1)) {
            out.append(subject.text, done, f.start - done);
            Expand(replacement, subject, f, out);
            done = f.start + f.length;
        }
        // JoinedTexts checks the final size before joining.
        return Text(JoinedTexts(out, std::string_view(subject.text).substr(done)));
    }

    // Only a reference is held, so the Interpreter must outlive this object.
    Interpreter& in_;
    std::string pattern_;
    bool global_ = false;
    bool ignoreCase_ = false;
    bool multiLine_ = false;
    // Null whenever the current pattern and flags have not been compiled.
    pcre2_code* code_ = nullptr;
};

} // namespace

// Creates a RegExp with an empty pattern and Global, IgnoreCase and MultiLine all false.
std::shared_ptr<Object> MakeRegExp(Interpreter& in) {
    return std::make_shared<RegExp>(in);
}

} // namespace orb::vbs
