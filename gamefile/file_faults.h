// Faults of the file system on demand, for tests. Every system call the
// whole-file reader and the safe writer make is counted by kind, and any of
// them can be made to fail with an errno or to move only part of its bytes,
// so a test can walk a save through each of its failure points. With nothing
// injected the calls run as they are and only the counts change.
#pragma once

#include <optional>
#include <vector>

namespace gamefile::faults {

// ORDER: kCallKinds counts these.
enum class Call { Open, Read, Write, Sync, Close, Rename };
inline constexpr int kCallKinds = 6;

struct Fault {
    Call call;
    int nth;   // which call of its kind fails: 1 for the first after Inject
    int error; // the errno it fails with; 0 with Read or Write: the call
               // moves only part of its bytes, as the system may at any time
};

// Counts the calls anew from zero and arms the faults.
void Inject(std::vector<Fault> faults);
// Counts anew without any fault.
void Reset();
// How many calls of a kind were made since Inject or Reset.
int Calls(Call call);

// For the file code, at each call: counts it and gives the fault due now, if
// any (an errno, or 0 for a short transfer).
std::optional<int> Due(Call call);

} // namespace gamefile::faults
