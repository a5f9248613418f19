// Ctrl+C in orb-text. While game code runs, the first Ctrl+C asks the code to
// stop, as the window's "stop?" question does, and the game stays playable;
// a second one before the code has stopped ends the program as Ctrl+C ends
// any other (the shell sees status 130), saving nothing. While orb-text waits
// for a command, a line editor takes Ctrl+C for itself (it clears the line);
// without one, Ctrl+C ends the program.
//
// The signal handler only sets flags; the front ends take a pending Ctrl+C
// at their heartbeat, in their sleeps and while they wait for an answer.
#pragma once

#include <chrono>
#include <string_view>

namespace orb::ctrl_c {

// What is said of code that Ctrl+C has stopped (UTF-8).
inline constexpr std::string_view kStoppedByCtrlC = "Ctrl+C: код квеста остановлен.";

// Installs the handler of SIGINT. `terminalFd` is the terminal whose
// settings are put back before Ctrl+C ends the program, or -1.
void Install(int terminalFd);

// Whether a Ctrl+C has come that nobody has taken yet.
bool Pending();
// Takes a pending Ctrl+C: true when there was one.
bool Take();

// Sleeps for `duration`, or until a Ctrl+C comes.
void SleepUnlessCtrlC(std::chrono::milliseconds duration);

// Marks the time the program waits for a command: a Ctrl+C then is the
// reader's when `readerTakesIt`, else it ends the program. What came while
// the code before ran is forgotten.
class AtPrompt {
public:
    explicit AtPrompt(bool readerTakesIt);
    ~AtPrompt();
    AtPrompt(const AtPrompt&) = delete;
    AtPrompt& operator=(const AtPrompt&) = delete;
};

} // namespace orb::ctrl_c
