#include "scripted_frontend.h"

#include "gamefile/cp1251.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace testing_support {
namespace {

std::string Utf8(const std::string& text) {
    return gamefile::Utf8FromCp1251(text);
}

[[noreturn]] void Unscripted(const std::string& what) {
    ADD_FAILURE() << "a dialog the test did not expect: " << what;
    throw std::runtime_error("unscripted dialog");
}

kiln::Answer NextAnswer(std::deque<kiln::Answer>& answers, const std::string& text) {
    if (answers.empty()) Unscripted(text);
    kiln::Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

void ScriptedFrontend::ShowMessage(const std::string& text, const std::string& title,
                                   kiln::MessageIcon icon) {
    messages.push_back({Utf8(text), Utf8(title), "", icon});
}

std::optional<std::string> ScriptedFrontend::AskText(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& initial) {
    prompts.push_back({Utf8(prompt), Utf8(title), Utf8(initial), kiln::MessageIcon::Question});
    if (texts.empty()) Unscripted(Utf8(prompt));
    std::optional<std::string> answer = texts.front();
    texts.pop_front();
    if (answer) return gamefile::Cp1251FromUtf8(*answer);
    return std::nullopt;
}

kiln::Answer ScriptedFrontend::AskYesNoCancel(const std::string& text, const std::string& title) {
    questions.push_back({Utf8(text), Utf8(title), "", kiln::MessageIcon::Question});
    return NextAnswer(answers, Utf8(text));
}

bool ScriptedFrontend::AskYesNo(const std::string& text, const std::string& title) {
    questions.push_back({Utf8(text), Utf8(title), "", kiln::MessageIcon::Question});
    return NextAnswer(answers, Utf8(text)) == kiln::Answer::Yes;
}

std::optional<std::filesystem::path> ScriptedFrontend::AskSaveFile(const std::string& title,
                                                                   const std::string& filter) {
    fileDialogs.push_back({Utf8(filter), Utf8(title), "", kiln::MessageIcon::Question});
    if (files.empty()) Unscripted(Utf8(title));
    std::optional<std::filesystem::path> chosen = files.front();
    files.pop_front();
    return chosen;
}

void ScriptedFrontend::ShowStatus(const std::string& text) {
    statuses.push_back(Utf8(text));
}

std::vector<std::string> ScriptedFrontend::MessageTexts() const {
    std::vector<std::string> out;
    for (const Shown& message : messages)
        out.push_back(message.text);
    return out;
}

} // namespace testing_support
