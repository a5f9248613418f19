#include "player/language/statement_forms.h"

#include "gamefile/cp1251.h"
#include "player/language/scanning.h"

namespace orb {

bool OpensBlock(std::string_view line, int code) {
    return (code == kStmtAct || code == kStmtIf) && line.ends_with(':');
}

std::string LabelName(std::string_view line) {
    std::string_view name = line.substr(1);
    return gamefile::LowerCase(TrimWhite(name.substr(0, name.find('&'))));
}

bool KeepsItsAmpersands(int code) {
    return StatementKeyword(code).argument == ArgumentKind::Head;
}

std::optional<HeadForm> ReadHead(std::string_view text, size_t argumentStart) {
    size_t colon = FindOutside(text, ":");
    if (colon == kNotFound) return std::nullopt;
    std::string_view head =
        colon > argumentStart ? text.substr(argumentStart, colon - argumentStart) : "";
    return HeadForm{head, text.substr(colon + 1), colon};
}

IfBranches SplitIfBody(std::string_view text, const HeadForm& form) {
    std::string_view elseWord = StatementKeyword(kStmtElse).keyword;
    size_t otherwise = FindOutside(text, elseWord, 0, SearchMode::WholeWordAnyCase);
    if (otherwise == kNotFound || otherwise < form.colon) return {form.body, std::nullopt};
    return {text.substr(form.colon + 1, otherwise - form.colon - 1),
            text.substr(otherwise + elseWord.size())};
}

} // namespace orb
