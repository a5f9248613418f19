// Where the terminal player reads the player's lines: on a terminal a line
// editor with history (the arrow keys move in the line and through what was
// entered before), from a pipe or a file plain lines. Either way the game's
// counter timer may tick while a command is being typed: reading a command
// returns at the tick, and the line typed so far waits for the next read.
#pragma once

#include "player/text/line_reader.h"

#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace orb {

class TerminalInput {
public:
    enum class Status { Line, Timeout, End };

    virtual ~TerminalInput() = default;

    // A command after `prompt`, waiting at most `timeoutMs` milliseconds (-1:
    // no limit). A line entered joins the history.
    virtual Status ReadCommand(const std::string& prompt, std::string& line, int timeoutMs) = 0;
    // The answer to a question of the game (not kept in the history);
    // nullopt at the end of the input.
    virtual std::optional<std::string> ReadAnswer(const std::string& prompt) = 0;
    // Output is about to be written: a command being typed is taken off the
    // screen first (it comes back with the next read).
    virtual void MakeRoomForOutput() {}
    // Whether Ctrl+C at the prompt is the reader's (it clears the line)
    // rather than the end of the program. A question of the game is
    // cancelled by Ctrl+C either way (nullopt).
    virtual bool TakesCtrlC() const { return false; }
};

// Plain lines from a file descriptor; the prompts are written to `out`.
class PlainInput : public TerminalInput {
public:
    PlainInput(int fd, std::ostream& out) : in_(fd), out_(out) {}

    Status ReadCommand(const std::string& prompt, std::string& line, int timeoutMs) override;
    std::optional<std::string> ReadAnswer(const std::string& prompt) override;

private:
    LineReader in_;
    std::ostream& out_;
    bool prompted_ = false; // the prompt of the command now read is shown
};

// The line editor on standard input when both standard input and output are
// a terminal, else plain lines.
std::unique_ptr<TerminalInput> MakeTerminalInput(std::ostream& out);

// Standard output for the player's text: every write first makes room on
// the screen through the input.
class OutputBeforeInput : public std::streambuf {
public:
    OutputBeforeInput(std::streambuf& target, TerminalInput& input)
        : target_(target), input_(input) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override { return target_.pubsync(); }

private:
    std::streambuf& target_;
    TerminalInput& input_;
};

} // namespace orb
