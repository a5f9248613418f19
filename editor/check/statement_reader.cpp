/*
 * Finds the main keyword that opens one statement and where its argument starts. A leading colon
 * marks a label; the split forms "add obj", "del obj" and "del act" are tried next; otherwise the
 * lower-cased text up to the first delimiter is looked up among the keywords and their aliases. An
 * unknown word gives an empty keyword.
 */
#include "editor/check/statement_reader.h"

#include "gamefile/cp1251.h"

#include <array>
#include <utility>

namespace kiln {
namespace {

// Every keyword with its alias; a row without an alias has none.
constexpr std::array<std::pair<std::string_view, std::string_view>, 45> kKeywords = {{
    {"act", ""},        {"addobj", ""},   {"call", ""},
    {"cla", ""},        {"clear", "clr"}, {"close", ""},
    {"cls", ""},        {"cmd", ""},      {"cmdclear", "cmdclr"},
    {"copyarr", ""},    {"delact", ""},   {"delobj", ""},
    {"else", ""},       {"end", ""},      {"exec", ""},
    {"exit", ""},       {"fighting", ""}, {"gosub", "gs"},
    {"goto", "gt"},     {"if", ""},       {"jump", ""},
    {"killall", ""},    {"killobj", ""},  {"killvar", ""},
    {"*clear", "*clr"}, {"menu", ""},     {"*nl", ""},
    {"*p", ""},         {"*pl", ""},      {"msg", ""},
    {"nl", ""},         {"nosave", ""},   {"opengame", ""},
    {"openqst", ""},    {"p", ""},        {"pl", ""},
    {"play", ""},       {"refint", ""},   {"save", ""},
    {"savegame", ""},   {"set", "let"},   {"unselect", "unsel"},
    {"view", ""},       {"wait", ""},     {"xgoto", "xgt"},
}};

constexpr std::string_view kDelimiters = " \t=!<>()[]+-&:'";

// An empty alias is never compared, so a word matches only a keyword or a real alias; "gt" returns
// "goto", and "x" returns empty.
std::string MainKeyword(std::string_view word) {
    for (auto [keyword, alias] : kKeywords) {
        if (word == keyword || (!alias.empty() && word == alias)) return std::string(keyword);
    }
    return {};
}

} // namespace

StatementStart ReadStatement(std::string_view text) {
    if (text.starts_with(':')) return {":", 1};
    std::string lower = gamefile::LowerCase(text);
    // "add obj", "del obj" and "del act", with a blank or a tab between.
    if (lower.size() >= 7 && (lower[3] == ' ' || lower[3] == '\t')) {
        std::string_view first = std::string_view(lower).substr(0, 3);
        std::string_view second = std::string_view(lower).substr(4, 3);
        if (first == "add" && second == "obj") return {"addobj", 7};
        if (first == "del" && (second == "obj" || second == "act")) {
            return {"del" + std::string(second), 7};
        }
    }
    // For "GT 'hall'" the word ends at the blank, index 2, so the result is "goto" with the
    // argument at 2; a text with no delimiter is all word.
    size_t end = lower.find_first_of(kDelimiters);
    if (end == std::string::npos) end = lower.size();
    return {MainKeyword(std::string_view(lower).substr(0, end)), end};
}

} // namespace kiln
