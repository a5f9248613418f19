/*
 * Collects every reference the game's texts make to a location by name. ReferenceReader walks the
 * locations in table order, and within each its description, on-visit code and each listed
 * action's caption and code, setting at_ before each text. Code is split into lines, with
 * continued lines joined in a StatementLine that maps joined offsets back to the text. The lines
 * are cut into statements at "&" and into heads and bodies, and every expression is scanned for
 * desc('...') and $curloc compared with a literal. Menu items wait in menuItems_ until all code is
 * read, and the kept offsets let RenameReferences rewrite literals in place.
 */
#include "editor/check/references.h"

#include "editor/check/literals.h"
#include "gamefile/cp1251.h"
#include "gamefile/text_lines.h"
#include "player/language/keywords.h"
#include "player/language/scanning.h"
#include "player/language/statement_forms.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <unordered_map>

namespace kiln {
namespace {

using gamefile::Location;
using orb::ArgumentKind;
using orb::FindOutside;
using orb::kNotFound;
using orb::TrimWhite;

// Statements nested on one line ("if a: if b: act 'x': ...") beyond this
// depth are not followed: no game nests that deep, and a hostile file must
// not exhaust the stack.
constexpr int kMaxNesting = 100;

// A line whose trimmed text ends in a blank and an underscore goes on in the next line; ReadCode
// cuts this suffix before joining.
constexpr std::string_view kContinuation = " _";

// Ties the lower-case name of a string variable to the kind of reference that an assignment of a
// literal to it makes.
struct LocationVariable {
    std::string_view name; // lower case, without "$"
    ReferenceKind kind;
};

// The string variables whose value the player takes as a location's name.
constexpr std::array<LocationVariable, 4> kLocationVariables = {{
    {"usercom", ReferenceKind::UserCommand},
    {"counter", ReferenceKind::Counter},
    {"ongsave", ReferenceKind::OnSave},
    {"ongload", ReferenceKind::OnLoad},
}};

// Every byte up to 32 counts as blank, control characters included; the unsigned cast keeps bytes
// 128 and above, negative as char, out of this range.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Letters of any alphabet, digits, "_" and the "$" of string variables.
bool IsNameChar(char c) {
    // The cast makes bytes 128 to 255 compare as large values, so each such byte counts as part of
    // a name.
    auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || c == '_' ||
           c == '$' || u >= 128;
}

// Returns text.size() when only blanks remain, so callers compare the result with the size before
// reading there.
size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// The length of "=" or "<>" at `at`; 0 for anything else ("<=", ">=").
size_t EqualityAt(std::string_view text, size_t at) {
    // Only a lone "=" or "<>" counts: at "<=" the second character is "=", not ">", so 0 comes
    // back, and a leading ">" never matches.
    if (at < text.size() && text[at] == '=') return 1;
    if (text.substr(at, 2) == "<>") return 2;
    return 0;
}

// The lower-cased word at `at` and where it ends.
std::pair<std::string, size_t> WordAt(std::string_view text, size_t at) {
    // Stops at the first character that cannot be in a name; at a non-name character the word is
    // empty and the end is `at`. For "$CurLoc='x'" at 0 the result is ("$curloc", 7).
    size_t end = at;
    while (end < text.size() && IsNameChar(text[end]))
        ++end;
    return {gamefile::LowerCase(text.substr(at, end - at)), end};
}

// Called only for statements whose argument is a location; any code other than xgoto and gosub
// maps to Goto.
ReferenceKind TransferOf(int code) {
    if (code == orb::kStmtXGoto) return ReferenceKind::XGoto;
    if (code == orb::kStmtGosub) return ReferenceKind::Gosub;
    return ReferenceKind::Goto;
}

// One statement line of a code text, continued lines joined as the player
// joins them, with where each piece came from in the text.
class StatementLine {
public:
    // The joined line; the tokens Literal receives are views into it, so it must not change while
    // one is in use.
    std::string text;

    // Records where the piece starts in the joined text and where it starts in the code text, then
    // appends it.
    void Append(std::string_view piece, size_t source) {
        pieces_.push_back({text.size(), source, piece.size()});
        text += piece;
    }
    // The offset in the code text of a part of the line; nullopt for a part
    // that spans pieces.
    std::optional<size_t> Source(size_t offset, size_t length) const {
        // Only a part lying wholly inside one piece maps back. For pieces "goto 'a" at 0 and "b'"
        // at 7, a literal at 5 of length 4 spans both, so nullopt comes back and the reference
        // cannot be rewritten.
        for (const Piece& piece : pieces_) {
            if (offset >= piece.start && offset + length <= piece.start + piece.length) {
                return piece.source + (offset - piece.start);
            }
        }
        return std::nullopt;
    }

private:
    struct Piece {
        size_t start;
        size_t source;
        size_t length;
    };
    std::vector<Piece> pieces_;
};

class ReferenceReader {
public:
    // emplace leaves an existing key alone, so when names are repeated or differ only in case the
    // first location in the table wins.
    explicit ReferenceReader(std::span<const Location> locations) : locations_(locations) {
        for (size_t i = 0; i < locations.size(); ++i)
            byName_.emplace(gamefile::LowerCase(locations[i].name), static_cast<int>(i));
    }

    std::vector<Reference> Run();

private:
    // An item "caption:location" assigned to a string array; a reference
    // once a menu statement shows that array.
    struct MenuCandidate {
        Reference reference;
        // The array's name, lower-cased, without "$" and index; `value` is the whole literal,
        // caption included.
        std::string array;
        std::string value;
    };

    void ReadLocation(int record);
    void ReadSubstitutions(std::string_view text);
    void ReadCode(std::string_view code);
    // A statement line: a multi-line header, a line never run, or statements.
    void ReadLine(std::string_view text);
    // Statements joined by "&", taken one by one as the player runs them.
    void ReadChain(std::string_view text);
    void ReadStatement(std::string_view text);
    void ReadAssignment(std::string_view text);
    // desc('...') and $curloc compared with a name.
    void ReadExpression(std::string_view text);
    void ReadDescCall(std::string_view text, size_t afterWord);
    void ReadLocationComparison(std::string_view text, size_t afterWord);

    // `token` is a quoted literal inside the current line.
    Reference Literal(ReferenceKind kind, std::string_view token, std::string name) const;
    void Add(Reference reference) { found_.push_back(std::move(reference)); }
    void AddComputed(ReferenceKind kind, std::string_view expression);
    // Returns -1 when no location has the name.
    int FindLocation(std::string_view name) const;

    std::span<const Location> locations_;
    std::unordered_map<std::string, int> byName_; // lower case; the first of equal names
    // The place stamped on each reference: ReadLocation sets the text, ReadCode and
    // ReadSubstitutions the line.
    GamePlace at_;
    StatementLine line_;
    // Depth of nested statements on the current line, counted by ReadChain against kMaxNesting.
    int nesting_ = 0;
    // Lower case, without "$"; filled while code is read and consulted only in Run, after every
    // location.
    std::set<std::string> menus_; // the arrays menu statements name
    std::vector<MenuCandidate> menuItems_;
    std::vector<Reference> found_;
};

int ReferenceReader::FindLocation(std::string_view name) const {
    // Blanks around the name are trimmed and case ignored: "  Hall " finds a location named
    // "hall".
    auto found = byName_.find(gamefile::LowerCase(TrimWhite(name)));
    return found == byName_.end() ? -1 : found->second;
}

Reference ReferenceReader::Literal(ReferenceKind kind, std::string_view token,
                                   std::string name) const {
    Reference reference;
    reference.kind = kind;
    reference.at = at_;
    reference.name = std::move(name);
    reference.target = FindLocation(*reference.name);
    // The pointer difference gives the token's offset in the joined line; if the literal spans
    // pieces, offset and length stay 0.
    auto offset = static_cast<size_t>(token.data() - line_.text.data());
    if (std::optional<size_t> source = line_.Source(offset, token.size())) {
        reference.offset = *source;
        reference.length = token.size();
    }
    return reference;
}

void ReferenceReader::AddComputed(ReferenceKind kind, std::string_view expression) {
    // `name` stays nullopt and `target` -1, so counts and renames pass these by.
    Reference reference;
    reference.kind = kind;
    reference.at = at_;
    reference.expression = TrimWhite(expression);
    Add(std::move(reference));
}

void ReferenceReader::ReadExpression(std::string_view text) {
    // Quoted literals are skipped whole, so a "desc" or "$curloc" inside quotes is never read as a
    // word.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\'') {
            size_t length = LiteralLength(text.substr(i));
            if (length == 0) return; // an unclosed quote hides the rest
            // 'name' = $curloc
            size_t after = SkipBlanks(text, i + length);
            if (size_t equality = EqualityAt(text, after)) {
                size_t word = SkipBlanks(text, after + equality);
                if (WordAt(text, word).first == "$curloc") {
                    std::string_view token = text.substr(i, length);
                    Add(Literal(ReferenceKind::CurrentLocation, token, *kiln::Literal(token)));
                }
            }
            i += length;
        } else if (IsNameChar(text[i])) {
            auto [word, end] = WordAt(text, i);
            if (word == "desc") ReadDescCall(text, end);
            if (word == "$curloc") ReadLocationComparison(text, end);
            i = end;
        } else {
            ++i;
        }
    }
}

void ReferenceReader::ReadDescCall(std::string_view text, size_t afterWord) {
    // Only a literal alone in the parentheses counts: desc('hall') adds a reference, while
    // desc($n) and desc('a' + 'b') add none, since no ")" follows a literal.
    size_t open = SkipBlanks(text, afterWord);
    if (open >= text.size() || text[open] != '(') return;
    size_t quote = SkipBlanks(text, open + 1);
    size_t length = LiteralLength(text.substr(std::min(quote, text.size())));
    if (length == 0) return;
    size_t close = SkipBlanks(text, quote + length);
    if (close >= text.size() || text[close] != ')') return;
    std::string_view token = text.substr(quote, length);
    Add(Literal(ReferenceKind::Description, token, *kiln::Literal(token)));
}

void ReferenceReader::ReadLocationComparison(std::string_view text, size_t afterWord) {
    // Covers $curloc written first, as in "$curloc = 'hall'"; ReadExpression covers the literal
    // written first.
    size_t at = SkipBlanks(text, afterWord);
    size_t equality = EqualityAt(text, at);
    if (equality == 0) return;
    size_t quote = SkipBlanks(text, at + equality);
    size_t length = LiteralLength(text.substr(std::min(quote, text.size())));
    if (length == 0) return;
    std::string_view token = text.substr(quote, length);
    Add(Literal(ReferenceKind::CurrentLocation, token, *kiln::Literal(token)));
}

void ReferenceReader::ReadAssignment(std::string_view text) {
    // Splits at the first "=" that FindOutside finds; a text without one adds nothing.
    size_t equals = FindOutside(text, "=");
    if (equals == kNotFound) return;
    std::string_view reference = TrimWhite(text.substr(0, equals));
    std::string_view expression = text.substr(equals + 1);
    // The right side is scanned before the target is examined, so desc() and $curloc in it are
    // found whatever is assigned.
    ReadExpression(expression);
    // The name ends at "[", so "$menu[2]" and "$menu" both name the array "menu"; a name without
    // "$" adds nothing more.
    std::string_view name = reference.substr(0, reference.find('['));
    if (!name.starts_with('$')) return;
    std::string array = gamefile::LowerCase(TrimWhite(name.substr(1)));
    auto variable = std::find_if(kLocationVariables.begin(), kLocationVariables.end(),
                                 [&](const LocationVariable& v) { return v.name == array; });
    std::optional<std::string> value = kiln::Literal(expression);
    std::string_view token = TrimWhite(expression);
    // For "$counter = 'tick'" a Counter reference to "tick" is added, for "$counter = $a + 'x'" a
    // computed one, and for "$counter = ''" none.
    if (variable != kLocationVariables.end()) {
        if (!value) {
            AddComputed(variable->kind, expression);
        } else if (!value->empty()) { // an empty name switches the variable off
            Add(Literal(variable->kind, token, *value));
        }
    } else if (value) {
        // Any other string variable given a literal may be a menu array: "$m[0] = 'Go:hall'" is
        // held with an empty name until Run knows whether a menu shows "m".
        menuItems_.push_back({Literal(ReferenceKind::MenuItem, token, ""), array, *value});
    }
}

void ReferenceReader::ReadStatement(std::string_view text) {
    // Blank statements and comments, which start with "!", add nothing.
    text = TrimWhite(text);
    if (text.empty() || text.front() == '!') return;
    orb::Recognized start = orb::RecognizeStatement(text);
    // std::min keeps substr in range when the recognized argument start lies past the text.
    std::string_view argument = text.substr(std::min(start.argumentStart, text.size()));
    switch (orb::StatementKeyword(start.code).argument) {
    case ArgumentKind::None:
    case ArgumentKind::Label:
    case ArgumentKind::SoundOrAll:
        return;
    case ArgumentKind::Expression:
        ReadExpression(argument);
        return;
    case ArgumentKind::AssignmentOrExpression:
        // Here the whole statement, not just the argument, is read as an assignment when it holds
        // "=", else as an expression.
        if (FindOutside(text, "=") != kNotFound) {
            ReadAssignment(text);
        } else {
            ReadExpression(text);
        }
        return;
    case ArgumentKind::Assignment:
        ReadAssignment(argument);
        return;
    case ArgumentKind::Location:
        // goto 'hall' gives a reference with the name; a computed target gives a computed
        // reference, and its expression is still scanned for desc() and $curloc.
        if (std::optional<std::string> name = kiln::Literal(argument)) {
            Add(Literal(TransferOf(start.code), TrimWhite(argument), *name));
        } else {
            AddComputed(TransferOf(start.code), argument);
            ReadExpression(argument);
        }
        return;
    case ArgumentKind::MenuArray:
        // A literal names the array the menu shows, with or without "$"; it is stored lower-cased
        // so it matches the names ReadAssignment keeps.
        if (std::optional<std::string> array = kiln::Literal(argument)) {
            std::string_view shown = *array;
            if (shown.starts_with('$')) shown.remove_prefix(1);
            menus_.insert(gamefile::LowerCase(TrimWhite(shown)));
        } else {
            AddComputed(ReferenceKind::MenuItem, argument);
        }
        return;
    case ArgumentKind::Head:
        break;
    }
    // The head is an expression; an act's body is read as a line, an if's then and else parts as
    // chains, and any other body as one chain.
    std::optional<orb::HeadForm> form = orb::ReadHead(text, start.argumentStart);
    if (!form) return;
    ReadExpression(form->head);
    if (start.code == orb::kStmtAct) {
        ReadLine(TrimWhite(form->body));
    } else if (start.code == orb::kStmtIf) {
        orb::IfBranches branches = orb::SplitIfBody(text, *form);
        ReadChain(branches.then);
        if (branches.otherwise) ReadChain(*branches.otherwise);
    } else {
        ReadChain(form->body);
    }
}

void ReferenceReader::ReadChain(std::string_view text) {
    // Statements before each "&" are read one at a time; splitting stops once the remaining
    // statement keeps its ampersands, and that remainder is read whole.
    for (;;) {
        text = TrimWhite(text);
        if (text.empty() || text.front() == '!') return;
        size_t ampersand = FindOutside(text, "&");
        if (ampersand == kNotFound || orb::KeepsItsAmpersands(orb::RecognizeStatement(text).code)) {
            break;
        }
        ReadStatement(text.substr(0, ampersand));
        text = text.substr(ampersand + 1);
    }
    // Only this last ReadStatement can lead back here through a head's body, so the depth is
    // counted around it; at kMaxNesting the rest of the line is skipped.
    if (nesting_ >= kMaxNesting) return;
    ++nesting_;
    ReadStatement(text);
    --nesting_;
}

void ReferenceReader::ReadLine(std::string_view text) {
    if (text.empty()) return;
    if (text.back() == ':') {
        // The header of a multi-line act or if: its head is read, its body
        // lines follow as lines of their own. Any other line ending with a
        // colon is never run.
        int code = orb::RecognizeStatement(text).code;
        // The head is read only when OpensBlock accepts the line and the body after the colon is
        // empty; the block's lines then come through ReadCode as lines of their own.
        if (orb::OpensBlock(text, code)) {
            std::optional<orb::HeadForm> form =
                orb::ReadHead(text, orb::RecognizeStatement(text).argumentStart);
            if (form && TrimWhite(form->body).empty()) ReadExpression(form->head);
        }
        return;
    }
    ReadChain(text);
}

void ReferenceReader::ReadCode(std::string_view code) {
    // Lines are split at CR LF; each continued group is read as one line numbered by its first
    // line.
    std::vector<std::string_view> raw = gamefile::SplitCrLf(code);
    for (size_t i = 0; i < raw.size(); ++i) {
        at_.line = static_cast<int>(i) + 1;
        line_ = StatementLine();
        for (;;) {
            std::string_view piece = TrimWhite(raw[i]);
            bool continued = piece.ends_with(kContinuation);
            if (continued) piece.remove_suffix(kContinuation.size());
            // The piece's offset in the code text comes from its position in `code`, which the
            // trimmed views point into.
            line_.Append(piece, static_cast<size_t>(piece.data() - code.data()));
            // A continuation on the last line just ends the group.
            if (!continued || i + 1 == raw.size()) break;
            ++i;
        }
        ReadLine(line_.text);
    }
}

void ReferenceReader::ReadSubstitutions(std::string_view text) {
    // The whole text is one piece at offset 0, so offsets in the joined line are offsets in the
    // text.
    line_ = StatementLine();
    line_.Append(text, 0);
    std::string_view whole = line_.text;
    for (size_t open = FindOutside(whole, "<<"); open != kNotFound;) {
        size_t close = FindOutside(whole, ">>", open + 2);
        // An unclosed "<<" ends the scan.
        if (close == kNotFound) return;
        at_.line = 1 + static_cast<int>(std::count(
                           whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(open), '\n'));
        ReadExpression(whole.substr(open + 2, close - open - 2));
        open = FindOutside(whole, "<<", close + 2);
    }
}

void ReferenceReader::ReadLocation(int record) {
    // References of a location come in this order: description, on-visit code, then each action's
    // caption and code by slot.
    const Location& location = locations_[static_cast<size_t>(record)];
    at_ = {record, GameField::Description};
    ReadSubstitutions(location.description);
    at_ = {record, GameField::Visit};
    ReadCode(location.visit);
    for (int slot = 0; slot < gamefile::kActionSlots; ++slot) {
        const gamefile::LocationAction& action = location.actions[static_cast<size_t>(slot)];
        // The player lists the actions up to the first empty name.
        if (action.name.empty()) break;
        at_ = {record, GameField::ActionName, slot};
        ReadSubstitutions(action.name);
        at_ = {record, GameField::ActionCode, slot};
        ReadCode(action.reaction);
    }
}

std::vector<Reference> ReferenceReader::Run() {
    for (size_t record = 0; record < locations_.size(); ++record)
        ReadLocation(static_cast<int>(record));
    // Menu items are settled only after every location is read, since the menu statement showing
    // an array can be in any location.
    for (MenuCandidate& item : menuItems_) {
        // The location is the text after the first colon: "Go:hall" names "hall"; items without a
        // colon, or in arrays no menu names, are dropped.
        size_t colon = item.value.find(':');
        if (!menus_.contains(item.array) || colon == std::string::npos) continue;
        item.reference.name = item.value.substr(colon + 1);
        item.reference.target = FindLocation(*item.reference.name);
        found_.push_back(std::move(item.reference));
    }
    // Menu items were appended last; the stable sort by record moves them under their location and
    // keeps code order within it.
    std::stable_sort(found_.begin(), found_.end(), [](const Reference& a, const Reference& b) {
        return a.at.record < b.at.record;
    });
    return std::move(found_);
}

// A literal's value with the location's name in it replaced: the blanks
// around the old name and a menu item's caption stay.
std::string Renamed(const std::string& value, ReferenceKind kind, std::string_view name) {
    // For a menu item the caption up to and including the first colon is kept. With "Go: hall" and
    // name "attic", from is 3, lead is 1, and the result is "Go: attic".
    size_t from = 0;
    if (kind == ReferenceKind::MenuItem) from = value.find(':') + 1;
    std::string_view old = std::string_view(value).substr(from);
    std::string_view core = TrimWhite(old);
    size_t lead = static_cast<size_t>(core.data() - old.data());
    return value.substr(0, from + lead) + std::string(name) +
           std::string(old.substr(lead + core.size()));
}

std::string TextAt(const Location& location, const GamePlace& at) {
    // Non-action fields carry slot -1; std::max turns it into index 0, and that action is then not
    // used.
    const auto& action = location.actions[static_cast<size_t>(std::max(at.slot, 0))];
    switch (at.field) {
    case GameField::Description:
        return location.description;
    case GameField::Visit:
        return location.visit;
    case GameField::ActionName:
        return action.name;
    case GameField::ActionCode:
        return action.reaction;
    case GameField::Location:
        break;
    }
    // The location as a whole has no text, so an empty one comes back.
    return {};
}

} // namespace

bool IsTransfer(ReferenceKind kind) {
    // Menu items and the four string variables count as transfers along with goto, xgoto and
    // gosub.
    return kind != ReferenceKind::Description && kind != ReferenceKind::CurrentLocation;
}

std::vector<Reference> FindReferences(std::span<const gamefile::Location> locations) {
    // A fresh reader per call, so no state carries over between calls.
    return ReferenceReader(locations).Run();
}

ReferenceCount CountReferences(const std::vector<Reference>& references, int record) {
    ReferenceCount count;
    for (const Reference& reference : references) {
        // Computed references have no name and are never counted; a literal is rewritable only
        // when its offset could be mapped back.
        if (reference.target != record || !reference.name) continue;
        ++count.literal;
        if (reference.length > 0) ++count.rewritable;
    }
    return count;
}

std::vector<TextRewrite> RenameReferences(std::span<const gamefile::Location> locations,
                                          const std::vector<Reference>& references, int record,
                                          std::string_view name) {
    // The references of each text, rewritten from its end so that the
    // offsets of the others stay good.
    std::map<std::tuple<int, GameField, int>, std::map<size_t, const Reference*>> texts;
    for (const Reference& reference : references) {
        // Only rewritable literal references to `record` are grouped, by text (record, field,
        // slot) and then by offset, ascending.
        if (reference.target != record || !reference.name || reference.length == 0) continue;
        const GamePlace& at = reference.at;
        texts[{at.record, at.field, at.slot}][reference.offset] = &reference;
    }
    std::vector<TextRewrite> rewrites;
    for (const auto& [key, byOffset] : texts) {
        const Reference& first = *byOffset.begin()->second;
        // The rewrite stands for the whole text, so the line is 0.
        GamePlace at{first.at.record, first.at.field, first.at.slot, 0};
        std::string text = TextAt(locations[static_cast<size_t>(at.record)], at);
        // Rewriting from the highest offset means a change in length never moves a literal still
        // to be rewritten.
        for (auto it = byOffset.rbegin(); it != byOffset.rend(); ++it) {
            const Reference& reference = *it->second;
            // The literal is read back from the current text; where the text at that offset is not
            // a whole literal, it is left as it is.
            std::optional<std::string> value =
                kiln::Literal(std::string_view(text).substr(reference.offset, reference.length));
            if (!value) continue;
            // QuoteLiteral doubles any apostrophe in the new name.
            text.replace(reference.offset, reference.length,
                         QuoteLiteral(Renamed(*value, reference.kind, name)));
        }
        rewrites.push_back({at, std::move(text)});
    }
    return rewrites;
}

} // namespace kiln
