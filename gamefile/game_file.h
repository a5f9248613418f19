// The game file (".gam"): a header of 30 lines and 43 lines per location, every
// text but the count and the version under the five-byte coding.
//
//   line 0        number of locations N (decimal, N >= 1)
//   line 1        password, coded; "No" means none
//   line 2        version of the editor that wrote the file (ignored)
//   line 3        the game's script declarations, coded
//   lines 4-29    reserved, empty
//   30 + 43*i     location i: name, description, on-visit code, then the
//                 caption and code of each of the 20 action slots
#pragma once

#include "gamefile/action_slots.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gamefile {

inline constexpr int kHeaderLines = 30;
inline constexpr int kLinesPerLocation = 3 + 2 * kActionSlots;
inline constexpr std::string_view kNoPassword = "No";

// Bounds that keep a hostile file from claiming gigabytes: no real game comes
// near either of them.
inline constexpr std::uintmax_t kMaxGameFileBytes = 64u << 20;
inline constexpr long kMaxLocations = 32767;

struct Location {
    std::string name;
    std::string description;
    std::string visit; // code run when the location is entered
    ActionSlots actions;
    bool operator==(const Location&) const = default;
};

// A whole game file, texts decoded; the password is kept as stored (coded).
struct GameFile {
    std::string codedPassword;
    std::string declarations;
    std::vector<Location> locations;

    std::string Password() const;             // decoded; "No" when there is none
    void SetPassword(std::string_view plain); // plain text, "No" for none
};

enum class GameFileError { None, Missing, NotAFile, TooLarge, Unreadable, BadCount, TooFewLines };

struct GameFileResult {
    std::optional<GameFile> game;
    GameFileError error = GameFileError::None;
};

// Parses the bytes of a game file. A missing final CR LF is accepted; the
// count must be a plain decimal number from 1 to kMaxLocations, and the file
// must hold all of its 30 + 43*N lines (further lines are ignored).
GameFileResult ParseGameFile(std::string_view bytes);

// Reads and parses a file; nothing is allocated for a file above
// kMaxGameFileBytes.
GameFileResult ReadGameFile(const std::filesystem::path& path);

// Line 1 of a game file as stored, for the password prompt before parsing.
std::optional<std::string> ReadCodedPassword(const std::filesystem::path& path);

// The bytes of a game file: every line ends with CR LF, the last one too.
std::string SerializeGameFile(const GameFile& game, std::string_view version);

// The parts of a game as a writer holds them that keeps them apart (the
// editor keeps the password plain and the table in its own order).
struct GameFileParts {
    std::string_view codedPassword;
    std::string_view declarations;
    std::span<const Location> locations;
};

// As above; `afterLocation`, when given, is told after each location how many
// have been written, for a progress display.
std::string SerializeGameFile(const GameFileParts& game, std::string_view version,
                              const std::function<void(size_t)>& afterLocation = nullptr);

// Writes through a temporary file, so a failure keeps the old file.
bool WriteGameFile(const std::filesystem::path& path, const GameFile& game);

} // namespace gamefile
