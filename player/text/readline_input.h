// The terminal player's line editor: GNU Readline, driven a character at a
// time so that the game's timer ticks while the player types. Readline keeps
// one editor per process; so may this class (one at a time).
#pragma once

#include "player/text/terminal_input.h"

#include <chrono>

namespace orb {

// The most commands the history keeps.
inline constexpr int kMaxHistoryLines = 1000;

class ReadlineInput : public TerminalInput {
public:
    explicit ReadlineInput(int fd);
    ~ReadlineInput() override;
    ReadlineInput(const ReadlineInput&) = delete;
    ReadlineInput& operator=(const ReadlineInput&) = delete;

    Status ReadCommand(const std::string& prompt, std::string& line, int timeoutMs) override;
    std::optional<std::string> ReadAnswer(const std::string& prompt) override;
    void MakeRoomForOutput() override;
    bool TakesCtrlC() const override { return true; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Edited { Line, Timeout, End, CtrlC };

    // Feeds the editor until a line is entered, the input ends, `end` has
    // come (when `timed`) or Ctrl+C is pressed.
    Edited Edit(std::string& line, Clock::time_point end, bool timed);
    void DropLine();
    void StartEditing(const std::string& prompt);
    void StopEditing();

    int fd_;
    bool editing_ = false; // a command line is on the screen
    // The command typed so far while it is off the screen.
    std::string typed_;
    int caret_ = 0;
};

} // namespace orb
