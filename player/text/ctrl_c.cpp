#include "player/text/ctrl_c.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace orb::ctrl_c {
namespace {

volatile sig_atomic_t pending = 0;
// Set by the first Ctrl+C while code runs; cleared at the next prompt.
volatile sig_atomic_t stopAsked = 0;
volatile sig_atomic_t atPrompt = 0;
volatile sig_atomic_t readerTakesCtrlC = 0;

int terminal = -1;
termios terminalSettings{};

// Ends the program as the default action of SIGINT does, with the terminal
// as it was found: a line editor may have it in raw mode.
[[noreturn]] void EndProgram() {
    if (terminal >= 0) ::tcsetattr(terminal, TCSANOW, &terminalSettings);
    if (::write(STDOUT_FILENO, "\n", 1) < 0) {
        // Nothing to be done: the program ends anyway.
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(SIGINT, &standard, nullptr);
    sigset_t signals;
    ::sigemptyset(&signals);
    ::sigaddset(&signals, SIGINT);
    ::sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    ::raise(SIGINT);
    ::_exit(128 + SIGINT);
}

void OnCtrlC(int) {
    if (atPrompt) {
        if (!readerTakesCtrlC) EndProgram();
    } else if (stopAsked) {
        EndProgram();
    } else {
        stopAsked = 1;
    }
    pending = 1;
}

} // namespace

void Install(int terminalFd) {
    if (terminalFd >= 0 && ::tcgetattr(terminalFd, &terminalSettings) == 0) terminal = terminalFd;
    // Without SA_RESTART: a wait for input ends at once, for its reader to
    // look at the Ctrl+C.
    struct sigaction action {};
    action.sa_handler = OnCtrlC;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

bool Pending() {
    return pending != 0;
}

bool Take() {
    if (!pending) return false;
    pending = 0;
    return true;
}

void SleepUnlessCtrlC(std::chrono::milliseconds duration) {
    if (duration.count() <= 0) return;
    timespec left{static_cast<time_t>(duration.count() / 1000),
                  static_cast<long>(duration.count() % 1000) * 1000000};
    while (!Pending() && ::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

AtPrompt::AtPrompt(bool readerTakesIt) {
    readerTakesCtrlC = readerTakesIt;
    stopAsked = 0;
    pending = 0;
    atPrompt = 1;
}

AtPrompt::~AtPrompt() {
    atPrompt = 0;
    pending = 0;
}

} // namespace orb::ctrl_c
