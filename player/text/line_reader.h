// Lines from a file descriptor, with a time limit, so the terminal player can
// keep the counter timer ticking while it waits for the player.
#pragma once

#include <optional>
#include <string>

namespace orb {

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    enum class Status { Line, Timeout, End, Interrupted };
    // Waits at most `timeoutMs` milliseconds (-1: no limit) for a whole line;
    // Interrupted when a signal's handler has run meanwhile.
    Status Read(std::string& line, int timeoutMs = -1);

private:
    bool TakeLine(std::string& line);

    int fd_;
    std::string buffer_;
    bool ended_ = false;
};

} // namespace orb
