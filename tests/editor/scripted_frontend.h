// A front end for the editor's tests: every dialog is answered from a
// script, and everything shown is recorded as UTF-8. A dialog the script has
// no answer for fails the test and throws, so a question asked in a loop
// cannot hang it.
#pragma once

#include "editor/document/editor_frontend.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ScriptedFrontend : public kiln::EditorFrontend {
public:
    struct Shown {
        std::string text;    // UTF-8
        std::string title;   // UTF-8
        std::string initial; // UTF-8, input boxes only
        kiln::MessageIcon icon = kiln::MessageIcon::Question;
    };

    // The next answers of input boxes (UTF-8; nullopt cancels) and of
    // questions.
    std::deque<std::optional<std::string>> texts;
    std::deque<kiln::Answer> answers;
    // The next paths chosen in save dialogs (nullopt cancels).
    std::deque<std::optional<std::filesystem::path>> files;

    std::vector<Shown> messages;
    std::vector<Shown> prompts;
    std::vector<Shown> questions;
    std::vector<Shown> fileDialogs;    // title and filter
    std::vector<std::string> statuses; // UTF-8
    int repaints = 0;

    void ShowMessage(const std::string& text, const std::string& title,
                     kiln::MessageIcon icon) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    kiln::Answer AskYesNoCancel(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::filesystem::path> AskSaveFile(const std::string& title,
                                                     const std::string& filter) override;
    void ShowStatus(const std::string& text) override;
    void Repaint() override { ++repaints; }

    // The texts of the messages shown, in order.
    std::vector<std::string> MessageTexts() const;
};

} // namespace testing_support
