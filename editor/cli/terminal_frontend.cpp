/*
 * Answers the document code's questions without a display. Messages go to the error stream as
 * UTF-8, the password prompt is answered at most once from the stored option, and every other
 * question gets cancel, no or nullopt. The two password flags record the exchange so callers can
 * learn that the game asked again.
 */
#include "editor/cli/terminal_frontend.h"

#include "editor/document/texts.h"
#include "gamefile/cp1251.h"

namespace kiln {

std::string TerminalText(std::string_view text) {
    std::string out;
    for (char c : gamefile::Utf8FromCp1251(text)) {
        // Carriage returns are dropped so CRLF line ends print as LF.
        if (c != '\r') out += c;
    }
    return out;
}

void TerminalFrontend::ShowMessage(const std::string& text, const std::string& /*title*/,
                                   MessageIcon /*icon*/) {
    err_ << TerminalText(text) << '\n';
}

std::optional<std::string> TerminalFrontend::AskText(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& /*initial*/) {
    // Only the password prompt gets an answer; any other input box counts as cancelled.
    if (prompt != texts::kPasswordPrompt || title != texts::kPasswordTitle) return std::nullopt;
    // A second ask means the first password was wrong; with no password stored, the first ask
    // already refuses.
    if (!password_ || passwordGiven_) {
        passwordRefused_ = true;
        return std::nullopt;
    }
    passwordGiven_ = true;
    return password_;
}

Answer TerminalFrontend::AskYesNoCancel(const std::string& /*text*/, const std::string& /*title*/) {
    return Answer::Cancel;
}

bool TerminalFrontend::AskYesNo(const std::string& /*text*/, const std::string& /*title*/) {
    return false;
}

std::optional<std::filesystem::path> TerminalFrontend::AskSaveFile(const std::string& /*title*/,
                                                                   const std::string& /*filter*/) {
    return std::nullopt;
}

void TerminalFrontend::ShowStatus(const std::string& /*text*/) {
    // Progress and success stay off the terminal: scripts want silence, and
    // the exit status tells the outcome.
}

} // namespace kiln
