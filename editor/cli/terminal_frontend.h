// The front end of the `kiln` command line: messages go to the terminal as
// UTF-8, the password prompt is answered with the --password option once, and
// every other question gets the answer that changes nothing.
#pragma once

#include "editor/document/editor_frontend.h"

#include <optional>
#include <ostream>
#include <string>

namespace kiln {

class TerminalFrontend : public EditorFrontend {
public:
    TerminalFrontend(std::ostream& err, std::optional<std::string> password)
        : err_(err), password_(std::move(password)) {}

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::filesystem::path> AskSaveFile(const std::string& title,
                                                     const std::string& filter) override;
    void ShowStatus(const std::string& text) override;
    void Repaint() override {}

    // True once the game asked for its password again: the one given was
    // wrong, or none was given.
    bool PasswordRefused() const { return passwordRefused_; }

private:
    std::ostream& err_;
    std::optional<std::string> password_; // Windows-1251
    bool passwordGiven_ = false;
    bool passwordRefused_ = false;
};

// A Windows-1251 text for the terminal: UTF-8 with LF line ends.
std::string TerminalText(std::string_view text);

} // namespace kiln
