// Every way a file operation can meet one failing system call: tests run the
// operation once to count its calls, then once for each call of each kind
// failing with each errno a full, broken or locked disk gives, and once for
// each read or write that moves only part of its bytes.
#pragma once

#include "gamefile/file_faults.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct FailurePoint {
    gamefile::faults::Fault fault;
    // A short read or write: the operation must still succeed.
    bool ShortTransfer() const { return fault.error == 0; }
    // "write #2 ENOSPC", for the messages of failed checks.
    std::string Describe() const;
};

// The failure points of `operation`, counted by running it once without
// faults (so it must be repeatable).
std::vector<FailurePoint> FailurePointsOf(const std::function<void()>& operation);

// Runs `operation` with the fault of `point` armed, and disarms it after.
void RunWithFault(const FailurePoint& point, const std::function<void()>& operation);

// The names of the files in a folder that writers use while saving.
std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder);

} // namespace testing_support
