#include "player/text/readline_input.h"

#include "player/text/ctrl_c.h"

#include <poll.h>
#include <readline/history.h>
#include <readline/readline.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace orb {
namespace {

// What the line handler was given: Readline calls it from inside
// rl_callback_read_char, with a line of its own allocation or nullptr at
// the end of the input.
struct Entered {
    bool done = false;
    bool ended = false;
    std::string line;
};
Entered entered;

void TakeLine(char* line) {
    // The editor stops here, so that it does not show its prompt again
    // before the command's output.
    rl_callback_handler_remove();
    entered.done = true;
    entered.ended = line == nullptr;
    entered.line = line ? line : "";
    std::free(line);
}

} // namespace

ReadlineInput::ReadlineInput(int fd) : fd_(fd) {
    rl_readline_name = "orb-text";
    stifle_history(kMaxHistoryLines);
}

ReadlineInput::~ReadlineInput() {
    StopEditing();
}

void ReadlineInput::StartEditing(const std::string& prompt) {
    if (editing_) return;
    entered = {};
    rl_callback_handler_install(prompt.c_str(), TakeLine);
    if (!typed_.empty()) {
        rl_insert_text(typed_.c_str());
        rl_point = std::min(caret_, rl_end);
        rl_redisplay();
    }
    editing_ = true;
}

void ReadlineInput::StopEditing() {
    if (!editing_) return;
    rl_callback_handler_remove();
    editing_ = false;
}

void ReadlineInput::MakeRoomForOutput() {
    if (!editing_) return;
    typed_.assign(rl_line_buffer, static_cast<size_t>(rl_end));
    caret_ = rl_point;
    // The prompt and the typed text leave the screen line; the output takes
    // its place, and both come back after it.
    rl_replace_line("", 0);
    rl_set_prompt("");
    rl_redisplay();
    StopEditing();
    std::fputs("\r\033[K", rl_outstream ? rl_outstream : stdout);
    std::fflush(rl_outstream ? rl_outstream : stdout);
}

ReadlineInput::Edited ReadlineInput::Edit(std::string& line, Clock::time_point end, bool timed) {
    for (;;) {
        if (ctrl_c::Pending()) return Edited::CtrlC;
        int wait = -1;
        if (timed) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            wait = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        pollfd waiting{fd_, POLLIN, 0};
        int ready = ::poll(&waiting, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return Edited::Timeout;
        rl_callback_read_char();
        if (!entered.done) continue;
        editing_ = false; // the handler has stopped the editor
        if (entered.ended) return Edited::End;
        line = entered.line;
        return Edited::Line;
    }
}

// As a shell does: "^C" where the line was left, and the line is gone.
void ReadlineInput::DropLine() {
    if (editing_) {
        rl_echo_signal_char(SIGINT);
        rl_callback_sigcleanup();
        rl_replace_line("", 0);
        StopEditing();
    }
    std::fputs("\n", rl_outstream ? rl_outstream : stdout);
    std::fflush(rl_outstream ? rl_outstream : stdout);
    typed_.clear();
    caret_ = 0;
}

TerminalInput::Status ReadlineInput::ReadCommand(const std::string& prompt, std::string& line,
                                                 int timeoutMs) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        StartEditing(prompt);
        switch (Edit(line, end, timeoutMs >= 0)) {
        case Edited::Line:
            typed_.clear();
            caret_ = 0;
            if (!line.empty()) add_history(line.c_str());
            return Status::Line;
        case Edited::Timeout:
            return Status::Timeout;
        case Edited::End:
            return Status::End;
        case Edited::CtrlC:
            ctrl_c::Take();
            DropLine();
            break;
        }
    }
}

// Ctrl+C cancels the question; it stays pending for the code that asked.
std::optional<std::string> ReadlineInput::ReadAnswer(const std::string& prompt) {
    MakeRoomForOutput();
    // A command being typed waits off the screen while the game asks.
    std::string command = std::exchange(typed_, {});
    int caret = std::exchange(caret_, 0);
    StartEditing(prompt);
    std::string answer;
    Edited edited = Edit(answer, Clock::now(), false);
    if (edited == Edited::CtrlC) DropLine();
    typed_ = std::move(command);
    caret_ = caret;
    if (edited != Edited::Line) return std::nullopt;
    return answer;
}

} // namespace orb
