// Runs a program of the project as a user would, for tests of its command line.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ProgramRun {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs `program` with `args`, feeding `input` to its standard input.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = "");

} // namespace testing_support
