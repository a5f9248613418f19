#include "gamefile/file_faults.h"

#include <array>

namespace gamefile::faults {
namespace {

// File operations run on one thread at a time (the window's or the
// terminal's); the counts are plain.
struct Plan {
    std::array<int, kCallKinds> calls{};
    std::vector<Fault> faults;
};

Plan& Current() {
    static Plan plan;
    return plan;
}

} // namespace

void Inject(std::vector<Fault> faults) {
    Current() = Plan{{}, std::move(faults)};
}

void Reset() {
    Inject({});
}

int Calls(Call call) {
    return Current().calls[static_cast<size_t>(call)];
}

std::optional<int> Due(Call call) {
    Plan& plan = Current();
    int nth = ++plan.calls[static_cast<size_t>(call)];
    for (const Fault& fault : plan.faults) {
        if (fault.call == call && fault.nth == nth) return fault.error;
    }
    return std::nullopt;
}

} // namespace gamefile::faults
