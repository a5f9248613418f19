// Find and replace across the game. "Начать" walks to the next location of
// the list, from a start entry on, whose texts hold what the author looks
// for; "Найти все" lists every occurrence in the descriptions, the code, the
// actions' captions and the declarations, and the replace commands rewrite
// them. What counts as an occurrence is up to a TextMatcher: the text as
// typed (letter case ignored unless asked, whole words on request) here, a
// regular expression in the windows.
#pragma once

#include "editor/document/game_document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiln {

// Where the search starts, relative to the selected list entry.
enum class FindOrigin { Selected, AfterSelected, First };

// Where a hit lies, by the precedence of the search: a hit in the
// description wins over one in the on-visit code, which wins over the first
// action that holds the text (its name before its code).
enum class FindKind { Description = 1, Visit = 2, ActionName = 3, ActionCode = 4 };

struct FindHit {
    int entry = kNoIndex; // the location's index in the list
    FindKind kind = FindKind::Description;
    int slot = kNoIndex; // the action slot for the action kinds
    size_t offset = 0;   // of the first occurrence in the field, 0-based
    size_t length = 0;   // of the occurrence
};

// One occurrence in a text, and what "Заменить" puts in its place.
struct TextMatch {
    size_t offset = 0;
    size_t length = 0;
    std::string replacement;
    bool operator==(const TextMatch&) const = default;
};

// Finds what the author looks for in one text (Windows-1251).
class TextMatcher {
public:
    virtual ~TextMatcher() = default;
    // The first occurrence that starts at `from` or later and is not empty.
    virtual std::optional<TextMatch> Next(std::string_view text, size_t from) const = 0;
};

struct MatchOptions {
    bool matchCase = false;  // "Учитывать регистр"
    bool wholeWords = false; // "Только слова целиком"
};

// The text as typed. Letter case folds under Russian rules unless asked; a
// whole word has no letter, digit or "_" right before or after it.
class PlainMatcher : public TextMatcher {
public:
    PlainMatcher(std::string_view needle, std::string_view replacement = {},
                 MatchOptions options = {});
    std::optional<TextMatch> Next(std::string_view text, size_t from) const override;

private:
    std::string needle_; // lower-cased unless the case matters
    std::string replacement_;
    MatchOptions options_;
};

// Whether a Windows-1251 character belongs to a word: a letter, a digit, "_".
bool IsWordChar(char c);

// The texts "Найти все" looks in.
struct FindScope {
    bool descriptions = true;
    bool code = true; // on-visit code and the actions' code
    bool captions = true;
    bool declarations = true;
};

// The first location from the start entry to the end of the list (without
// wrapping round) that contains `text` ignoring case; nullopt for an empty
// text or no hit. `selected` is the selected list entry, kNoIndex for none. A
// start beyond the list starts at the first entry.
std::optional<FindHit> FindText(const GameDocument& document, std::string_view text, int selected,
                                FindOrigin origin);
// The same with any matcher, in the texts of the scope (the declarations are
// not a location's and are left out).
std::optional<FindHit> FindText(const GameDocument& document, const TextMatcher& matcher,
                                int selected, FindOrigin origin, const FindScope& scope = {});

// One occurrence "Найти все" lists.
struct FoundText {
    TextPlace place;      // for a caption: the location and the action's slot
    bool caption = false; // in the action's caption rather than its code
    int line = 1;         // 1-based line of the text
    TextMatch match;
    bool operator==(const FoundText&) const = default;
};

// Every occurrence in the game: location by location in the list's order
// (the description, the on-visit code, then each listed action's caption and
// code), the declarations last.
std::vector<FoundText> FindAll(const GameDocument& document, const TextMatcher& matcher,
                               const FindScope& scope = {});

// The first of `hits` that lies after the text a replacement of `replaced`
// left behind: the next occurrence for "Заменить" to go to. hits.size() when
// there is none.
size_t NextHitAfter(const GameDocument& document, const std::vector<FoundText>& hits,
                    const FoundText& replaced);

// A text as a replace leaves it.
struct ReplacedText {
    TextPlace place;
    bool caption = false;
    std::string text;
};

struct ReplaceResult {
    std::vector<ReplacedText> texts; // in the order of the hits
    int replaced = 0;
    // Captions left as they were: replacing would have emptied the caption
    // (which hides every later action) or given two actions one name.
    int captionsKept = 0;
};

// Replaces `hits` (occurrences as FindAll gives them, several of a text in
// the order of their offsets).
ReplaceResult ReplaceAll(const GameDocument& document, const std::vector<FoundText>& hits);

// How the results list names where an occurrence lies: "Зал (описание,
// строка 2)", "Сарай (действие \"Уйти\", строка 1)", "Сарай (название
// действия \"Уйти\")", "Функции и процедуры пользователя (строка 3)".
std::string FoundPlaceText(const GameDocument& document, const FoundText& hit);
// The line of the text that holds the occurrence, without the blanks around.
std::string FoundLineText(const GameDocument& document, const FoundText& hit);

} // namespace kiln
