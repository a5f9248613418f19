#include "player/text/terminal_frontend.h"

#include "gamefile/cp1251.h"
#include "player/language/script_error.h"

namespace orb {
namespace {

// CR LF of the engine's texts becomes the terminal's line break.
std::string ForTerminal(const std::string& text) {
    std::string utf8 = gamefile::Utf8FromCp1251(text);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        out += utf8[i];
    }
    return out;
}

} // namespace

void TerminalFrontend::ShowMessage(const std::string& text, const std::string& title,
                                   MessageIcon /*icon*/) {
    out_ << "[" << ForTerminal(title) << "] " << ForTerminal(text) << "\n";
}

void TerminalFrontend::ShowScriptError(int /*code*/, const std::string& report) {
    ShowMessage(report, ScriptErrorTitle(), MessageIcon::Error);
}

} // namespace orb
