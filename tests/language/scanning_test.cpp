#include "gamefile/cp1251.h"
#include "player/language/scanning.h"

#include <gtest/gtest.h>

namespace orb {
namespace {

TEST(TrimWhite, RemovesEveryCodeUpTo32) {
    EXPECT_EQ(TrimWhite(" \t \t"), "");
    EXPECT_EQ(TrimWhite("\ta b\r\n"), "a b");
    EXPECT_EQ(TrimWhite(std::string_view("\x01\x1F x \x00", 6)), "x");
    EXPECT_EQ(TrimWhite(""), "");
    // The no-break space is a character like any other.
    EXPECT_EQ(TrimWhite("\xA0x\xA0"), "\xA0x\xA0");
}

// Positions below are 1-based like the texts authors see; 0 means not found.
struct FindCase {
    const char* text;
    const char* sought;
    size_t start; // 1-based
    SearchMode mode;
    size_t expected; // 1-based, 0 = not found
};

size_t Find1(const FindCase& c) {
    size_t at = FindOutside(c.text, c.sought, c.start - 1, c.mode);
    return at == kNotFound ? 0 : at + 1;
}

TEST(FindOutside, SkipsQuotesAndBrackets) {
    constexpr auto P = SearchMode::Plain;
    const FindCase cases[] = {
        {"x[a[1]] = 2", "]", 2, P, 7},  // the mate of the first [
        {"x[a[1]] = 2", "=", 1, P, 9},  // the = outside the brackets
        {"p 'a:b': q", ":", 1, P, 8},   // not the colon inside quotes
        {"'it''s:x':y", ":", 1, P, 10}, // a doubled apostrophe stays inside
        {"p 'abc:d", ":", 1, P, 0},     // never closed: nothing after it counts
        {"a(b=c)=d", "=", 1, P, 7},     {"f(x, y), z", ",", 1, P, 8},
        {"a:b", ":", 1, P, 2},   // plain text without quotes or brackets
        {"a:b:c", ":", 3, P, 4}, // from a later start
        {"abc", ":", 1, P, 0},          {"a)'b':c", ":", 1, P, 0}, // a stray ")" hides the rest
        {"a)b:c", ":", 1, P, 4},    // no quote or opening bracket: a plain search
        {"a)b:c(d)", ":", 1, P, 0}, // an opening bracket anywhere: the scan
        {"a:b(c)", ":", 1, P, 2},   // nothing before it opens or closes
        {"'a'", "'", 1, P, 3},      // the closing apostrophe itself matches
        {"(a)", "(", 1, P, 0},      // an opening bracket never matches
        {"a<<b>>c", ">>", 4, P, 5},     {"<<'>>'>>", ">>", 3, P, 7},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(Find1(c), c.expected) << c.text << " / " << c.sought << " from " << c.start;
    }
}

TEST(FindOutside, FindsWholeWordsBetweenDelimiters) {
    constexpr auto W = SearchMode::WholeWord;
    const FindCase cases[] = {
        {"if a: p 'x' else p 'y'", "else", 1, W, 13},
        {"if a: p 'x else y'", "else", 1, W, 0}, // inside quotes
        {"if a: p elsewhere", "else", 1, W, 0},  // part of a longer word
        {"if a: p (x else y)", "else", 1, W, 0}, // inside brackets
        {"if a:else p 1", "else", 1, W, 6},      // the colon is a delimiter
        {"if (x)else", "else", 1, W, 7},         // the closing bracket is a delimiter
        {"if x)else", "else", 1, W, 0},          // a stray ")" hides the rest
        {"else p 1", "else", 1, W, 0},           // no delimiter before it
        {"if a: p 'x'else", "else", 1, W, 12},   // the closing quote is a delimiter
        {"if a: p x ELSE y", "else", 1, W, 0},   // case-sensitive
        {"if a: p x ELSE y", "else", 1, SearchMode::WholeWordAnyCase, 11},
        {"if a: p 'x ELSE' y", "else", 1, SearchMode::WholeWordAnyCase, 0},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(Find1(c), c.expected) << c.text;
    }
}

TEST(FindOutside, StartBeyondTheEndFindsNothing) {
    EXPECT_EQ(FindOutside("abc", "c", 3), kNotFound);
    EXPECT_EQ(FindOutside("", ":", 0), kNotFound);
}

TEST(BracketMates, PairEveryBracketAsFindOutsideDoes) {
    // Each text is asked whole and in every part that starts just after a
    // "[" and ends at any later point, as the indexes inside indexes are.
    const std::string_view texts[] = {
        "x[x[x[0]]] + y[1]",       "a[(b[1)]] & c[']'] & d[''']''']",
        "a[b[']]'] + c[(1]",       // an unclosed group inside
        "a[1]] + b[2] + c['x",     // a stray "]", then an unclosed quote
        "(a[1) + b[c[d]]] + e[f[", // the last ones never close
        "''[a[''] + b['['[1]]]",
    };
    for (std::string_view text : texts) {
        BracketMates mates(text);
        for (size_t start = 0; start < text.size(); ++start) {
            if (start > 0 && text[start - 1] != '[') continue;
            for (size_t end = start; end <= text.size(); ++end) {
                std::string_view part = text.substr(start, end - start);
                for (size_t open = 0; open < part.size(); ++open) {
                    if (part[open] != '[') continue;
                    EXPECT_EQ(mates.MateOf(part, open), FindOutside(part, "]", open))
                        << text << " part " << part << " at " << open;
                }
            }
        }
    }
}

} // namespace
} // namespace orb
