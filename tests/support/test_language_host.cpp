/*
 * A LanguageHost whose lookups answer from containers the test fills, while input prompts,
 * reported errors and system-state reads are recorded for the test to check.
 */
#include "support/test_language_host.h"

#include "gamefile/cp1251.h"
#include "player/language/scanning.h"

namespace testing_support {

bool TestLanguageHost::HasObject(std::string_view name) {
    for (const std::string& object : objects) {
        if (gamefile::EqualsIgnoreCase(object, name)) return true;
    }
    return false;
}

std::optional<std::string> TestLanguageHost::LocationDescription(std::string_view name) {
    // Names are trimmed and lower-cased before the lookup, so keys in descriptions must be stored
    // lower-cased.
    auto it = descriptions.find(gamefile::LowerCase(orb::TrimWhite(name)));
    if (it == descriptions.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> TestLanguageHost::AskInput(std::string_view prompt) {
    prompts.emplace_back(prompt);
    // With the queue empty the prompt is still recorded and nullopt comes back, the same as when a
    // queued nullopt is taken.
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
}

orb::Value TestLanguageHost::EvalScript(std::string_view expression) {
    if (onEvalScript) onEvalScript();
    auto it = scriptValues.find(std::string(expression));
    // An expression not in scriptValues raises 424, after onEvalScript has already run.
    if (it == scriptValues.end()) orb::Raise(424);
    return it->second;
}

} // namespace testing_support
