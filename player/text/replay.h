// orb-text --replay: plays a walkthrough recorded by the player and writes
// the transcript of what the game showed; with an expected transcript, the
// two are compared instead.
//
// The transcript is the terminal's screen after each step, the step itself
// as "> LINE", and every dialog, message, sound and picture of the game as
// "< TYPE field=value ...". In the machine mode (--json) it is the events of
// the machine mode, a {"type":"step"} before and the state after each step.
#pragma once

#include "player/text/json_session.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

namespace orb {

struct ReplayOptions {
    std::filesystem::path walkthrough;
    std::optional<std::filesystem::path> expected;
    bool json = false;
    std::optional<uint64_t> seed; // when the walkthrough has none
};

// The exit status: 0 when played (and equal to the expected transcript),
// 1 when the game cannot be opened or the transcript differs, 2 when the
// walkthrough or the expected transcript cannot be read. Differences and
// errors go to `err`.
int RunReplay(std::string_view gamePath, const ReplayOptions& options, std::ostream& out,
              std::ostream& err);

// Where two transcripts first differ, as the author reads it; empty when
// they are equal. Line ends CR LF and LF are the same.
std::string FirstDifference(std::string_view expected, std::string_view actual);

} // namespace orb
