// Runs a program of the project on a pseudo-terminal, as a person at a
// terminal would: keys are typed into it and its screen output is read.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

class TerminalRun {
public:
    // Starts `program` with `args`; `environment` ("NAME=value") is added to
    // the program's own.
    TerminalRun(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& environment = {});
    ~TerminalRun();
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    // Types keys (bytes as a terminal sends them: "\r" for Enter, "\x1b[A"
    // for the Up arrow).
    void Type(const std::string& keys);
    // Reads the output until it holds `text` after what was awaited before;
    // false after `patience`.
    bool WaitFor(const std::string& text,
                 std::chrono::milliseconds patience = std::chrono::seconds(10));
    int Pid() const { return pid_; }
    // Everything the program has written so far.
    const std::string& Output() const { return output_; }
    // Waits for the program to end; its exit status as the shell gives it
    // (128 + N when signal N ended it), or -1 when it has not ended.
    int Finish(std::chrono::milliseconds patience = std::chrono::seconds(10));

private:
    void ReadAvailable(int waitMs);

    int pid_ = -1;
    int terminal_ = -1;
    std::string output_;
    size_t awaitedUpTo_ = 0;
};

} // namespace testing_support
