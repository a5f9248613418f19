// Saved games (".sav"): the state of a running game as lines ended by CR LF,
// most of them under the five-byte coding.
//
//   0        "ORBSAVEDGAME" (not checked when loading)
//   1        the play list, coded
//   2        index of the selected object, -1 for none
//   3        the command line, not coded
//   4, 5     the description pane and the additional pane, coded
//   6        the current location's name, coded
//   7        whether saving is enabled: "-1" or "0"
//   8 + 2k   caption of action k (k = 0..19), coded; empty past the list
//   9 + 2k   code of action k, coded
//   48       V, the number of variable records
//   then V records: slot number; name, coded; element count n; then for each
//            element its number (decimal text, coded) and its text, coded
//   rest     the inventory, one coded line per object
#pragma once

#include "player/language/variables.h"
#include "player/world/actions.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orb {

struct World;

// The largest saved game read; far above what the panes and variables of a
// real game make.
inline constexpr std::uintmax_t kMaxSavedGameBytes = 256u << 20;

struct SavedState {
    std::string playList;
    int selectedObject = -1;
    std::string commandLine;
    std::string mainText;
    std::string extraText;
    std::string location;
    bool saveEnabled = true;
    std::array<std::string, kMaxActions> captions;
    std::array<std::string, kMaxActions> codes;
    std::vector<std::pair<int, Variable>> variables; // slot number, record
    std::vector<std::string> objects;
};

SavedState CaptureState(const World& world);
std::string SerializeSavedGame(const SavedState& state);
// The saved game of the world as it is, written without copying its
// variables first.
std::string SavedGameBytes(const World& world);
// nullopt for a damaged file: a number that does not read, a slot out of
// range, too few lines, more array cells than the bytes left can hold (so a
// file never claims more memory than its size can fill).
std::optional<SavedState> ParseSavedGame(std::string_view bytes);

// What the reader does with each variable record it has read.
using VariableSink = std::function<void(int slot, Variable&& variable)>;
// The same, but each variable record goes to `sink` as soon as it is read and
// the state holds none, so a file is read into a store without a copy beside
// it. An empty sink only checks the records and keeps nothing of them.
std::optional<SavedState> ParseSavedGame(std::string_view bytes, const VariableSink& sink);

} // namespace orb
