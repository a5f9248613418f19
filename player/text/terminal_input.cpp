#include "player/text/terminal_input.h"

#include "player/text/ctrl_c.h"
#include "player/text/readline_input.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

namespace orb {

TerminalInput::Status PlainInput::ReadCommand(const std::string& prompt, std::string& line,
                                              int timeoutMs) {
    if (!prompted_) out_ << prompt << std::flush;
    prompted_ = true;
    for (;;) {
        switch (in_.Read(line, timeoutMs)) {
        case LineReader::Status::Line:
            prompted_ = false;
            return Status::Line;
        case LineReader::Status::Timeout:
            return Status::Timeout;
        case LineReader::Status::End:
            return Status::End;
        case LineReader::Status::Interrupted:
            break;
        }
    }
}

// Ctrl+C cancels the question; it stays pending for the code that asked.
std::optional<std::string> PlainInput::ReadAnswer(const std::string& prompt) {
    out_ << prompt << std::flush;
    std::string line;
    if (ctrl_c::Pending()) return std::nullopt;
    for (;;) {
        LineReader::Status status = in_.Read(line);
        if (status == LineReader::Status::Line) return line;
        if (status != LineReader::Status::Interrupted || ctrl_c::Pending()) return std::nullopt;
    }
}

namespace {

// The line editor works in the characters of the terminal; the player
// speaks UTF-8 whatever the user's settings say.
void UseUtf8Characters() {
    const char* set = std::setlocale(LC_CTYPE, "");
    if (!set || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

} // namespace

std::unique_ptr<TerminalInput> MakeTerminalInput(std::ostream& out) {
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
        UseUtf8Characters();
        return std::make_unique<ReadlineInput>(STDIN_FILENO);
    }
    return std::make_unique<PlainInput>(STDIN_FILENO, out);
}

OutputBeforeInput::int_type OutputBeforeInput::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    input_.MakeRoomForOutput();
    return target_.sputc(traits_type::to_char_type(c));
}

std::streamsize OutputBeforeInput::xsputn(const char* text, std::streamsize count) {
    if (count > 0) input_.MakeRoomForOutput();
    return target_.sputn(text, count);
}

} // namespace orb
