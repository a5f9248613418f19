/*
 * Runs a program on a pseudo-terminal made by forkpty and talks to it through the master
 * descriptor. Type writes keys to it, ReadAvailable appends whatever output is ready to output_,
 * and WaitFor and Finish poll in 20 ms steps. awaitedUpTo_ moves past each awaited text, so
 * successive WaitFor calls match in order. Finish sets pid_ to -1 once it reaps the child, which
 * keeps the destructor from killing it.
 */
#include "support/terminal_run.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace testing_support {

TerminalRun::TerminalRun(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
    winsize size{};
    // A fixed window of 40 rows by 120 columns, so the program always sees the same screen size.
    size.ws_row = 40;
    size.ws_col = 120;
    pid_ = ::forkpty(&terminal_, nullptr, nullptr, &size);
    // The parent returns here holding the master descriptor; a failed forkpty leaves pid_ at -1.
    // The child goes on.
    if (pid_ != 0) return;
    // putenv keeps the pointer rather than copying the string; the child's copies of the strings
    // stay alive until execv.
    for (const std::string& variable : environment)
        ::putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

TerminalRun::~TerminalRun() {
    // waitpid returns 0 while the child still runs; only then is it killed and reaped.
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
}

void TerminalRun::Type(const std::string& keys) {
    size_t written = 0;
    while (terminal_ >= 0 && written < keys.size()) {
        ssize_t n = ::write(terminal_, keys.data() + written, keys.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes, or an error other than EINTR, stops typing and drops the keys not
        // yet sent.
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

void TerminalRun::ReadAvailable(int waitMs) {
    pollfd waiting{terminal_, POLLIN, 0};
    // Reads at most once, up to 4096 bytes, per call; the callers loop.
    if (terminal_ < 0 || ::poll(&waiting, 1, waitMs) <= 0) return;
    char chunk[4096];
    ssize_t n = ::read(terminal_, chunk, sizeof chunk);
    if (n > 0) output_.append(chunk, static_cast<size_t>(n));
}

bool TerminalRun::WaitFor(const std::string& text, std::chrono::milliseconds patience) {
    auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // The search starts at awaitedUpTo_: after "Name?" is matched ending at offset 10, the
        // next wait searches only from 10 on.
        size_t at = output_.find(text, awaitedUpTo_);
        if (at != std::string::npos) {
            awaitedUpTo_ = at + text.size();
            return true;
        }
        if (std::chrono::steady_clock::now() > end) return false;
        ReadAvailable(20);
    }
}

int TerminalRun::Finish(std::chrono::milliseconds patience) {
    auto end = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            // A program ended by signal 9 gives 137, as a shell reports it.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ReadAvailable(20);
    }
    return -1;
}

} // namespace testing_support
