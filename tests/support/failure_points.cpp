/*
 * Lists each way the file calls made by an operation could fail, so that tests can rerun the
 * operation with one failure injected at a time. FailurePointsOf runs the operation once to count
 * its calls of each kind, then makes one point per call and error. RunWithFault injects one point
 * and runs the operation again. TemporaryFilesIn lists the leftover temporary files.
 */
#include "support/failure_points.h"

#include <array>
#include <cerrno>
#include <cstring>

namespace testing_support {
namespace {

using gamefile::faults::Call;

struct CallKind {
    Call call;
    const char* name;
    bool transfers; // Read and Write may move part of their bytes
};

// Describe indexes this table by the Call value, so the entries must stay in the enum's order. The
// static_assert requires one entry per kind.
constexpr std::array kCallKinds = {
    CallKind{Call::Open, "open", false},   CallKind{Call::Read, "read", true},
    CallKind{Call::Write, "write", true},  CallKind{Call::Sync, "fsync", false},
    CallKind{Call::Close, "close", false}, CallKind{Call::Rename, "rename", false},
};
static_assert(kCallKinds.size() == gamefile::faults::kCallKinds);

// A full disk, a failing one, and one the user may not write to.
constexpr std::array kErrors = {ENOSPC, EIO, EACCES};

} // namespace

std::string FailurePoint::Describe() const {
    std::string text = kCallKinds[static_cast<size_t>(fault.call)].name;
    text += " #" + std::to_string(fault.nth) + " ";
    text += ShortTransfer() ? std::string("short") : std::string(strerrorname_np(fault.error));
    return text;
}

std::vector<FailurePoint> FailurePointsOf(const std::function<void()>& operation) {
    gamefile::faults::Reset();
    operation();
    std::vector<FailurePoint> points;
    for (const CallKind& kind : kCallKinds) {
        int calls = gamefile::faults::Calls(kind.call);
        for (int nth = 1; nth <= calls; ++nth) {
            for (int error : kErrors)
                points.push_back({{kind.call, nth, error}});
            // An error of 0 marks a short transfer. Two writes give 2 × (3 + 1) = 8 points.
            if (kind.transfers) points.push_back({{kind.call, nth, 0}});
        }
    }
    gamefile::faults::Reset();
    return points;
}

void RunWithFault(const FailurePoint& point, const std::function<void()>& operation) {
    gamefile::faults::Inject({point.fault});
    operation();
    gamefile::faults::Reset();
}

std::vector<std::string> TemporaryFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Only names that start with a dot and end in .tmp are counted.
        if (name.starts_with('.') && name.ends_with(".tmp")) names.push_back(name);
    }
    return names;
}

} // namespace testing_support
