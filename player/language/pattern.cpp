#include "player/language/pattern.h"

#include "gamefile/cp1251.h"

#include <optional>
#include <utility>
#include <vector>

namespace orb {
namespace {

// One element of a parsed pattern.
struct Token {
    enum class Kind { Literal, AnyOne, AnyRun, Digit, List };
    explicit Token(Kind k, char32_t c = 0) : kind(k), literal(c) {}

    Kind kind;
    char32_t literal;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges; // inclusive
};

// Characters compare by the code point of their lower-case form.
char32_t Folded(char c) {
    return gamefile::CodePointOf(static_cast<unsigned char>(gamefile::LowerChar(c)));
}

// Reads "[...]" starting after the "["; returns nullopt when malformed.
std::optional<Token> ReadList(std::string_view pattern, size_t& pos) {
    Token token(Token::Kind::List);
    if (pos < pattern.size() && pattern[pos] == '!') {
        token.negated = true;
        ++pos;
    }
    while (pos < pattern.size() && pattern[pos] != ']') {
        char32_t low = Folded(pattern[pos++]);
        char32_t high = low;
        if (pos + 1 < pattern.size() && pattern[pos] == '-' && pattern[pos + 1] != ']') {
            high = Folded(pattern[pos + 1]);
            pos += 2;
            if (high < low) return std::nullopt;
        }
        token.ranges.emplace_back(low, high);
    }
    if (pos == pattern.size()) return std::nullopt;
    ++pos; // the "]"
    return token;
}

std::optional<std::vector<Token>> Parse(std::string_view pattern) {
    std::vector<Token> tokens;
    for (size_t pos = 0; pos < pattern.size();) {
        char c = pattern[pos++];
        switch (c) {
        case '?':
            tokens.emplace_back(Token::Kind::AnyOne);
            break;
        case '*':
            tokens.emplace_back(Token::Kind::AnyRun);
            break;
        case '#':
            tokens.emplace_back(Token::Kind::Digit);
            break;
        case '[': {
            std::optional<Token> list = ReadList(pattern, pos);
            if (!list) return std::nullopt;
            tokens.push_back(std::move(*list));
            break;
        }
        default:
            tokens.emplace_back(Token::Kind::Literal, Folded(c));
            break;
        }
    }
    return tokens;
}

bool MatchesOne(const Token& token, char c) {
    switch (token.kind) {
    case Token::Kind::Literal:
        return Folded(c) == token.literal;
    case Token::Kind::AnyOne:
        return true;
    case Token::Kind::Digit:
        return c >= '0' && c <= '9';
    case Token::Kind::List: {
        char32_t folded = Folded(c);
        bool inList = false;
        for (auto [low, high] : token.ranges)
            inList = inList || (folded >= low && folded <= high);
        return inList != token.negated;
    }
    case Token::Kind::AnyRun:
        break;
    }
    return false;
}

} // namespace

bool MatchesPattern(std::string_view text, std::string_view pattern) {
    std::optional<std::vector<Token>> parsed = Parse(pattern);
    if (!parsed) return false;
    const std::vector<Token>& tokens = *parsed;
    // Greedy matching that returns to the last "*" on a mismatch.
    size_t t = 0, p = 0;
    size_t starToken = std::string_view::npos, starText = 0;
    while (t < text.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::Kind::AnyRun) {
            starToken = p++;
            starText = t;
        } else if (p < tokens.size() && MatchesOne(tokens[p], text[t])) {
            ++p;
            ++t;
        } else if (starToken != std::string_view::npos) {
            p = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::Kind::AnyRun)
        ++p;
    return p == tokens.size();
}

} // namespace orb
