// Runs a program of the project as a user would, for tests of its command line.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int exitCode = -1; // -1 when a signal ended it
    int signal = 0;    // the signal that ended it, else 0
    std::string out;   // standard output
    std::string err;   // standard error
};

// What the shell of the user may have set for the program.
struct ProgramSetting {
    std::string input; // its standard input
    // The largest file it may write (ulimit -f), in bytes.
    std::optional<std::uint64_t> fileSizeLimit;
};

// Runs `program` with `args` to its end, feeding `input` to its standard input.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = "");
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramSetting& setting);

// A program running in the background, for tests that interrupt or kill it
// at a moment of their choosing. Its standard input is a pipe the test writes
// to; its output is kept. An instance still running at its end is killed.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& args);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t Pid() const { return pid_; }
    // Writes to its standard input; false when it no longer reads.
    bool Send(const std::string& text);
    // Ends its standard input.
    void CloseInput();
    void Signal(int signal);
    // Whether it ended within `milliseconds`.
    bool WaitFor(int milliseconds);
    // Ends its standard input, waits for its end and gives what it did.
    ProgramRun Finish();
    // Its standard output so far.
    std::string OutputSoFar() const;

private:
    struct Files;
    std::unique_ptr<Files> files_;
    pid_t pid_ = -1;
    int input_ = -1;
    std::optional<int> status_;
};

} // namespace testing_support
